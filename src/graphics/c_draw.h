// The renderer: owns the back buffer the player sees, the layered display list of sprites, the
// blits that draw pictures into the buffer and the geometry its presentation uses.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "base/c_data.h"
#include "graphics/blend_tables.h"
#include "graphics/c_picture.h"
#include "graphics/dcdc.h"
#include "graphics/number_display.h"
#include "graphics/presentation_geometry.h"
#include "graphics/renderer_animations.h"
#include "graphics/row_workers.h"
#include "graphics/saved_renderer_scene.h"
#include "graphics/screen_effect_state.h"
#include "graphics/set_tick_window.h"
#include "graphics/sprite_record.h"
#include "graphics/transition_values.h"
#include "graphics/walk_scope.h"
#include "script/mt_random.h"

namespace quill {

class LZW;
class CAnimation;
class GGClickableMap;
namespace platform {
class Clock;
}
class UpdateRectQueue;

class CDraw : public DCDC, public CData {
 public:
  // Largest screen side the renderer draws.
  static constexpr int kMaxScreenSide = 8192;

  CDraw();

  // True for a game size the renderer can draw: both sides positive up to kMaxScreenSide and the
  // width a multiple of 4 (unpadded rows); steps that work in 8-pixel cells clip the last one.
  static bool CanDrawScreenSize(int width, int height);
  // Makes and clears the back buffer and its tables; false for a size CanDrawScreenSize refuses.
  bool CreateSurface(int width, int height, int unused, int layers);
  // The back buffer of the game size at start-up; a size it cannot draw throws.
  void CreateBackBuffer(int width, int height, int layers);
  int Width() const { return screenWidth; }  // the game size
  int Height() const { return screenHeight; }
  Rect ScreenRect() const { return {0, 0, screenWidth, screenHeight}; }  // game coordinates
  // Fills the whole back buffer with backgroundColour.
  void ClearSurface();
  // Fills r (game coordinates, clipped to the screen) with a colour.
  void FillRect(const Rect& r, COLORREF colour);

  // Display list. The LZW forms load picture n at the position through the picture cache; the
  // others take the picture they are given.
  SpriteRecord AddSprite(LZW& lzw, int pictureNumber, int x, int y, int layer, int owner, int shown,
                         int stage, int releaseMarker);
  void SettleDeferredSprites(LZW& lzw);
  SpriteRecord AddSprite(PicturePtr picture, int pictureNumber, int x, int y, int layer, int owner,
                         int shown, int stage, int releaseMarker);
  SpriteRecord AddSpriteDeferred(int pictureNumber, int x, int y, int layer, int owner, int shown,
                                 int stage, int releaseMarker);
  // Settles the sprites a fast-forward staged: those staged to disappear go, the others get
  // their pictures from load (picture number, x, y).
  using PictureLoader = std::function<PicturePtr(int number, int x, int y)>;
  void SettleDeferredSprites(const PictureLoader& load);
  SpriteRecord FindSprite(int pictureNumber, int owner) const;
  // Lists the record as it is, above the sprites already on its layer.
  void PutSpriteBack(const SpriteRecord& record);
  // Keeps the sprite of pictureNumber and owner on the screen: one a staged scene change marked
  // to leave with the old scene is settled again. False when the list holds none.
  bool KeepSprite(int pictureNumber, int owner);
  int IsPictureUnused(int pictureNumber) const;
  int IsAnimationUnused(int animationNumber) const;
  int MarkAllSpritesStaged();
  void SetSpriteAlphaCut(std::uint8_t cut);
  int RemovePictureAt(const CPicture& picture);
  // Removes the record's sprite; a set released on the way gives its picture uses back to lzw.
  // The form without lzw releases sets without giving uses back.
  int RemoveSprite(const SpriteRecord& record, LZW& lzw);
  int RemoveSprite(const SpriteRecord& record);
  void EraseSprite(int pictureNumber, int owner);
  // Erases, without a redraw, every sprite of one of the owners.
  void EraseSpritesOf(std::span<const std::int32_t> owners);
  // A loaded game's sprites, as the walk began, get their pictures from the cache, after visit
  // ran on the set of each one a set owns (it may start the set's playback).
  void ReattachSpritePictures(LZW& lzw, const std::function<void(AnimationSet&)>& visit);
  // A set's sprite its effect moved goes back to its placement, both areas redrawn and queued.
  void PutSetBackFromEffect(UpdateRectQueue& queue, const AnimationSet& set);
  // Erases every walked sprite, releasing the shown sprites' sets as RemoveSprite does.
  void ClearDisplayList(LZW& lzw);
  void ClearDisplayList();
  int IsLayerHidden(int layer);
  void SelectGrayscale(int layer);
  // The switches (c_draw_layer_switches.cpp): background colour n from 0, else picture -n; the
  // layer filter (off, the sequences on the layers it hid step again); grey layers up to a layer
  // (-1 none). They show with the next redraw.
  void SetBackground(LZW& lzw, std::int32_t n);
  void SetLayerFilter(int on);
  void SetGrayscaleLimit(int layer);
  // Something the next whole-screen transition shows has changed (1), until one shows it.
  void MarkDisplayChanged();
  int DisplayChanged() const { return displayChanged; }
  // The layers the filter hides (the archive's table), and whether the filter is on.
  void SetHiddenLayers(std::vector<int> layers) { hiddenLayers = std::move(layers); }
  bool LayerFilterOn() const { return hiddenLayerFilter != 0; }
  // A removal redraws the picture's whole rectangle (1) rather than what it drew.
  void SetRememberErased(int on) { keepErasedRect = on; }
  int RemembersErased() const { return keepErasedRect; }
  // The clickable maps started a set's playback since the engine last took the news.
  int SetsStarted() const { return setsStarted; }
  bool TakeSetsStarted() { return std::exchange(setsStarted, 0) != 0; }
  // A new game after the display list was cleared: every script set off screen in no state and
  // holding no picture (the cache is emptied next), no number display, the snapshots black.
  void ClearForNewGame();

