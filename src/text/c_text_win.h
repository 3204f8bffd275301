// The message window: lays out and types the scenario's message text, draws its glyphs through
// cached masks, and keeps the page state, the backlog, the fonts and the text options.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "animation/c_animation.h"
#include "base/c_data.h"
#include "base/region_list.h"
#include "graphics/dcdc.h"
#include "graphics/gg_clickable_map.h"
#include "graphics/set_tick_window.h"
#include "platform/fonts.h"
#include "platform/geometry.h"
#include "platform/message_box.h"
#include "script/script_line.h"
#include "text/auto_mode.h"
#include "text/backlog.h"
#include "text/c_select_win.h"
#include "text/choice_windows.h"
#include "text/font_entry.h"
#include "text/glyph_cache.h"
#include "text/glyph_colour_tables.h"
#include "text/item_colours.h"
#include "text/kinsoku_sets.h"
#include "text/message_window_frame.h"
#include "text/page_rows.h"
#include "text/popup_window.h"
#include "text/ruby_group.h"
#include "text/selectpop_window.h"
#include "text/text_line_view.h"
#include "text/text_metrics.h"
#include "text/text_options.h"
#include "text/text_page_state.h"
#include "text/text_window_keys.h"

namespace quill {

class AnimationSet;
// The renderer's animation sets by number.
using AnimationSetList = std::span<const std::unique_ptr<AnimationSet>>;

class LZW;
class OpenChoiceList;
class CPicture;
class CDraw;
class UpdateRectQueue;
class ScreenTransitions;

class CTextWin : public CData, public MessageWindowFrame {
 public:
  // The glyph caches, one per pass and drawing mode.
  enum CacheIndex {
    kSmoothBody,
    kSmoothShadow,
    kSmoothOutline,
    kPlainBody,
    kPlainShadow,
    kPlainOutline,
    kCacheCount
  };

  CTextWin(platform::FontService& fonts, platform::MessageBoxService& messageBox);
  ~CTextWin() override;
  CTextWin(const CTextWin&) = delete;
  CTextWin& operator=(const CTextWin&) = delete;

  // Configuration, once per initialised flag.
  void InitWindow(const TextWindowKeys& keys);
  // The same from the system data (start-up and the commands that show a window), with the
  // window graphics.
  void InitWindow(LZW& lzw, AnimationSetList sets);
  void LoadWindowGraphics(LZW& lzw, AnimationSetList sets);
  // The game's caption, which the box telling of a missing font carries.
  void SetBoxCaption(std::string captionSjis) { boxCaption_ = std::move(captionSjis); }
  void LoadWindowPicture(LZW& lzw);
  void LoadWindowPictureFromList(LZW& lzw, AnimationSetList sets);
  // The popup's frame ("P:") and the select-pop's item pictures ("S:", "US:") from the cache.
  void LoadChoicePictures(LZW& lzw);
  void SetFullScreenLayout();
  void SetWindowLayout();
  void BuildColorTables();

