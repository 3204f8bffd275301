// The sound commands of the script: voices, effects, the background voice and the streamed
// music.
#include <algorithm>

#include "script/main_executive.h"

namespace quill {

void MainExecutive::CmdVoice() {
  cursor.ReadNumberArg("Voice");
  cursor.ReadNumberArg("Voice");
  const std::int32_t n = operands.numberArgs[0];
  const std::int32_t character = operands.numberArgs[1];
  textWin.SetPageVoice(n);
  if (fastForward.Active() || n == -1)
    return;
  sound.RequestVoice(lzw, n, character, textWin.Skipping(), textWin.TypesAtOnce());
}

void MainExecutive::CmdVoiceNoDucking() {
  cursor.ReadNumberArg("VoiceNoDucking");
  const std::int32_t n = operands.numberArgs[0];
  textWin.SetPageVoice(n);
  if (n != -1)
    sound.RequestVoiceNoDucking(lzw, n, textWin.Skipping());
}

void MainExecutive::CmdStopVoice() {
  sound.StopVoiceAndRestoreMusic();
}

void MainExecutive::CmdStopSe() {
  sound.ReleaseSe();
}

void MainExecutive::CmdPlaySe() {
  // The operand is not read while fast-forwarding: the line is dropped anyway.
  if (fastForward.Active())
    return;
  cursor.ReadNumberArg("PlaySe");
  const std::int32_t n = operands.numberArgs[0];
  if (n != -1)
    sound.RequestEffect(lzw, n);
}

void MainExecutive::CmdBgVoice() {
  cursor.ReadNumberArg("BgVoice");
  sound.RequestBgVoice(lzw, operands.numberArgs[0]);
}

void MainExecutive::CmdReplayBacklogVoice() {
  const std::int32_t v = textWin.History().VoiceAtScroll();
  if (v == -1 || !sound.ReplayVoice(lzw, v, textWin.Skipping()))
    return;
  if (textWin.FillEmptyPageFromBacklog())
    textScreen.RedrawPage();
}

// Streamed music.

namespace {

// Every negative duration but -1 would give a fade that never ends: all of them mean at once.
std::int32_t FadeMs(std::int32_t ms) {
  return ms < 0 ? -1 : ms;
}

}  // namespace

void MainExecutive::CmdBgmCrossFade() {
  cursor.ReadNumberArg("BgmCrossFade");
  cursor.ReadNumberArg("BgmCrossFade");
  sound.CrossFadeTo(lzw, operands.numberArgs[0], FadeMs(operands.numberArgs[1]),
                    textWin.Skipping());
}

void MainExecutive::CmdBgmFadeOut() {
  cursor.ReadNumberArg("BgmFadeOut");
  sound.FadeOutCurrent(std::max<std::int32_t>(operands.numberArgs[0], 0), textWin.Skipping());
}

void MainExecutive::CmdBgmSwitch() {
  cursor.ReadNumberArg("BgmSwitch");
  sound.PlayOnceThenHandOver(lzw, operands.numberArgs[0]);
}

void MainExecutive::CmdWaitSoundFades() {
  // A second thread that ends at once: every fade moves on one period per 10 ms it takes.
  sound.TickFadesWhileRunning([] { return 1; });
}

}  // namespace quill