  // Picture sequences on the layers (c_draw_picture_animations.cpp): a step shows the current
  // frame on the layer, stopping takes it off and rewinds; Show registers n on the layer once
  // (false when unreadable); from then the tick steps those on visible layers until it finds none.
  void StepPictureAnimation(LZW& lzw, CAnimation& animation, int layer, int frameMs,
                            UpdateRectQueue& queue);
  void StopPictureAnimation(LZW& lzw, CAnimation& animation, UpdateRectQueue& queue);
  bool ShowPictureAnimation(LZW& lzw, std::int32_t n, std::int32_t x, std::int32_t y,
                            std::int32_t layer);
  void RemovePictureAnimation(LZW& lzw, std::int32_t n, UpdateRectQueue& queue);
  // Erases, without a redraw, the first unowned sprite of each frame picture of a shown
  // sequence (a loaded game's screen is rebuilt without them).
  void EraseAnimationFrameSprites(const CAnimation& sequence);
  void TickPictureAnimations(LZW& lzw, int frameMs, UpdateRectQueue& queue);
  bool PictureAnimationsActive() const { return pictureAnimationsActive_ != 0; }
  // The flag as a saved game holds it.
  int PictureAnimationsFlag() const { return pictureAnimationsActive_; }
  void SetPictureAnimationsFlag(int flag) { pictureAnimationsActive_ = flag; }
  // Milliseconds until the tick changes a frame (at least 1); -1 without any.
  std::int64_t MsToNextPictureAnimationFrame(const LZW& lzw);

  // Drawing.
  void DrawPicture(CPicture& picture);
  int DrawPictureClipped(CPicture& picture);
  // A picture of an action-sequence frame item: level 0-255 and blend mode 0-3.
  void DrawWithBlend(int level, int mode, CPicture& picture);
  void BlitOpaque(CPicture& picture);
  void BlitMasked(CPicture& picture);
  void BlitAlpha(CPicture& picture);
  void BlendNormal(CPicture& picture, int level);
  void BlendScreen(CPicture& picture, int level);
  void BlendMultiply(CPicture& picture, int level);
  void BlendQuotient(CPicture& picture, int level);
  // Fill transitionClip for the picture against the screen, or against its draw rectangle.
  // False when nothing of the picture is visible.
  bool ClipToScreen(const CPicture& picture);
  bool ClipToDrawRect(CPicture& picture);
  static Rect IntersectRects(const Rect& a, const Rect& b);

