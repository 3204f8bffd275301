// What the tick, the step and the input reactions call to move the page on: auto-mode timing,
// the page advance of skip mode and the clicks, entering and leaving skip mode, and the text
// settings kept in the global save.
#include "script/main_executive.h"

namespace quill {

int MainExecutive::StepAutoMode(int elapsedMs) {
  CTextWin& w = textWin;
  if (!w.autoMode.Paces())
    return 0;
  w.autoMode.Count(elapsedMs);
  if (!sound.VoiceAwaited() && w.AutoWaitMs() < w.autoMode.Counted()) {
    textWin.StopWaitIcon(draw, lzw, updateRects);
    w.RestartAutoWait();
    return 1;
  }
  return 0;
}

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
  CTextWin& w = textWin;
  if (!w.WaitsForClick())
    return;
  if (fastForward.SkipMode() == 0 && w.skip == 0)
    textWin.StopWaitIcon(draw, lzw, updateRects);
  if (w.PageShown()) {
    CmdClearMessage();
    w.EndPageWait();
    return;
  }
  // A click wait inside a page (opcode 87) ends and the page goes on; without this nothing
  // could ever end it, since only a shown page is cleared.
  w.EndClickWait();
}

void MainExecutive::StartSkip() {
  if (fastForward.MayStartSkip(readMarks.CurrentLineRead())) {
    fastForward.StartSkipMode();
    textWin.skip = 1;
    textWin.StopWaitIcon(draw, lzw, updateRects);
  }
}

void MainExecutive::EndSkip() {
  fastForward.EndSkipMode();
  textWin.skip = 0;
  const auto icon = lzw.animationCache.find(lzw.systemKeys.Get("C:"));
  if (icon != lzw.animationCache.end())
    textWin.clickWaitIcon = icon->second;
}

void MainExecutive::ApplyTextSpeedMenuId(int id) {
  struct Speed {
    int id, speed, instant;
  };
  static constexpr Speed kSpeeds[] = {{32776, 50, 0}, {32777, 10, 0}, {32779, 0, 1}, {32781, 0, 0}};
  for (const Speed& s : kSpeeds) {
    if (s.id == id) {
      textWin.textSpeed = s.speed;
      textWin.savedTextSpeed = s.speed;
      textWin.instant = s.instant;
      return;
    }
  }
}

int MainExecutive::SetTextStyleValue(int value) {
  playerSettings.SetTextStyleValue(value);
  return 1;
}

void MainExecutive::ApplyGlobalSettings() {
  const PlayerSettings& s = playerSettings;
  if (s.TextSpeedMenuId() != 0)
    ApplyTextSpeedMenuId(s.TextSpeedMenuId());
  sound.SetVoiceEnabled(s.VoiceSwitch());
  sound.SetEffectsEnabled(s.EffectSwitch());
  sound.SetBgmEnabled(lzw, s.BgmSwitch());
  if (s.TextStyleSetting()[0] != 0)
    SetTextStyleValue(s.TextStyleSetting()[0]);
}

}  // namespace quill

namespace quill {

void MainExecutive::StepClickWait() {
  CTextWin& w = textWin;
  if (w.skip != 0)
    return;  // skip mode dismisses the page on a later step
  if (sound.PlayDeferredVoice(lzw))
    return;
  if (StepAutoMode(frameMs) == 1) {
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
    ReleaseBarHover(0);
}

void MainExecutive::FinishTyping() {
  CTextWin& w = textWin;
  // A music file's fade-out holds the script; the page types on at its own speed after it.
  if (!w.WaitsForClick() && !moviePlayer.Playing() && w.shown != 0 && !sound.MusicFileFading())
    w.textSpeed = 0;
}

}  // namespace quill
