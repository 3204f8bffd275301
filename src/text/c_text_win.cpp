/*
 * Sets up the message window's two layouts, its metrics and its fonts, and writes its state to a
 * save and reads it back. EnumerateFonts has to fill the font list before InitWindow, because
 * CreateFonts reports a failure and makes nothing from an empty one. The text style holds indexes
 * into that list, and every font made from it replaces masks, character metrics and work surfaces
 * along with it. A font change that has to wait is kept in fontRebuild and pendingFontSize, which
 * the checkpoint methods and the save also carry.
 */
#include "text/c_text_win.h"

#include <algorithm>
#include <cstring>

#include "quill/build_settings.h"
#include "resources/engine_strings.h"

namespace quill {
namespace {

// The face every text style starts from when it is installed.
// ＭＳ ゴシック
constexpr char kDefaultFace[] =
    "\x82l\x82r \x83S\x83V\x83"
    "b\x83N";

}  // namespace

CTextWin::CTextWin(platform::FontService& fonts, platform::MessageBoxService& messageBox)
    : textKeyTerm(build::kTextKeyTerm), fonts_(fonts), messageBox_(messageBox) {
  options_.customTextColours.fill(0xFFFFFF);
  options_.customEdgeColours.fill(0xFFFFFF);
}

CTextWin::~CTextWin() {
  ClearGlyphCaches();
}

// Does nothing while the initialised flag is 1, so other keys passed later have no effect.
void CTextWin::InitWindow(const TextWindowKeys& keys) {
  if (initialised == 1)
    return;
  page.lineCount = 0;
  page.clickWait = 0;
  page.pageShown = 0;
  page.fitCheck = 1;
  page.iconPlaced = 0;
  page.dirty = 0;

  metrics_.fontSize = keys.F;
  weightStep = keys.N;
  // The weight step counts in the advance as well as being kept by itself: X = 2 and N = 1 give 3.
  metrics_.advanceExtra = keys.X + keys.N;
  metrics_.lineGap = keys.Y;
  windowArea = {keys.AL, keys.AT, keys.AR, keys.AB};
  // Both line limits are held one below their keys, so M = 4 gives 3.
  windowLineLimit = keys.M - 1;
  fullScreenArea = {keys.NL, keys.NT, keys.NR, keys.NB};
  fullScreenLineLimit = keys.NM - 1;
  windowIconFixed = keys.TC;
  windowIconX = keys.TX;
  windowIconY = keys.TY;
  fullScreenIconFixed = keys.NC;
  fullScreenIconX = keys.NX;
  fullScreenIconY = keys.NY;

  // Any layout but full screen is the window layout, so the area and limit are always set.
  if (page.layout == -1)
    page.layout = keys.GM;
  if (page.layout != 1)
    page.layout = 0;
  SetTextArea(page.layout == 1 ? fullScreenArea : windowArea);
  metrics_.lineLimit = page.layout == 1 ? fullScreenLineLimit : windowLineLimit;
  // The pen starts at the area's top left, so the area of the chosen layout must be in place by
  // now.
  page.penX = page.areaLeft;
  page.penY = page.areaTop;

  itemColours_ = ItemColours::ForTextColour(options_.textColour);

  // Only a style not chosen yet takes the default face, for all three classes together. It must be
  // settled before CreateFonts below reads it.
  if (textStyle[0] == -1)
    textStyle[0] = textStyle[1] = textStyle[2] = DefaultFontIndex();

  if (workSurfaces[0].Bits() == nullptr) {
    EnsureWorkSurfaces(metrics_.fontSize);
    CreateFonts(metrics_.fontSize);
  }

  kinsoku_.Load(keys.record2, keys.record3, keys.record4);

  initialised = 1;
  fontRebuild = 0;
  checkpointFont = 0;
  pendingFontSize = metrics_.fontSize;
  BuildColorTables();
}

// The face is compared byte for byte in Shift-JIS. The fallback 0 is also given for an empty list,
// so the result still needs a range check before it is used as an index.
int CTextWin::DefaultFontIndex() const {
  const auto it = std::find(faceNames.begin(), faceNames.end(), kDefaultFace);
  return it == faceNames.end() ? 0 : static_cast<int>(it - faceNames.begin());
}

void CTextWin::SwitchLayout(const platform::Rect& area, int layout, int limit) {
  SetTextArea(area);
  page.layout = layout;
  metrics_.lineLimit = limit;
  NewPage();
  EndPage();
  // Cleared last, so the fresh page counts as not shown whatever the two calls above leave behind.
  page.pageShown = 0;
}

void CTextWin::SetFullScreenLayout() {
  SwitchLayout(fullScreenArea, 1, fullScreenLineLimit);
}

void CTextWin::SetWindowLayout() {
  SwitchLayout(windowArea, 0, windowLineLimit);
}

void CTextWin::EnsureWorkSurfaces(int size) {
  // A glyph is drawn at the surface's top-left and only its box is read back, so the surfaces
  // hold the anti-aliased box (four times the glyph box) and no more: as large as the screen they
  // would keep megabytes no glyph touches.
  const int box = 4 * (std::max(weightStep, 0) + std::max(size, 0) + 8);
  for (DCDC& s : workSurfaces) {
    // A surface only grows: each side keeps the larger of its present length and the box, so going
    // back to a smaller size creates nothing.
    if (s.SurfaceWidth() < box || s.SurfaceHeight() < box)
      s.CreateDibSurface(std::max(box, s.SurfaceWidth()), std::max(box, s.SurfaceHeight()), 24);
  }
}

void CTextWin::EnumerateFonts() {
  for (const platform::FontFamily& family : fonts_.EnumFontFamilies(platform::SHIFTJIS_CHARSET))
    FontEnumProc(family, family.fontType);
}

int CTextWin::FontEnumProc(const platform::FontFamily& family, std::uint32_t fontType) {
  // A face name that fills the whole array has no terminating zero, hence the bounded length.
  const std::string face(family.logFont.faceName,
                         strnlen(family.logFont.faceName, sizeof family.logFont.faceName));
  // A leading @ marks the vertical-writing twin of a face, and a full name that differs from the
  // face marks a styled variant such as bold; both are passed over. The result is 1 either way,
  // which by the enumeration convention means go on.
  if ((fontType & platform::TRUETYPE_FONTTYPE) == 0 ||
      family.logFont.charSet != platform::SHIFTJIS_CHARSET || face.empty() ||
      family.fullNameSjis.empty() || family.fullNameSjis[0] == '@' || family.fullNameSjis != face)
    return 1;
  FontEntry entry(family.logFont);
  entry.height = metrics_.fontSize;
  entry.width = 0;
  // Both lists grow together, so one index gives a font and its face.
  fontList.push_back(entry);
  faceNames.push_back(face);
  return 1;
}

void CTextWin::ReportFontFailure() {
  // Without a Japanese font the box cannot draw its own text either. The game ends after it,
  // so it is an error's box, under the game's caption.
  messageBox_.ShowWithPlainText(resources::kFontNotFoundText, boxCaption_,
                                platform::MB_ICONERROR | platform::kReportOnStderr,
                                resources::kFontNotFoundPlainText);
}

bool CTextWin::HasFonts() const {
  return classFonts[0] != nullptr && classFonts[1] != nullptr && classFonts[2] != nullptr &&
         rubyFont != nullptr;
}

void CTextWin::SetCharHeight(const FontEntry& record) {
  metrics_.charHeight = record.height;
  metrics_.charWidth = record.height - 1;
}

// Four times the height matches the anti-aliased box of the work surfaces. This serves class 0
// only; CreateFonts makes the other two itself.
void CTextWin::CreateSmoothFont(const FontEntry& record) {
  FontEntry big(record);
  big.height = record.height * 4;
  smoothFonts[0] = fonts_.CreateFont(big);
}

void CTextWin::MakePendingFonts() {
  if (fontRebuild == 1)
    CreateFonts(pendingFontSize);
}

// A waiting rebuild is carried out now, at the window's present font size and not at
// pendingFontSize, and checkpointFont notes it for the return.
void CTextWin::CheckpointFonts() {
  if (fontRebuild != 1)
    return;
  fontRebuild = 0;
  RemakeFonts();
  checkpointFont = 1;
}

bool CTextWin::RestoreCheckpointFonts() {
  if (checkpointFont != 1)
    return false;
  // CreateFonts clears this flag once the first class font is made. If it fails before that, the
  // flag stays 1 and MakePendingFonts tries again.
  fontRebuild = 1;
  RemakeFonts();
  checkpointFont = 0;
  return true;
}

// Gives 1 when all fonts are made, 0 after reporting a failure; fonts replaced before the failure
// stay. The size reaches the character metrics but not metrics_.fontSize, so a later RemakeFonts
// returns to the window's own size.
int CTextWin::CreateFonts(int size) {
  if (fontList.empty()) {
    ReportFontFailure();
    return 0;
  }
  FontEntry records[3];
  for (int k = 0; k < 3; ++k) {
    // An index outside the list, such as -1 for no choice, falls back to the first font.
    const int index = textStyle[k];
    records[k] = index >= 0 && index < static_cast<int>(fontList.size()) ? fontList[index]
                                                                         : fontList.front();
    records[k].height = size;
    records[k].width = 0;
  }
  // Masks were drawn with the old fonts and size; none of them fits the new ones.
  ClearGlyphCaches();

  auto font = fonts_.CreateFont(records[0]);
  if (font == nullptr) {
    ReportFontFailure();
    return 0;
  }
  classFonts[0] = std::move(font);
  SetCharHeight(records[0]);
  CreateSmoothFont(records[0]);
  fontRebuild = 0;

  for (int k = 1; k < 3; ++k) {
    font = fonts_.CreateFont(records[k]);
    if (font == nullptr) {
      ReportFontFailure();
      return 0;
    }
    classFonts[k] = std::move(font);
    FontEntry big(records[k]);
    big.height = records[k].height * 4;
    smoothFonts[k] = fonts_.CreateFont(big);
  }

  FontEntry ruby(records[0]);
  // Ruby uses the first class's face at a third of the size: 24 gives 8.
  ruby.height = size / 3;
  font = fonts_.CreateFont(ruby);
  if (font == nullptr) {
    ReportFontFailure();
    return 0;
  }
  rubyFont = std::move(font);
  EnsureWorkSurfaces(size);
  return 1;
}

void CTextWin::Save() {
  BeginSave();
  AppendInt32(shown);
  // The previous page's text is saved only when the current page is empty and fitCheck is not 1.
  AppendString(page.fitCheck == 1 || !page.pageText.empty() ? page.pageText
                                                            : page.previousPageText);
  AppendInt32(page.pageShown);
  AppendInt32(page.readPosition);
  AppendInt32(page.choiceKind);
  AppendInt32(page.layout);
  AppendInt32(page.waitIconSwitch);
  AppendInt32(page.voiceNumber);
  AppendInt32(choices_.highlight.Index());
  AppendInt32(fontRebuild);
  AppendInt32(checkpointFont);
  AppendInt32(pendingFontSize);
  const auto& texts = backlog.Texts();
  const auto& voices = backlog.Voices();
  const auto& heights = backlog.Heights();
  AppendInt32(static_cast<std::int32_t>(texts.size()));
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // A page lacking a voice or height is written with -1 or 0, so each entry keeps its three
    // fields.
    AppendInt32(i < voices.size() ? voices[i] : -1);
    AppendString(texts[i]);
    AppendInt32(i < heights.size() ? heights[i] : 0);
  }
  SaveHeldCheckpoint();
}