  // Text output.
  int OutputText(DCDC& renderer, const TextLineView& line, int ms);
  // The script step's call: the line being stepped, the pass's elapsed milliseconds.
  int OutputText(DCDC& renderer, const ScriptLine& line, int ms);
  // While a line is typed at a pace: the milliseconds of elapsed time until OutputText types
  // its next character (at least 1); 0 when it would go on at once.
  int MsToNextCharacter() const;
  // Lays the line out without drawing, all of it in one call: 0 when it is finished, 1 when
  // the page stopped it.
  int SkipText(const TextLineView& line, int ms);
  void BeginClickWait();
  void EndClickWait() { page.clickWait = 0; }
  // In auto mode, how long a waiting page stays before it goes on (by the characters it gained),
  // and what is left of it.
  std::int64_t AutoWaitMs() const;
  std::int64_t AutoWaitLeftMs() const { return AutoWaitMs() - autoMode.Counted(); }
  void NewPage();
  // The checkpoint of the page state (before a menu script) and the return to it.
  void CheckpointPage();
  void RestoreCheckpoint();
  // A checkpoint a menu holds goes with a save: its return in a loaded game gives the page back.
  void SaveHeldCheckpoint();
  void LoadHeldCheckpoint();
  void NewLine();
  void EndPage();
  void PlaceWaitIcon(int w, int h);
  int WouldOverflowPage(const TextLineView& line);
  int BreakBeforeForbidden(const TextLineView& line);
  int KinsokuClass(unsigned code) const;
  void CheckWaitChar(unsigned code);
  void DrawRuby(int pitch, int baseCount, const std::string& ruby, DCDC& renderer);
  // The page's rows as typing, the skip layout and the redraw test them (page_rows.h).
  PageRows Rows() const { return {page, metrics_}; }
  // The start-of-line page-fit test fired: the executive begins the click wait.
  bool FitCheckFired() const { return page.fitCheck == 0 && page.clickWait == 0; }
  // The script step's line: true when it is typed to its end. What changed is queued; while the
  // page is typed in auto mode the pass counts toward its wait when autoCounts.
  bool OfferLine(DCDC& renderer, UpdateRectQueue& updates, const ScriptLine& line, int ms,
                 bool autoCounts);
  // The page as the player meets it: waiting for a click, shown to its end, its clear text and
  // voice, its layout (0 window, 1 full screen), the kind of choice list it holds, and a click
  // wait put aside while a menu script runs.
  bool WaitsForClick() const { return page.clickWait == 1; }
  bool PageShown() const { return page.pageShown != 0; }
  const std::string& PageText() const { return page.pageText; }
  int PageVoice() const { return page.voiceNumber; }
  int Layout() const { return page.layout; }
  int ChoiceKind() const { return page.choiceKind; }
  void SetSkip(int on) { skip = on; }
  // Where the line being typed is read (a call frame keeps it).
  int TextPosition() const { return page.readPosition; }
  void SetTextPosition(int position) { page.readPosition = position; }
  // The lines the page has begun, where its next character goes, the area it is typed in, and
  // whether the click-wait icon stands at its end.
  int LineCount() const { return page.lineCount; }
  int PenX() const { return page.penX; }
  int PenY() const { return page.penY; }
  void MovePen(int x, int y);
  Rect TextArea() const { return {page.areaLeft, page.areaTop, page.areaRight, page.areaBottom}; }
  void SetTextArea(const Rect& area);
  bool IconPlaced() const { return page.iconPlaced != 0; }
  // Typed characters wait to be queued for the screen.
  bool PageChanged() const { return page.dirty != 0; }
  // The text of the page that ended last, and of the one before the checkpoint's page.
  const std::string& PreviousPageText() const { return page.previousPageText; }
  const std::string& CheckpointText() const { return checkpoint.pageText; }
  // A layout of the moment waits to be put back.
  bool LayoutRemembered() const { return page.rememberedLayout != -1; }

  // What the script and the player do to the page. The page's text is replaced (a page of the
  // backlog heard again, a test's page); the voice is the one the backlog keeps with the page.
  void SetPageText(std::string text) { page.pageText = std::move(text); }
  void SetPageVoice(int voice) { page.voiceNumber = voice; }
  // The kind of choice list the page holds (0 none, 1 and 2 in the window, 3 popup, 4
  // select-pop).
  void SetChoiceKind(int kind) { page.choiceKind = kind; }
  // A choice list holds the script until a pick ends the wait.
  void HoldForPick() { page.clickWait = 1; }
  // A cleared page neither waits nor counts as shown.
  void EndPageWait();
  // The click wait a menu script's entry ended comes back at its return.
  void ResumeClickWait() { page.clickWait = 1; }
  // A menu script starts: the click wait is put aside and auto mode waits for the return.
  void EnterMenuScript();
  // The page goes without a trace: no backlog entry, no previous page, no voice.
  void ClearPageWithoutTrace();
  // An empty page takes the text of the backlog page in view (its voice heard again); true when
  // it did.
  bool FillEmptyPageFromBacklog();
  // An empty page after a dialog shows the page the checkpoint's page followed.
  void RefillPageFromCheckpoint();
  // A loaded game has no page before its own.
  void ForgetPreviousPage() { page.previousPageText.clear(); }
  // Auto mode's count starts again; a page that waits within itself counts from its text so far.
  void RestartAutoWait();
  // In auto mode the waiting page counts the pass; true when it has waited its time (the count
  // then starts again). A voice still playing holds it.
  bool AutoModeAdvances(int elapsedMs, bool voiceAwaited);
  // A click finishes the typing of a shown page at once, unless something holds the script.
  void FinishTyping(bool held);
  // The text speed of a speed menu item: slow, fast, instant, or at once without instant.
  void ApplyTextSpeedMenuId(int id);
  // Every field of the page at its reset value, the area kept. A game reset: the page, its
  // checkpoint, the backlog and the choice windows of the old game go (text/window_reset.cpp).
  void ResetPage() { page.Reset(); }
  void ResetForNewGame();
  // The click-wait icon steps on the page, and is stopped while the page waits.
  bool WaitIconSteps() const { return page.waitIconSwitch == 1 && clickWaitIcon != nullptr; }
  bool WaitIconShown() const { return page.clickWait != 0 && clickWaitIcon != nullptr; }
  bool WaitIconSwitchOn() const { return page.waitIconSwitch == 1; }

