// The background colour or picture, the hidden-layer filter and the grey layers (opcodes 39, 47,
// 48, 49, 105 and 106). The switches change how the display list is drawn; a transition code
// shows the change with that transition, 9999 leaves it for the next one.
#include <limits>

#include "script/main_executive.h"

namespace quill {

namespace {

constexpr std::int32_t kNoTransition = 9999;

}  // namespace

void MainExecutive::ShowLayerChange(std::int32_t transition, int applySetChanges) {
  if (transition == kNoTransition)
    return;
  // The switch itself is the change: marked, the transition takes its snapshots from the
  // screen as it stands and as it is drawn now, not the ones an earlier transition left.
  draw.displayChanged = 1;
  StartScreenTransition(transition, applySetChanges);
}

void MainExecutive::CmdBackground() {
  ReadNumberArg("");
  const std::int32_t n = operands.numberArgs[0];
  if (n >= 0) {
    draw.backgroundColour = static_cast<COLORREF>(n);
    if (draw.backgroundPictureNumber != -1) {
      lzw.ReleasePicture(draw.backgroundPictureNumber);
      draw.backgroundPicture = nullptr;
      draw.backgroundPictureNumber = -1;
    }
    return;
  }
  // The lowest number has no picture number to stand for.
  if (n == std::numeric_limits<std::int32_t>::min())
    return;
  const std::int32_t picture = -n;
  if (draw.backgroundPictureNumber != -1 && draw.backgroundPictureNumber != picture) {
    lzw.ReleasePicture(draw.backgroundPictureNumber);
    draw.backgroundPicture = nullptr;
  }
  draw.backgroundPictureNumber = picture;
  lzw.LoadPicture(picture, 0, 0);
  PicturePtr held = lzw.GetCachedPicture(picture);
  // A number that names no picture holds none.
  draw.backgroundPicture = held != nullptr && held->number != -1 ? held : nullptr;
}

void MainExecutive::CmdLayerFilterOn() {
  ReadNumberArg("");
  draw.hiddenLayerFilter = 1;
  ShowLayerChange(operands.numberArgs[0], 0);
}

void MainExecutive::ClearLayerFilter() {
  draw.hiddenLayerFilter = 0;
  // Sequences on the layers that were hidden step again; the tick stops stepping when it
  // finds none on a visible layer.
  if (!draw.animationLayerMap.empty())
    pictureAnimationsActive = 1;
}

void MainExecutive::CmdLayerFilterOff() {
  ReadNumberArg("");
  ClearLayerFilter();
  ShowLayerChange(operands.numberArgs[0], 0);
}

void MainExecutive::CmdShowAllLayers() {
  ClearLayerFilter();
}

void MainExecutive::CmdGrayscaleBelow() {
  ReadNumberArg("");
  ReadNumberArg("");
  draw.grayscaleLimit = operands.numberArgs[0];
  if (operands.numberArgs[1] == kNoTransition)
    draw.displayChanged = 1;
  ShowLayerChange(operands.numberArgs[1], 1);
}

void MainExecutive::CmdGrayscaleOff() {
  ReadNumberArg("");
  draw.grayscaleLimit = -1;
  if (operands.numberArgs[0] == kNoTransition)
    draw.displayChanged = 1;
  ShowLayerChange(operands.numberArgs[0], 1);
}

}  // namespace quill