// Reads the fields in exactly the order Save appends them; a field added to one must go to the
// same place in the other.
void CTextWin::Load() {
  choices_.selectWin.Reset();
  backlog.Clear();
  backlogView = 0;
  page.pageText.clear();
  ReadInt32(shown);
  shown = shown != 0 ? 1 : 0;
  ReadString(page.pageText);
  ReadInt32(page.pageShown);
  ReadInt32(page.readPosition);
  ReadInt32(page.choiceKind);
  ReadInt32(page.layout);
  ReadInt32(page.waitIconSwitch);
  ReadInt32(page.voiceNumber);
  std::int32_t highlight = choices_.highlight.Index();
  ReadInt32(highlight);
  choices_.highlight.Set(highlight);
  // The click wait is not in the save: a loaded page waits for a click.
  page.clickWait = 1;
  ReadInt32(fontRebuild);
  ReadInt32(checkpointFont);
  ReadInt32(pendingFontSize);
  backlog.Clear();
  std::int32_t count = 0;
  // Data that ends before the backlog count has no checkpoint after it either, so none is held.
  if (!ReadInt32(count)) {
    checkpointHeld = 0;
    return;
  }
  // Each page takes at least 12 bytes; a count the data cannot hold stops at the data's end,
  // and the backlog keeps its newest pages only.
  for (std::int32_t i = 0; i < count; ++i) {
    std::int32_t voice = -1;
    std::int32_t height = 0;
    std::string text;
    // A page cut off in the middle is dropped whole; the pages restored before it stay.
    if (!ReadInt32(voice) || !ReadString(text) || !ReadInt32(height))
      break;
    backlog.Restore(std::move(text), voice, height);
  }
  LoadHeldCheckpoint();
}

}  // namespace quill