  // The page commands (page_commands.cpp). The layout the game is in (1 full screen, 0 the
  // window; kept in the save): switched to, or set as the system data or a save gives it. A
  // layout of the moment remembers the one it replaces; the restore gives the layout it put
  // back (0 window, 1 full screen) or -1.
  int FullScreenTextLayout() const { return fullScreenTextLayout; }
  void SetFullScreenTextLayout(int layout) { fullScreenTextLayout = layout; }
  void SwitchLayoutTo(int fullScreen);
  void SwitchLayoutForNow(int fullScreen);
  int RestoreRememberedLayout();
  // A click or skip mode goes past the waiting page: a shown page is cleared (its window drawn
  // anew unless a fast-forward runs), a click wait inside a page ends. True when one was cleared.
  bool AdvancePage(CDraw& draw, LZW& lzw, UpdateRectQueue& updates, std::span<const int, 3> style,
                   bool skipMode, bool fastForward);
  // A new page; a shown window is drawn anew over the old one unless a fast-forward runs.
  void ClearPage(CDraw& draw, LZW& lzw, UpdateRectQueue& updates, std::span<const int, 3> style,
                 bool fastForward);
  // A shown page ends into the backlog.
  void FlushPage();
  // A page with text waits for a click, at the text speed the player chose.
  void ClickWait();
  void SetWaitIconSwitch(int on) { page.waitIconSwitch = on; }
  // The text area with the ruby above its first line and the glyphs' reach to the right.
  Rect TextAreaWithReach() const;
  // The window on the screen (window_on_screen.cpp): shown at once over the area under its text
  // (a bar with no button hovered) with the player's text style, or staged for the transition
  // the caller starts.
  void ShowOnScreen(CDraw& draw, LZW& lzw, UpdateRectQueue& updates, std::span<const int, 3> style);
  void StageShow(CDraw& draw, LZW& lzw, UpdateRectQueue& updates);
  // Staged, then brought on by the transition (9999 none); a bar counts as shown.
  void ShowWithTransition(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                          ScreenTransitions& transitions, std::span<const int, 3> style,
                          int transition);
  // The page drawn again over the window's graphics when the window wants it, and after the
  // screen under the window changed.
  void RedrawPageOnScreen(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                          std::span<const int, 3> style);
  void RedrawOverChange(CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                        std::span<const int, 3> style);
  // A kind-0 window's picture on the screen (redrawn there when asked) and off it.
  void PutWindowPicture(CDraw& draw, UpdateRectQueue& updates, bool redrawArea);
  // The bar's removal staged and the transition started (9999 none); it keeps its default button.
  void HideBar(CDraw& draw, LZW& lzw, ScreenTransitions& transitions, int transition);
  void TakeWindowPictureOff(CDraw& draw, UpdateRectQueue& updates);
  // The click-wait icon on the top layer (wait_icon.cpp): stepped to its current frame while its
  // switch is on; taken off and rewound while the page waits for a click.
  void StepWaitIcon(CDraw& draw, LZW& lzw, int frameMs, UpdateRectQueue& updates);
  void StopWaitIcon(CDraw& draw, LZW& lzw, UpdateRectQueue& updates);

