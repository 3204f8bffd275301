// The reactions to the player's clicks, keys and wheel turns on the page.
#include "shell/input_reactions.h"

namespace quill {
namespace {

// The page's typing finishes at once (the rest is output on the next steps). A movie or a music
// file's fade-out holds the script; the page types on at its own speed after it.
void FinishTyping(MainExecutive& e) {
  e.textWin.FinishTyping(e.moviePlayer.Playing() || e.sound.MusicFileFading());
}

}  // namespace

int InputReactions::OnClickAdvance(int x, int y) {
  if (e_.fastForward.ReadAll() == 1)
    return 0;
  if (const std::int32_t line = e_.inputJumps.TakeClickTarget(); line != -1) {
    e_.cursor.JumpToLine(line);
    return 0;
  }
  return ReactOnPage(x, y, false);
}

int InputReactions::OnHomeKey() {
  if (e_.fastForward.ReadAll() == 1)
    return 0;
  return ReactOnPage(-9999, -9999, true);
}

int InputReactions::ReactOnPage(int x, int y, bool homeKey) {
  // While a transition runs a click or the Home key only ends skip mode.
  if (e_.draw.TransitionRunning()) {
    e_.pageFlow.EndSkip();
    return 0;
  }
  if (e_.inputJumps.Waiting())
    e_.cursor.JumpToLine(e_.inputJumps.TakeInput(platform::WM_LBUTTONUP, -1));
  if (e_.setCommands.Moves().MayBeFinished()) {
    e_.setCommands.Moves().FinishSetMove();
    e_.pageFlow.EndSkip();
    return 0;
  }
  FinishTyping(e_);
  e_.moviePlayer.StopOnInput();
  CTextWin& w = e_.textWin;
  if (w.Shown() && w.WaitsForClick()) {
    // The Home key stands for the bar's button 2; without that button it does nothing.
    if (w.IsButtonBar() && !w.MenuActive()) {
      BarButtons bar = Bar();
      const int i = homeKey ? BarButtons::kHomeButton : bar.ButtonAt(x, y);
      if (bar.Button(i) != nullptr)
        return ActOnBarButton(i, homeKey);
    }
    // While a bar button's menu script runs, Home advances its pages as a click does.
    if (homeKey && !w.MenuActive())
      return 0;
    e_.pageFlow.SkipPage(e_.Mode());
    return 2;
  }
  e_.pageFlow.EndSkip();
  e_.pageFlow.SkipPage(e_.Mode());
  return 0;
}

void InputReactions::OnRightClick() {
  if (const std::int32_t line = e_.inputJumps.TakeClickTarget(); line != -1) {
    e_.cursor.JumpToLine(line);
    return;
  }
  e_.sound.StopNoDuckingVoice();
  if (e_.fastForward.ReadAll() == 1 || e_.setCommands.Moves().Active() ||
      e_.menuScripts.RightClickOff() != 0 || e_.moviePlayer.Playing() || e_.fastForward.Active()) {
    return;
  }
  if (e_.inputJumps.Waiting()) {
    e_.cursor.JumpToLine(e_.inputJumps.TakeInput(platform::WM_RBUTTONUP, -1));
    return;
  }
  FinishTyping(e_);
  const int script = e_.menuScripts.RightClickScript();
  if (script != -1 && script != e_.cursor.ScriptNumber() && !e_.draw.TransitionRunning() &&
      e_.fastForward.SkipMode() == 0) {
    e_.menuScripts.Call(script);
  }
}

void InputReactions::OnWheel(int delta) {
  if (e_.fastForward.ReadAll() == 1 || e_.fastForward.Active() || e_.textWin.MenuActive())
    return;
  if (e_.inputJumps.Waiting()) {
    e_.cursor.JumpToLine(e_.inputJumps.TakeInput(platform::WM_MOUSEWHEEL, delta));
    return;
  }
  // Towards the player (bit 15 set), or -1 from the page keys.
  if (static_cast<std::int16_t>(static_cast<std::uint16_t>(delta)) < 0) {
    FinishTyping(e_);
    e_.pageFlow.AdvancePage();
    return;
  }
  const int script = e_.menuScripts.WheelUpScript();
  if (script != -1 && script != e_.cursor.ScriptNumber() && e_.textWin.WaitsForClick())
    e_.menuScripts.Call(script);
}

void InputReactions::OnChoiceWheel(int down) {
  if (e_.fastForward.ReadAll() == 1)
    return;
  if (e_.clickableMaps.MapOpen() != 0 && !e_.draw.TransitionRunning()) {
    TakeMapValue(e_.clickableMaps.WheelValue(down), false);
    return;
  }
  // A choice waits, so a turn towards the player has no page to advance; a turn away calls the
  // wheel-up script.
  if (down == 0)
    OnWheel(0);
}

}  // namespace quill