  // Redraw.
  void RedrawAll();
  void RedrawPictureArea(const CPicture& picture);
  void RedrawRect(const Rect& r);
  void SetClipFromPicture(const CPicture& picture);
  void SetClipRect(const Rect& r);
  // A changed picture's area redrawn and queued (c_draw_queued_redraws.cpp), with drawOver (the
  // message window) drawn over it first; removals give the sprite's layer, -1 when none went.
  using DrawOver = std::function<void()>;
  void RedrawAndQueue(const CPicture& picture, UpdateRectQueue& queue,
                      const DrawOver& drawOver = {});
  int RemovePictureAndQueue(const CPicture& picture, UpdateRectQueue& queue,
                            const DrawOver& drawOver = {});
  int RemoveSpriteAndQueue(const SpriteRecord& sprite, LZW& lzw, UpdateRectQueue& queue,
                           const DrawOver& drawOver = {});

  // The renderer's save blob (c_draw_save.cpp).
  void Save() override;
  void Load() override;
  using SavedScene = SavedRendererScene;
  // None for a blob that runs past its data or names a layer or sprite owner this renderer
  // does not have.
  std::optional<SavedScene> ReadSavedScene(std::span<const std::uint8_t> blob) const;
  // Replaces the display list, the layers' animations and the listed sets' states; the
  // sprites come without pictures.
  void ApplySavedScene(const SavedScene& scene);
  // The small picture of the screen for a save image, into Thumbnail() (thumbnail.cpp).
  void MakeThumbnail();
  const ByteBuffer& Thumbnail() const { return thumbnailBuffer; }

  // Start-up (c_draw_animation_sets.cpp): every clip ('p'), then every set ('f') and the
  // sentinel set last.
  void BuildAnimationDataList(LZW& lzw);
  void BuildAnimationSets(LZW& lzw);
  // The set a sprite owner names, or none for an owner that is no set of the list.
  AnimationSet* OwnerSet(int owner);
  // Takes a set off the screen: shown flag 0, its picture uses given back when lzw is given,
  // then no state or placement. An owner that is no set is ignored.
  void ReleaseAnimationSet(int set, LZW* lzw);

  // Set playback (c_draw_set_playback.cpp). Restarts a set's frame programs after a state
  // selection and loads their pictures; started becomes 1 when the set plays a clip.
  void StartSetPlayback(LZW& lzw, AnimationSet& set, int& started);
  // Takes a playing set's frame sprites off (their rectangles queued when a queue is given) and
  // lets the clip's frame pictures go. useCurrent 1 takes the frames where the rows stand now.
  void StopSetAnimation(LZW& lzw, AnimationSet& set, UpdateRectQueue* queue, int useCurrent);
  // The screen after a change (c_draw_rebuild_set_sprites.cpp): the staged sprites settle or
  // go with their sets, then everything is redrawn. apply 1 lets changed sets show their new
  // state's first picture.
  void RebuildSetSprites(LZW& lzw, int apply);
  using WindowView = SetTickWindow;
  // Steps row 0 of every playing set on the display list by ms and replaces its frame sprite;
  // windowMet becomes true when a changed picture met the window. 1 while a set plays.
  int TickAnimationSets(LZW& lzw, UpdateRectQueue& queue, int ms, const WindowView& window,
                        bool& windowMet);
  // Set effects (c_draw_set_effects.cpp): one step of every shown set's effect whose interval
  // has passed, its old and new areas redrawn and queued; windowMet becomes true when one met
  // the window. 1 while any set on the list has an effect.
  int TickSetEffects(UpdateRectQueue& queue, int ms, const WindowView& window, bool& windowMet);
  // Action sequences (c_draw_timeline.cpp): advances the sequence by ms and, when a new step is
  // reached, draws its frame over the whole back buffer.
  void DrawTimelineStep(int ms, LZW& lzw);

