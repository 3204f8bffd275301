// What the tick, the step and the input reactions call to move the page on: auto-mode timing,
// the page advance of skip mode and the clicks, entering and leaving skip mode.
#include "script/main_executive.h"
#include "text/bar_buttons.h"

namespace quill {

void MainExecutive::SkipPage() {
  if (setMove.MayBeFinished()) {
    setMove.FinishSetMove();
    return;
  }
  CTextWin& w = textWin;
  w.autoMode.RestartCount();
  if (mode != ModeNormal)
    return;
  sound.StopVoiceOnAdvance();
  moviePlayer.StopOnInput();
  AdvancePage();
}

void MainExecutive::AdvancePage() {
  // A voice left for a cleared page goes with it.
  if (textWin.AdvancePage(draw, lzw, updateRects, playerSettings.TextStyleSetting(),
                          fastForward.SkipMode() != 0, fastForward.Active()))
    sound.DropDeferredVoice();
}

void MainExecutive::StartSkip() {
  if (fastForward.MayStartSkip(readMarks.CurrentLineRead())) {
    fastForward.StartSkipMode();
    textWin.SetSkip(1);
    textWin.StopWaitIcon(draw, lzw, updateRects);
  }
}

void MainExecutive::EndSkip() {
  fastForward.EndSkipMode();
  textWin.SetSkip(0);
  textWin.TakeCachedWaitIcon(lzw);
}

}  // namespace quill

namespace quill {

void MainExecutive::StepClickWait() {
  CTextWin& w = textWin;
  if (w.Skipping())
    return;  // skip mode dismisses the page on a later step
  if (sound.PlayDeferredVoice(lzw))
    return;
  if (w.AutoModeAdvances(frameMs, sound.VoiceAwaited())) {
    textWin.StopWaitIcon(draw, lzw, updateRects);
    if (mode == ModeChoice)
      return;
    const bool wasShown = w.PageShown();
    w.EndClickWait();
    if (wasShown)
      CmdClearMessage();
    return;
  }
  // The icon keeps still while the page's voice plays.
  if (!sound.VoiceAwaited())
    textWin.StepWaitIcon(draw, lzw, frameMs, updateRects);
  if (w.BarWantsHoverRefresh())
    BarButtons(w, draw, lzw, updateRects).Release(0);
}

}  // namespace quill
