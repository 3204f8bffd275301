// Set effects on the engine's side, the two small commands of the sets (a plain picture put on
// a layer without being drawn, a set's state read into a variable), and the frame sprites of a
// picture sequence taken off after a saved game is put back.
#include "script/main_executive.h"

namespace quill {

namespace {

constexpr std::int32_t kEffectOff = 115;
constexpr std::int32_t kStateOffScreen = 9999;

}  // namespace

void MainExecutive::SetSetEffect(std::int32_t s) {
  AnimationSet& set = SetOperand(s);
  ReadNumberArg("");
  const std::int32_t code = operands.numberArgs.back();
  if (code == kEffectOff) {
    PutSetBackFromEffect(set);
    set.ClearEffect();
    return;
  }
  ReadNumberArg("");
  ReadNumberArg("");
  const std::size_t n = operands.numberArgs.size();
  // Another motion starts from the set's place, not from where the last one left it.
  if (set.effectCode != code) {
    PutSetBackFromEffect(set);
    set.effectPhase = 0;
    set.effectElapsed = 0;
  }
  set.effectCode = code;
  set.effectAmplitude = operands.numberArgs[n - 2];
  set.effectInterval = operands.numberArgs[n - 1];
  setEffectsActive = 1;
}

void MainExecutive::PutSetBackFromEffect(AnimationSet& set) {
  if (set.effectCode == -1 || set.placement == -1)
    return;
  const auto [x, y] = set.PlacementPosition(set.placement);
  for (auto& [layer, r] : draw.displayList) {
    if (r.owner != set.number || !r.picture || (r.x == x && r.y == y))
      continue;
    const Rect before{r.x, r.y, r.x + r.picture->width, r.y + r.picture->height};
    r.x = x;
    r.y = y;
    const Rect area = CDraw::IntersectRects(
        platform::UnionRect(before, {x, y, x + r.picture->width, y + r.picture->height}),
        {0, 0, draw.screenWidth, draw.screenHeight});
    draw.RedrawRect(area);
    updateRects.Push(area);
    return;
  }
}

void MainExecutive::TickSetEffects() {
  // Effects hold still while the screen changes, a choice list is open or text is skipped.
  if (setEffectsActive == 0 || draw.TransitionRunning() || draw.displayChanged != 0 ||
      choiceList.IsOpen() || draw.ScreenEffectRunning() || fastForward.SkipToUnread() != 0)
    return;
  bool windowMet = false;
  setEffectsActive = draw.TickSetEffects(updateRects, frameMs,
                                         {textWin.windowRect, textWin.transparency}, windowMet);
  if (windowMet)
    RedrawMessageWindow();
}

void MainExecutive::CmdShowPicture() {
  for (int i = 0; i < 4; ++i)
    ReadNumberArg("");
  const auto& a = operands.numberArgs;
  // Put on its layer but not drawn: redraws pass over sprites that are not shown.
  draw.AddSprite(lzw, a[0], a[1], a[2], a[3], kNoOwner, 0, kStageSettled, -1);
}

void MainExecutive::CmdGetSetState() {
  ReadNumberArg("");
  ReadNumberArg("");
  const std::int32_t s = operands.numberArgs[0];
  const std::int32_t variable = operands.numberArgs[1];
  if (s == -1)
    return;
  if (s >= draw.screenSetIndex)
    ThrowOperandError("");
  const AnimationSet& set = SetOperand(s);
  SetVariable(variable, set.shownFlag == 1 ? set.state : kStateOffScreen);
}

}  // namespace quill
