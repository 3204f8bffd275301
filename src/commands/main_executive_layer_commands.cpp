// The background colour or picture, the hidden-layer filter and the grey layers (opcodes 39, 47,
// 48, 49, 105 and 106). The switches change how the display list is drawn; a transition code
// shows the change with that transition, 9999 leaves it for the next one.
#include "script/main_executive.h"

namespace quill {

namespace {

constexpr std::int32_t kNoTransition = 9999;

// Shows a layer switch with its transition; 9999 leaves it for the next transition.
void ShowLayerChange(MainExecutive& e, std::int32_t transition, int applySetChanges) {
  if (transition == kNoTransition)
    return;
  // The switch itself is the change: marked, the transition takes its snapshots from the
  // screen as it stands and as it is drawn now, not the ones an earlier transition left.
  e.draw.MarkDisplayChanged();
  e.transitions.StartScreenTransition(transition, applySetChanges);
}

}  // namespace

void MainExecutive::CmdBackground() {
  cursor.ReadNumberArg("");
  draw.SetBackground(lzw, operands.numberArgs[0]);
}

void MainExecutive::CmdLayerFilterOn() {
  cursor.ReadNumberArg("");
  draw.SetLayerFilter(1);
  ShowLayerChange(*this, operands.numberArgs[0], 0);
}

void MainExecutive::CmdLayerFilterOff() {
  cursor.ReadNumberArg("");
  draw.SetLayerFilter(0);
  ShowLayerChange(*this, operands.numberArgs[0], 0);
}

void MainExecutive::CmdShowAllLayers() {
  draw.SetLayerFilter(0);
}

void MainExecutive::CmdGrayscaleBelow() {
  cursor.ReadNumberArg("");
  cursor.ReadNumberArg("");
  draw.SetGrayscaleLimit(operands.numberArgs[0]);
  if (operands.numberArgs[1] == kNoTransition)
    draw.MarkDisplayChanged();
  ShowLayerChange(*this, operands.numberArgs[1], 1);
}

void MainExecutive::CmdGrayscaleOff() {
  cursor.ReadNumberArg("");
  draw.SetGrayscaleLimit(-1);
  if (operands.numberArgs[0] == kNoTransition)
    draw.MarkDisplayChanged();
  ShowLayerChange(*this, operands.numberArgs[0], 1);
}

}  // namespace quill