  // The screen before a change (c_draw_apply_set_changes.cpp): sprites staged to leave are still
  // shown, the pictures put take the window's transparency, then everything is redrawn.
  void ApplySetChanges(LZW& lzw, std::uint8_t transparency);

  // Screen transitions (c_draw_transitions.cpp, transition_effects.cpp).
  // Steps and interval of an effect this renderer draws; none for a code without one.
  static std::optional<TransitionTiming> TransitionSteps(int code, int divisor, int width,
                                                         int height);
  // Takes the snapshots of a whole-screen transition: the screen before, then after the staged
  // changes (with redrawWindow drawing the message window over it), and puts the old one back.
  // With nothing staged, unused snapshots are kept; otherwise both become the screen as it is.
  int BeginTransition(LZW& lzw, const std::function<void()>& redrawWindow, int apply,
                      std::uint8_t transparency);
  // Per-set transitions (c_draw_set_transitions.cpp): the change of the set at
  // transitionSetIndex is applied to the display list and the snapshots are taken of the area it
  // touches. setTransitionKind kSetLeaves takes the set off; it then holds the kind of change
  // (-1 leaves, 0 appears, 1 new state, 2 new placement, 3 both).
  static constexpr int kSetLeaves = 9999;
  void BeginSetTransition(LZW& lzw, const std::function<void()>& redrawWindow);
  int SelectSetTransitionKind(const AnimationSet& set);
  void ChangeStaticSetWithTransition(LZW& lzw, const std::function<void()>& redrawWindow,
                                     AnimationSet& set);
  void ChangeAnimatedSetWithTransition(LZW& lzw, const std::function<void()>& redrawWindow,
                                       AnimationSet& set);
  // Sets the transition area to newScreen's rectangle and rewinds the steps; the snapshots
  // count as taken until the next transition is armed.
  void ClipToNewScreen();
  // A transition, of the whole screen or of one set, holds the script until its steps end. The
  // sentinel drives a screen transition of code; a set's own reveals its change of kind.
  bool TransitionRunning() const { return transitionRunning != 0; }
  void MarkScreenTransition(int code);
  void MarkSetTransition(int set, int kind);
  void ChangeWithoutTransition() { transitionRunning = 0; }
  // A change of every sprite is staged for the next whole-screen transition.
  void StageScreenChange();
  // Arms code's steps over fresh snapshots (c_draw_transition_start.cpp), or shows the new
  // screen at once for a code that cannot step.
  void StartTransition(LZW& lzw, int code, int divisor, const TransitionPace& pace,
                       platform::Clock& clock, const std::function<void()>& redrawWindow,
                       UpdateRectQueue& queue);
  // A fast-forward cancels the running transition, the zoom and the stamps.
  void CancelTransition();
  // One step of the running transition, zoom or stamps when due: true when one was drawn.
  bool TickTransition(LZW& lzw, platform::Clock& clock);
  // Arms the paced steps of code from tick count now, from the first step.
  void ArmTransition(int code, const TransitionTiming& timing, std::uint32_t now);
  // True once, for the first transition after snapshots were taken: a transition without new
  // snapshots would only replay the last one over the screen.
  bool TakeFreshSnapshots();
  // One paced step at tick count now; false when the step was not yet due.
  bool StepTransition(std::uint32_t now);
  // Draws the whole new screen and ends the transition.
  void CompleteTransition();
  // The screen rectangle the transition draws.
  Rect NewScreenRect() const;
  // The running steps, their snapshots, rule picture, zoom and stamps, as the steps leave them.
  const TransitionState& Transition() const { return transition_; }
  // Made elsewhere (a test's, a benchmark's): the screens before and after a change, a rule as
  // LoadMaskPicture takes it, step k drawn next, a tile stamped at, groups[g] of them at step g.
  void SetSnapshots(PicturePtr before, PicturePtr after);
  int SetRulePicture(PicturePtr rule);
  void SeekTransitionStep(int k) { transition_.stepIndex = k; }
  void StartStamps(PicturePtr tile, std::vector<std::pair<int, int>> at, std::vector<int> groups);
  // The threads that share the rows of large blits and transition steps; the ones given take the
  // place of those it had, which are handed back.
  std::unique_ptr<RowWorkers> SetRowWorkers(std::unique_ptr<RowWorkers> workers);
  const RowWorkers& Workers() const { return *rowWorkers; }
  // Copies the back buffer under the picture's rectangle into its colour plane, and back.
  void CaptureToPicture(CPicture& picture);
  void PutPictureBack(CPicture& picture);
  // The effects of the codes 1 to 15.
  void StepDissolve();
  void StepCrossFade();
  void StepBlinds();
  void StepPattern(int code);
  void StepCombRight();
  void StepCombLeft();
  void StepCombUp();
  void StepCombDown();
  void StepMosaic(int fadeTarget);