  // Glyphs. DrawChar takes a stored pair and unscrambles it in place; DrawClearChar draws a
  // clear character (page redraws and choice items hold clear text).
  void DrawChar(DCDC& renderer, std::uint8_t* pair, int plainOnly);
  void DrawClearChar(DCDC& renderer, unsigned code, int plainOnly);
  void DrawCharPlain(DCDC& renderer, unsigned code);
  void DrawCharSmooth(DCDC& renderer, unsigned code);
  GlyphCacheEntry* FindGlyph(unsigned code, int cache);
  std::size_t CachedGlyphCount(int cache) const { return glyphCaches[cache].Size(); }
  GlyphCacheEntry& AddGlyph(unsigned code, std::size_t size, int cache);
  void ClearGlyphCaches();
  // A mask a pass read back (glyph_masks.h) put on the renderer at (left, top): the colour where
  // a plain mask is 1, the body of a colour other than white taking the vertical gradient.
  void BlitGlyphMask(DCDC& renderer, int left, int top, const std::vector<std::uint8_t>& mask,
                     int boxW, int boxH, COLORREF colour, bool gradient);
  // Blends an anti-aliased mask in the colour whose tables start at tableBase (0 text, 3 edge).
  void BlendGlyphSmooth(DCDC& renderer, int left, int top, const std::vector<std::uint8_t>& mask,
                        int boxW, int boxH, COLORREF colour, int tableBase, int threshold,
                        bool gradient);

  // Fonts. The usable fonts in enumeration order (a text style indexes them) with their faces;
  // the one every style starts from (the default face where it is listed, else the first).
  std::span<const FontEntry> Fonts() const { return fontList; }
  const std::vector<std::string>& FaceNames() const { return faceNames; }
  int DefaultFontIndex() const;
  void EnumerateFonts();
  int FontEnumProc(const platform::FontFamily& family, std::uint32_t fontType);
  int CreateFonts(int size);
  // True once the fonts of the three classes and the ruby font are made: the page can be drawn.
  bool HasFonts() const;
  // The player's text style (an index per class; -1 none chosen) in place of the window's, its
  // fonts made again when it differs.
  void ApplyTextStyle(std::span<const int, 3> style);
  // The fonts of a size change the window was asked for while it could not make them; the
  // fonts made again at the window's size; a checkpoint remembers that they were, its return
  // makes them again (true then).
  void MakePendingFonts();
  void RemakeFonts() { CreateFonts(metrics_.fontSize); }
  void CheckpointFonts();
  bool RestoreCheckpointFonts();
  void SetCharHeight(const FontEntry& record);
  void CreateSmoothFont(const FontEntry& record);

  // The choice lists in the message window and on the popup (choice_drawing.cpp): drawn from
  // the top of the text area or of the popup's text rectangle, one region per item; the hover
  // draws the items again in their new colours and gives 1 over an item.
  void DrawChoices(DCDC& renderer);
  int HoverChoices(DCDC& renderer, int x, int y);
  // Where the hover draws: the window, or the popup's text rectangle with its frame margin.
  Rect ChoiceHoverRect() const;
  void ClearChoiceHover();
  // The select-pop's items centred on the list picture's rows (selectpop_drawing.cpp); the
  // hover draws them again when the item under the mouse changes.
  void DrawSelectpopChoices(DCDC& renderer);
  int HoverSelectpopChoices(DCDC& renderer, int x, int y);
  // The choice window of the page's choice-window kind, or null for none.
  CSelectWin* ChoiceWindowOfKind();
  const CSelectWin* ChoiceWindowOfKind() const;
  // The list of the current kind drawn, what changed queued.
  void DrawChoiceWindow(DCDC& renderer, UpdateRectQueue& updates);
  // The list of the current kind has not been shown yet: message lines become its items.
  bool CollectingChoices() const;
  void AddChoiceLine(const ScriptLine& line);
  // The window's list is drawn anew on its next drawing while the window is shown.
  void MarkChoicesForRedraw();
  // The popup's or the select-pop's list shown on its picture through the open list's sprite,
  // its items drawn and what changed queued; the script then waits for a pick with the wait icon
  // switched off (choice_pictures.cpp). A list without items is closed instead: true.
  bool CloseEmptyList(CSelectWin& w, OpenChoiceList& list);
  void ShowPopupList(CDraw& draw, UpdateRectQueue& updates, OpenChoiceList& list);
  void ShowSelectpopList(CDraw& draw, LZW& lzw, UpdateRectQueue& updates, OpenChoiceList& list);
  // The hover over the shown list of the current kind, drawn and queued.
  void HoverChoiceList(CDraw& draw, UpdateRectQueue& updates, OpenChoiceList& list, int x, int y);
  // The current kind is a popup or a select-pop, drawn on a picture of its own; its next list
  // is laid out or built anew once the picture is off.
  bool ChoiceKindShowsPicture() const { return page.choiceKind == 3 || page.choiceKind == 4; }
  void ForgetChoicePicture();

