/*
 * Joins the engine's parts, starts them up and drives them from the game loop. The constructor
 * wires the parts to each other by references and callbacks, Initialize opens the archives and
 * prepares each part in order, and Tick then advances the game one step at a time. Within a tick,
 * whatever holds the game returns early, so the script runs only when nothing holds it. A
 * ScriptException during start-up closes the window, while one from a tick's step stops the engine
 * and leaves the window open. The fade timer works beside the ticks and does not depend on them.
 */
#include "script/main_executive.h"

#include <cstdio>

#include "resources/engine_strings.h"
#include "text/bar_buttons.h"

namespace quill {
namespace {

constexpr unsigned kFadeTimerId = 1;
constexpr unsigned kFadeTimerMs = 100;

// The message window as the transitions draw it over their snapshots.
ScreenTransitions::Window TransitionWindow(MainExecutive& e) {
  // The callbacks keep a reference to the executive and reach its members when called, so they
  // must not be used after it is gone.
  return {[&e] { e.textScreen.RedrawPage(); },
          [&e] {
            if (e.textWin.Shown() || e.textWin.LayoutRemembered())
              e.textWin.Redraw(e.draw);
          },
          [&e] { return e.textWin.Skipping(); }, [&e] { return e.textWin.Transparency(); }};
}

// The message window as the set steps meet it, draw over it and stop its wait icon.
SetCommands::Window SetsWindow(MainExecutive& e) {
  return {[&e] { return e.textWin.ForSetTick(); }, [&e] { e.textScreen.RedrawOverChange(); },
          [&e] { e.textWin.StopWaitIcon(e.draw, e.lzw, e.updateRects); }};
}

}  // namespace

// Members are built in the order the class declares them, not in the order of this list. Passing a
// reference to a later member is fine, but a member whose method is called here, such as
// savedGames for DataVersion(), must be declared before the one that uses it.
MainExecutive::MainExecutive(platform::Platform& platform)
    : startup(platform.folders.ExeFolder()),
      lzw(platform.images, platform.messageBox),
      cursor(lzw.ScriptLines(), variables, lzw.SeenFlagVariables(),
             {[this](std::int32_t n) { return lzw.LoadScript(n) != 0; },
              [this] { return textWin.TextPosition(); },
              [this](std::int32_t position) { textWin.SetTextPosition(position); }}),
      textWin(platform.fonts, platform.messageBox),
      wait(platform.clock.TickCount()),
      transitions(draw, lzw, platform.clock, updateRects, fastForward, TransitionWindow(*this)),
      setCommands({draw, lzw, updateRects, transitions, fastForward}, SetsWindow(*this)),
      menuScripts({textWin, draw, lzw, updateRects, parkedChoiceWindows, fastForward,
                   setCommands.Playing()},
                  [this](int script) {
                    // The interrupted line runs again after the return.
                    return EnterMenuScript(script, cursor.LineIndex() - 1);
                  }),
      savedGames(
          {SaveFolderState{startup.SaveFolder(), startup.SaveFolderUnmade()}, *this, draw, textWin,
           sound, lzw, choiceList, variables, clickableMaps.Maps(), updateRects, globalSave},
          [this] {
            BarButtons(textWin, draw, lzw, updateRects).PutBack(setCommands.Playing(), frameMs);
          },
          platform, caption.Text()),
      globalSave({SaveFolderState{startup.SaveFolder(), startup.SaveFolderUnmade()},
                  savedGames.DataVersion(), playerSettings, fastForward,
                  transitions.Settings().offWhileSkipping, transitions.Settings().off, readMarks,
                  variables, lzw, sound, moviePlayer, textWin},
                 platform, caption.Text()),
      sound(platform.sound, platform.clock),
      platform_(platform) {
  sound.MusicFile().UseServices(platform.media, platform.messageBox, platform.codec);
  moviePlayer.UseServices(platform.media, platform.messageBox, platform.codec);
}

// Start-up can fail before the timer is set, so timerStarted_ decides whether there is one to
// kill. Once it is set, the window must outlive this object.
MainExecutive::~MainExecutive() {
  if (timerStarted_ && window != nullptr)
    window->KillTimer(kFadeTimerId);
  sound.ShutDown();
}

// Call it from another mode only: a second call would store ModeSystem in savedMode and lose the
// mode to return to.
void MainExecutive::EnterSystemMode() {
  savedMode = mode;
  mode = ModeSystem;
}

void MainExecutive::Initialize(platform::Window& w) {
  // Stored before anything can throw, because the error path posts the close message to this
  // window.
  window = &w;
  try {
    InitializeParts();
  } catch (const ScriptException& e) {
    OnInitError(e);
  }
}

// The order matters: the archives are opened first because the caption, screen size, file names
// and channel count below are taken from lzw.
void MainExecutive::InitializeParts() {
  startup.BeginParts();
  mode = ModeNormal;
  choiceList.Close();
  clickableMaps.Reset();
  cursor.Restart();

  lzw.OpenArchivesAndStartScript(startup.ExeFolder());
  caption.Set(lzw.System().windowCaption);
  textWin.SetBoxCaption(caption.Text());
  savedGames.SetDataVersion(lzw.System().systemKeys.Get("VR:"));
  textWin.SetFullScreenTextLayout(lzw.System().systemKeys.Get("GM:"));
  draw.BuildAnimationSets(lzw);

  lzw.ReadBgmFileNames();
  lzw.ReadMovieFileNames();
  std::vector<std::int32_t> hiddenLayers;
  lzw.ReadIntTable(hiddenLayers);
  draw.SetHiddenLayers(std::move(hiddenLayers));
  sound.MusicFile().BuildBgmPaths(startup.ExeFolder(), lzw.System().bgmFileNames, platform_.codec);
  moviePlayer.BuildPaths(startup.ExeFolder(), lzw.System().movieFileNames, platform_.codec);

  sound.CreateDevice();
  sound.CreateChannels(static_cast<int>(lzw.Entries('u').size()));
  window->SetTimer(kFadeTimerId, kFadeTimerMs);
  timerStarted_ = true;

  draw.CreateBackBuffer(lzw.System().screenWidth, lzw.System().screenHeight,
                        lzw.System().systemKeys.Get("L:"));
  savedGames.ReadSlotListRecord(lzw.System().emptySlotLabel);
  clickableMaps.LoadClickableMaps(lzw);

  // The run-time fields start from rest.
  frameMs = 0;
  wait.Reset();
  setCommands.Moves().Reset();
  inputJumps.EndWait();
  setCommands.Sequence().Reset();
  parkedChoiceWindows.Forget();
  clickableMaps.ForgetParkedMap();
  menuScripts.ForgetSnapshot();
  playerSettings.SetTextStyleSetting(std::array{0, 0, 0});
  textWin.EnumerateFonts();
  textWin.TakeSystemColours(lzw);
  // The phase changes here, so an error thrown above is reported with phase 1 and one from the
  // steps below with phase 4.
  startup.PartsBuilt();

  textWin.InitWindow(lzw, draw.Animations().sets);
  // A game whose text cannot be drawn cannot be played; the window has told why.
  if (!textWin.HasFonts()) {
    // Also takes back the initialised state that PartsBuilt has just set; the return keeps the
    // script state from being set up.
    EndFailedStartUp();
    return;
  }
  InitializeScriptState();
}

void MainExecutive::OnInitError(const ScriptException& e) {
  char captionText[64];
  std::snprintf(captionText, sizeof captionText, resources::kInitErrorCaptionFormat,
                startup.Phase());
  platform_.messageBox.Show(e.What(), captionText, platform::MB_ICONERROR);
  EndFailedStartUp();
}

// The close is only posted, so ticks may still come before it is handled; with running at 0 they
// do no game work.
void MainExecutive::EndFailedStartUp() {
  startup.Fail();
  if (window != nullptr)
    window->PostMessage({platform::WM_CLOSE, 0, 0});
}

// Unlike a failed start-up this posts no close and leaves the initialised state as it is.
void MainExecutive::OnTickError(const ScriptException& e) {
  platform_.messageBox.Show(e.What(), resources::kErrorCaption, platform::MB_ICONERROR);
  startup.Stop();
}

void MainExecutive::Tick(platform::Window& w, platform::Message* loopMessage) {
  window = &w;
  loopMessage_ = loopMessage;
  // The sequence has the tick to itself: the return below skips the read marks and the script
  // until StepSequence reports the end and the mode goes back to normal.
  if (mode == ModeSequence) {
    // A pass of the action sequence: a press is taken even by a stopped engine, and only the
    // sequence and the music file's loop run, failing like any other step of the tick.
    const bool skip = setCommands.Sequence().TakeClickSkip();
    if (startup.Running() == 0)
      return;
    try {
      sound.LoopMusicFile();
      if (setCommands.StepSequence(frameMs, skip))
        mode = ModeNormal;
    } catch (const ScriptException& e) {
      OnTickError(e);
    }
    return;
  }
  // Stands before the running check so that read marks that are due are still written after a
  // script error has stopped the engine.
  globalSave.WriteReadMarksWhenDue();
  if (startup.Running() == 0) {
    // A stopped engine has nothing to do until the window closes; do not spin.
    platform_.clock.Sleep(1);
    return;
  }
  try {
    TickHeld();
  } catch (const ScriptException& e) {
    OnTickError(e);
  }
}

// The order of the checks is the order of precedence. Sets and sound advance first, on every tick
// that gets past the restore; after that the first thing that holds the game ends the tick.
void MainExecutive::TickHeld() {
  // These states wait for the player or for time to pass, so a short sleep keeps the loop from
  // using a whole processor core.
  if (textWin.WaitsForClick() || clickableMaps.MapOpen() != 0 || wait.Active() ||
      inputJumps.Waiting())
    platform_.clock.Sleep(1);
  // The choice windows a menu script parked come back on the tick after its return, before
  // anything else moves.
  if (parkedChoiceWindows.RestorePending()) {
    menuScripts.ForgetSnapshot();
    // Without a value from Restore the current mode stays.
    if (const std::optional<ExecutiveMode> m = choiceParking.Restore())
      mode = *m;
    // Cleared so that the restore happens once; left pending, it would end every later tick here.
    parkedChoiceWindows.CancelRestore();
    return;
  }
  pictureList.WriteBackValues(
      [this](std::int32_t v, std::int32_t value) { SetVariable(v, value); });
  setCommands.TickSets(frameMs, choiceList.IsOpen());
  if (sound.Tick() && textWin.LineCount() != 0)
    textWin.BeginClickWait();
  if (sound.StepMusicFileFade(frameMs) || moviePlayer.Holds())
    return;
  // A set move comes before the wait, and the wait's time does not count down meanwhile: the two
  // run one after the other, not together.
  if (setCommands.Moves().Active()) {
    setCommands.Moves().StepSetMove(frameMs);
    return;
  }
  if (wait.Active()) {
    wait.Tick(frameMs);
    return;
  }
  if (draw.ScreenEffectRunning()) {
    transitions.TickScreenEffect();
    return;
  }
  if (draw.TransitionRunning()) {
    transitions.TickTransition();
    return;
  }
  if (sound.NoDuckingVoiceHolds())
    return;
  TickScript();
}

// Does not look at the running state, so fades, music and movies are still served after a script
// error has stopped the engine.
void MainExecutive::OnTimer() {
  sound.TickFades();
  // The timer goes on while a dialog or message box holds the game loop.
  sound.MusicFile().Pump();
  moviePlayer.Pump();
}

}  // namespace quill