  // Rule transitions, the timed zoom and the stamps (rule_transitions.cpp,
  // zoom_stamp_effects.cpp). LoadMaskPicture takes 'n' entry k as the rule: 1 when it holds a
  // byte for every screen pixel, else 0.
  int LoadMaskPicture(LZW& lzw, int k);
  void StepSoftRule();
  void StepHardRule();
  // The zoom and stamp ticks step only once more than stepInterval ms have passed, and count the
  // next interval from the clock read after the step; false when not due (after 1 ms of sleep).
  bool TickZoomEffect(platform::Clock& clock);
  bool TickStampEffect(LZW& lzw, platform::Clock& clock);
  void StepZoomEffect();
  void StepStampEffect(LZW& lzw);
  // The timed zoom's points (held to the screen) and start at a magnification in thousandths
  // (none or less: 1); the stamps of tile picture n.
  void SetZoomFocus(int inX, int inY, int outX, int outY);
  void StartTimedZoom(std::int32_t perMille);
  void PrepareStamps(LZW& lzw, std::int32_t n, std::int32_t overlap);

  // The distortion transitions 16 to 24 (distortion_effects.cpp).
  void StepRipple();
  void StepZoomThrough();
  void StepColumnWave(bool tangent);
  void StepWaveFade();
  void StepQuadrantRotation();
  void StepPerspectiveTurn(bool page);
  void StepZoomIn();

  // Screen effects (screen_effects.cpp), paced by their own steps: StepScreenEffect draws a step
  // once more than the interval has passed since the last (1), else 0.
  void StartFlash();
  void StartShake();
  int StartColourFlash(int count, int durationMs, COLORREF colour);
  void StartZoomPulse(int count, int durationMs, int perMille);
  int StepScreenEffect(std::uint32_t now);
  bool ScreenEffectRunning() const { return effect_.running != 0; }
  // Switches a running effect off (a fast-forward): no offset is left on the presentation.
  void StopScreenEffect();
  void DrawScaledSnapshot();

  // The sprite showing exactly this picture (c_draw_number_displays.cpp): erased without a
  // redraw, or taken off with its area redrawn (the layer it was on, -1 when none went).
  void EraseSpriteShowing(const CPicture* picture);
  int RemoveSpriteShowing(const CPicture& picture);
  // Shows the display of shown's kind and position for its variable, holding value (variable -1,
  // or a gauge at 0, takes it off); Restore shows a loaded scene's displays from their values.
  void ShowNumberDisplay(LZW& lzw, UpdateRectQueue& queue, const NumberDisplay& shown,
                         std::int32_t value);
  void ResetNumberDisplays(UpdateRectQueue& queue);
  void RestoreNumberDisplays(LZW& lzw, UpdateRectQueue& queue,
                             const std::function<std::int32_t(std::int32_t)>& valueOf);

