// The executive's reactions to the player's clicks, keys and wheel turns. The next tick carries
// their effects on.
#include "script/main_executive.h"

namespace quill {

bool MainExecutive::CallMenuScript(int script) {
  // The interrupted line runs again after the return.
  if (!EnterScript(script, ScriptLines().lineIndex - 1, false))
    return false;
  SuspendChoiceWindows();
  textWin.StopWaitIcon(draw, lzw, updateRects);
  textWin.EnterMenuScript();
  return true;
}

int MainExecutive::OnClickAdvance(int x, int y) {
  if (fastForward.ReadAll() == 1)
    return 0;
  if (const std::int32_t line = inputJumps.TakeClickTarget(); line != -1) {
    JumpToLine(line);
    return 0;
  }
  return ReactOnPage(x, y, false);
}

int MainExecutive::OnHomeKey() {
  if (fastForward.ReadAll() == 1)
    return 0;
  return ReactOnPage(-9999, -9999, true);
}

int MainExecutive::ReactOnPage(int x, int y, bool homeKey) {
  // While a transition runs a click or the Home key only ends skip mode.
  if (draw.TransitionRunning()) {
    EndSkip();
    return 0;
  }
  if (inputJumps.Waiting())
    JumpOnInput(platform::WM_LBUTTONUP, -1);
  if (setMove.MayBeFinished()) {
    setMove.FinishSetMove();
    EndSkip();
    return 0;
  }
  FinishTyping();
  moviePlayer.StopOnInput();
  CTextWin& w = textWin;
  if (w.shown != 0 && w.WaitsForClick()) {
    // The Home key stands for the bar's button 2; without that button it does nothing.
    if (w.windowKind == 2 && w.menuActive == 0) {
      const int i = homeKey ? kHomeBarButton : MapButtonAt(w.CurrentBar(), x, y, 0);
      if (i >= 0 && static_cast<std::size_t>(i) < w.CurrentBar().buttons.size())
        return ActOnBarButton(i, homeKey);
    }
    // While a bar button's menu script runs, Home advances its pages as a click does.
    if (homeKey && w.menuActive == 0)
      return 0;
    SkipPage();
    return 2;
  }
  EndSkip();
  SkipPage();
  return 0;
}

void MainExecutive::OnRightClick() {
  if (const std::int32_t line = inputJumps.TakeClickTarget(); line != -1) {
    JumpToLine(line);
    return;
  }
  sound.StopNoDuckingVoice();
  if (fastForward.ReadAll() == 1 || setMove.Active() || rightClickOff != 0 ||
      moviePlayer.Playing() || fastForward.Active()) {
    return;
  }
  if (inputJumps.Waiting()) {
    JumpOnInput(platform::WM_RBUTTONUP, -1);
    return;
  }
  FinishTyping();
  if (rightClickScript != -1 && rightClickScript != scriptNumber && !draw.TransitionRunning() &&
      fastForward.SkipMode() == 0) {
    CallMenuScript(rightClickScript);
  }
}

void MainExecutive::OnWheel(int delta) {
  if (fastForward.ReadAll() == 1 || fastForward.Active() || textWin.menuActive != 0)
    return;
  if (inputJumps.Waiting()) {
    JumpOnInput(platform::WM_MOUSEWHEEL, delta);
    return;
  }
  // Towards the player (bit 15 set), or -1 from the page keys.
  if (static_cast<std::int16_t>(static_cast<std::uint16_t>(delta)) < 0) {
    FinishTyping();
    AdvancePage();
    return;
  }
  if (wheelUpScript != -1 && wheelUpScript != scriptNumber && textWin.WaitsForClick()) {
    CallMenuScript(wheelUpScript);
  }
}

void MainExecutive::OnChoiceWheel(int down) {
  if (fastForward.ReadAll() == 1)
    return;
  if (mapOpen != 0 && !draw.TransitionRunning()) {
    OnMapWheel(down);
    return;
  }
  // A choice waits, so a turn towards the player has no page to advance; a turn away calls the
  // wheel-up script.
  if (down == 0)
    OnWheel(0);
}

}  // namespace quill