  // The page drawn again from its page text (page_redraw.cpp). Redraw gives 0 when the window
  // has nothing to draw.
  int DrawPage(DCDC& renderer);
  int Redraw(DCDC& renderer);
  // Whether the page is drawn again when the screen under the window changed: a shown window,
  // one of kind 1 only while its set is shown; a bar window also while hidden with a layout
  // remembered, and in the backlog view as well.
  bool PageRedrawWanted() const;

  void Save() override;
  void Load() override;

  // The choice lists (choice_windows.h): the commands fill them, the window draws them.
  ChoiceWindows& Choices() { return choices_; }
  const ChoiceWindows& Choices() const { return choices_; }
  // A menu script called by a bar button or a map's click runs.
  bool MenuActive() const { return menuActive != 0; }
  void SetMenuActive(bool on) { menuActive = on ? 1 : 0; }

  // The window (its frame: message_window_frame.h) as the set tick takes it.
  SetTickWindow ForSetTick() const { return {windowRect, options_.transparency}; }
  // The "T:" value of a window made of the two button bars.
  static constexpr int kButtonBarWindow = 9999;
  // Kind 2: the bars from the system file's two button-map sections; the bar of the layout.
  void LoadButtonBars(LZW& lzw);
  GGClickableMap& CurrentBar() { return page.layout == 1 ? bars[1] : bars[0]; }
  // The shown bar still holds a pressed button although no menu script of its runs (the button
  // called none, or the menu returned in skip mode): its hover is to be let go.
  bool BarWantsHoverRefresh();

  // The player's text options and text speed (text_options.cpp). The dialog's choice is taken
  // whole: glyphs cached for another font are dropped, the colour tables follow the colours; true
  // when anything but the custom palette changed. The global save's are taken as read, the bars'
  // transparency following the window's when the file held it; the system data gives the
  // colours.
  const TextOptions& Options() const { return options_; }
  std::uint8_t Transparency() const { return options_.transparency; }
  bool ChooseOptions(const TextOptions& chosen, std::span<const int, 3> style);
  void TakeSavedOptions(const TextOptions& saved, bool transparencyRead);
  void TakeSystemColours(const LZW& lzw);
  // The player's speed is the speed now; 0 types whole lines (instant). A waiting page and a
  // return from a menu script take the chosen speed back. Skip lays text out without drawing.
  const TextSpeed& Speed() const { return speed_; }
  void ChooseTextSpeed(int ms);
  void TakeSavedTextSpeed(int ms, int chosenMs);
  void RestoreTextSpeed() { speed_.ms = speed_.chosenMs; }
  bool TypesAtOnce() const { return speed_.instant != 0 || speed_.ms == 0; }
  bool Skipping() const { return skip != 0; }
  // The font of each class as the player chose it (an index into the font list, -1 none yet).
  std::span<const int, 3> TextStyle() const { return textStyle; }
  void SetTextStyle(std::span<const int, 3> style);

  // The colours of the choice items, and the blend tables of the text and edge colours (built
  // with BuildColorTables).
  const ItemColours& ChoiceColours() const { return itemColours_; }
  const GlyphColourTables& ColourTables() const { return colourTables_; }
  const TextMetrics& Metrics() const { return metrics_; }

  // What the window's last drawing changed, for the screen.
  const platform::Rect& ChangedRect() const { return changedRect; }
  // The click-wait icon: the picture sequence of "C:" the cache holds (taken again after a
  // skip), shared with the cache, and where it was placed.
  void TakeCachedWaitIcon(const LZW& lzw);
  void SetWaitIcon(std::shared_ptr<CAnimation> icon) { clickWaitIcon = std::move(icon); }
  CAnimation* WaitIcon() const { return clickWaitIcon.get(); }
  int WaitIconX() const { return waitIconX; }
  int WaitIconY() const { return waitIconY; }

  // Paging through the backlog (backlog_paging.cpp): 1 when a page is now in view, its text
  // the page text, until the checkpoint's return or a reset leaves the view.
  int BacklogBack();
  int BacklogForward();
  bool InBacklogView() const { return backlogView != 0; }
  void LeaveBacklogView() { backlogView = 0; }
  // The pages ended so far with their voices (backlog.h), and auto mode (auto_mode.h).
  Backlog& History() { return backlog; }
  const Backlog& History() const { return backlog; }
  AutoMode& AutoAdvance() { return autoMode; }
  const AutoMode& AutoAdvance() const { return autoMode; }