  // Clickable maps (c_draw_clickable_maps.cpp): drawn through their buttons' sets; a set in a
  // clip state starts its playback (raising setsStarted).
  void ShowClickableMap(GGClickableMap& map, LZW& lzw, int enabledOnly, int autoMode);
  // Stages the map to appear or disappear with the next transition.
  void StageClickableMapShow(GGClickableMap& map, LZW& lzw, int enabledOnly, int autoMode);
  void StageClickableMapHide(GGClickableMap& map, LZW& lzw, int transition);
  // Hovers button n (-1 none) in state; 1 when the buttons were redrawn, 0 when nothing changed.
  int SetHoverButton(GGClickableMap& map, LZW& lzw, int n, int state, int enabledOnly,
                     int autoMode);
  // Presses button n of a bar and freezes the bar; the button's value, -1 for n -1 or a number
  // that names no button.
  int PressBarButton(GGClickableMap& bar, LZW& lzw, int n);

  // Layers, the background (a colour, or a picture: its number, -1 none) and the grey layers.
  int LayerCount() const { return layerCount; }
  int TopLayer() const { return layerCount - 1; }  // the message window's and the choice list's
  COLORREF BackgroundColour() const { return backgroundColour; }
  void SetBackgroundColour(COLORREF colour) { backgroundColour = colour; }
  int BackgroundPictureNumber() const { return backgroundPictureNumber; }
  const CPicture* BackgroundPicture() const { return backgroundPicture.get(); }
  int GrayscaleLimit() const { return grayscaleLimit; }

  // The sets (the sentinel's at ScreenSetIndex()), the clips and the action sequence: 'a' entry
  // n loaded, cleared when it ends.
  const RendererAnimations& Animations() const { return animations_; }
  int ScreenSetIndex() const { return animations_.screenSetIndex; }
  void LoadTimeline(LZW& lzw, std::int32_t n);
  void ClearTimeline() { animations_.timeline.Clear(); }

  // The display list, the layers' picture sequences, the numbers and gauges bound to variables.
  const DisplayList& Sprites() const { return displayList; }
  const AnimationLayerMap& LayerAnimations() const { return animationLayerMap; }
  const NumberDisplayList& NumberDisplays() const { return numberDisplays; }
  // The engine's one random generator (frame programs, transitions, scripts).
  MTRandom& Random() { return random; }
  const BlendTables& Tables() const { return tables_; }

  // Where the shake moves the presented picture's source (0, 0 at rest).
  ShakeOffset Shake() const { return shake_; }

  const PresentationGeometry& Presentation() const { return presentation_; }
  void SetPresentation(const PresentationGeometry& g) { presentation_ = g; }

 private:
  int screenWidth = 0;
  int screenHeight = 0;
  std::uint8_t* pixels = nullptr;  // Bits(), none while a draw is withheld
  int backgroundPictureNumber = -1;
  PicturePtr backgroundPicture;
  int grayscaleLimit = -1;
  int grayscaleActive = 0;  // the layer being drawn is grey
  RendererAnimations animations_;
  DisplayList displayList;
  AnimationLayerMap animationLayerMap;
  NumberDisplayList numberDisplays;
  BlendTables tables_;
  Rect clipRect{};        // the area a partial redraw draws
  int partialRedraw = 0;  // the layer walk clips to clipRect
  TransitionClip transitionClip;
  std::unique_ptr<RowWorkers> rowWorkers = std::make_unique<RowWorkers>();
  TransitionState transition_;
  PresentationGeometry presentation_;
  ByteBuffer thumbnailBuffer{ByteBuffer::kStepCData};
  int layerCount = 0;
  COLORREF backgroundColour = 0xFFFFFF;
  MTRandom random;
  std::vector<int> hiddenLayers;
  int hiddenLayerFilter = 0;
  int keepErasedRect = 0;
  int displayChanged = 0;
  // Raised when the clickable maps start a set's playback.
  int setsStarted = 0;
  int transitionRunning = 0;
  int pictureAnimationsActive_ = 0;
  ScreenEffectState effect_;
  ShakeOffset shake_;
  // The set's change from oldPicture to newPicture in the kind setTransitionKind holds.
  void ChangeSetArea(LZW& lzw, const std::function<void()>& redrawWindow, AnimationSet& set,
                     int newPicture, int oldPicture, bool clipTarget, bool leftClip);
  // Ends the steps: no transition runs, and no blit geometry is left.
  void EndTransitionSteps();
  // Copies newScreen's pixels whose column phase (mod 8) is set in their row's mask (mod 8).
  void CopyPhaseMask(const std::uint8_t (&mask)[8]);
  TransitionArea Area() const;
  // Both snapshots cover the screen at (0, 0), as the effects that move pixels need.
  bool SnapshotsCoverScreen() const;
  // The distortions' end: the transition completes on the new screen, with no zoom left. At step
  // s the last step, or snapshots short of the screen, end it (true) before anything is drawn.
  void FinishDistortion();
  bool EndDistortionAt(int s);
  // Starts one of the effects: steps, interval and kind, its first step due at once.
  void StartScreenEffect(int kind, int steps, int interval);
  // The zoom pass of the timed zoom and the pulse: back-buffer pixel (j, r) takes source pixel
  // (t[j] + x0, t[r] + y0) where that is on the screen; t[i] kOffScreen stands for none.
  static constexpr int kOffScreen = -(1 << 30);
  void DrawScaled(const CPicture& source, std::span<const int> t, int x0, int y0);
  // Ends the effects of the timed zoom, the stamps and the distortions.
  void EndMovingEffect();
  // Ends a rule transition on the new screen and lets the rule picture go.
  void EndRuleTransition();
  // One rule step with factors[m] for rule value m (256 keeps, 0 copies, else blends), over
  // the lowest and highest rule value of every run of 32 pixels, found once per rule picture.
  void StepRule(const int (&factors)[256]);
  void IndexRuleRuns();
  RuleRunIndex ruleRuns_;
  // The entries walks visit: layers 0 to layerCount − 1, in order.
  DisplayList::iterator WalkBegin();
  DisplayList::iterator WalkEnd();
  DisplayList::const_iterator WalkBegin() const;
  DisplayList::const_iterator WalkEnd() const;
  // Entries as a walk that erases began; those erased meanwhile are skipped (Erased).
  using WalkEntry = DisplayWalkEntry;
  std::vector<WalkEntry> SnapshotWalk();
  bool Erased(const WalkEntry& entry) const;
  void EraseEntry(DisplayList::iterator it);
  // Visits the shown layers' entries as the walk began, skipping those erased on the way.
  void WalkShownEntries(const std::function<void(const WalkEntry&, int, SpriteRecord&)>& visit);
  // Fills clipRect, erases the walked sprites that match and draws the others clipped to it;
  // beforeErase runs on each match before it goes.
  int EraseAndRedrawClip(const std::function<bool(const SpriteRecord&)>& matches,
                         const std::function<void(const SpriteRecord&)>& beforeErase = {});
  int RemoveSpriteReleasing(const SpriteRecord& record, LZW* lzw);
  void ClearDisplayListReleasing(LZW* lzw);
  // Records of entries erased during the walks that run; empty when none runs.
  std::vector<const SpriteRecord*> erasedDuringWalks_;
  int walkDepth_ = 0;
  // The layer walk of the redraws, drawing clipped to clipRect when partialRedraw is set.
  void DrawLayers(bool clipped);
  void FinishLayerWalk();
  // The screen area a draw of the picture would write now, clipped as the walk draws it.
  Rect DrawnArea(const CPicture& picture, bool clipped) const;
  // True when the hidden-layer filter hides the layer.
  bool LayerFiltered(int layer) const;
  // The set tick's work on one playing set whose sprite is on layer.
  void TickSet(LZW& lzw, UpdateRectQueue& queue, int ms, const WindowView& window, int layer,
               AnimationSet& set, bool& windowMet);
  // Owners of the playing sets' sprites on the layer being ticked, reused from tick to tick.
  std::vector<int> tickOwners_;
  bool ClipArea(const CPicture& picture, const Rect& area);
  void BlendLevel(CPicture& picture, int level, int mode);
};

}  // namespace quill