 private:
  int ShowBacklogPage();
  // Steps of OutputText; -1 goes on with the next character.
  int TypePlain(DCDC& renderer, const TextLineView& line, int ms);
  int TypeRuby(DCDC& renderer, const TextLineView& line);
  // A ruby group (ruby_group.h) into the page text, its base characters unscrambled.
  void AppendRubyGroup(const TextLineView& line, const RubyGroup& group);
  // The skip layout's ruby group (0: the group's counts do not fit the line, 2: no line is left
  // for it on the page) and line end.
  int SkipRuby(const TextLineView& line);
  void SkipLineEnd(std::uint8_t key);
  // Where typing would wait for a click the skip layout holds the page full; the next line step
  // ends it into the backlog before laying more text out.
  void HoldSkippedPage();
  void EndSkippedPage();
  void EndLine(std::uint8_t k);
  // Area, layout and line limit, then the page ends into the backlog.
  void SwitchLayout(const platform::Rect& area, int layout, int limit);
  // The mask of one pass: cached, or drawn on the work surface and read back.
  const std::vector<std::uint8_t>& GlyphMask(int cache, unsigned code, platform::Font& font,
                                             COLORREF colour);
  // Where a pass draws its copies of the glyph in its box.
  std::vector<std::array<int, 2>> PassOffsets(int cache) const;
  void ExtendChangedRect();
  // Both work surfaces large enough for the anti-aliased box of glyphs of size.
  void EnsureWorkSurfaces(int size);
  void ReportFontFailure();
  // The items of the list from the pen, in their colours; regions are added when asked.
  void DrawChoiceItems(DCDC& renderer, CSelectWin& list, COLORREF remembered, bool addRegions);
  // One item's text from the pen; further lines begin at lineStartX. The right end of its
  // widest line.
  int DrawItemText(DCDC& renderer, const std::string& t, int lineStartX);
  // The pen and the changed rectangle for drawing (or hovering) the list of the current kind.
  void PlaceChoicePen(bool hover);
  void DrawSelectpopItems(DCDC& renderer);

  // The weight step, the areas, line limits and icon places of the two layouts.
  int weightStep = 0;
  platform::Rect windowArea{};
  int windowLineLimit = 0;
  platform::Rect fullScreenArea{};
  int fullScreenLineLimit = 0;
  int windowIconFixed = 0, windowIconX = 0, windowIconY = 0;
  int fullScreenIconFixed = 0, fullScreenIconX = 0, fullScreenIconY = 0;
  // The time typing has waited for its next character, and the key of the line being typed.
  int waitAccumulator = 0;
  std::uint8_t keyByte = 0;
  std::uint8_t textKeyTerm;
  // The line-breaking and wait sets of the system data.
  KinsokuSets kinsoku_;
  ChoiceWindows choices_;
  int waitIconX = 0, waitIconY = 0;
  // The page is being drawn again from its text (changes then add up), and what changed.
  int redraw = 0;
  platform::Rect changedRect{};
  std::shared_ptr<CAnimation> clickWaitIcon;
  Backlog backlog;
  int backlogView = 0;
  AutoMode autoMode;
  // The usable fonts in enumeration order with their faces; the fonts of the three classes, their
  // 4× fonts and the ruby font; the masks drawn with them; two work surfaces for the masks.
  std::vector<FontEntry> fontList;
  std::vector<std::string> faceNames;
  std::unique_ptr<platform::Font> classFonts[3];
  std::unique_ptr<platform::Font> smoothFonts[3];
  GlyphCache glyphCaches[kCacheCount];
  std::unique_ptr<platform::Font> rubyFont;
  DCDC workSurfaces[2];

  int menuActive = 0;
  TextMetrics metrics_;
  int checkpointFont = 0;
  int fontRebuild = 0;
  int pendingFontSize = 0;

  TextOptions options_;
  TextSpeed speed_;
  int skip = 0;
  int textStyle[3] = {-1, -1, -1};

  TextPageState page;
  TextPageState checkpoint;
  int checkpointHeld = 0;  // 1 from a checkpoint to its return
  int fullScreenTextLayout = 0;

  platform::FontService& fonts_;
  platform::MessageBoxService& messageBox_;
  std::string boxCaption_;
  ItemColours itemColours_;
  GlyphColourTables colourTables_;
};

}  // namespace quill
