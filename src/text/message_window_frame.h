// The message window's frame: whether it is shown, its kind, rectangle and graphics, the button
// bars of a bar window, and whether the system data configured it. The window's own rules set
// it; the commands mark it shown or hidden, its drawing following.
#pragma once

#include <memory>

#include "graphics/gg_clickable_map.h"
#include "platform/geometry.h"

namespace quill {

class AnimationSet;
class CPicture;

class MessageWindowFrame {
 public:
  bool Shown() const { return shown != 0; }
  void MarkShown() { shown = 1; }
  void MarkHidden() { shown = 0; }
  // -1 none, 0 a picture, 1 a set's picture, 2 the button bars; a pressed bar makes it 2.
  int WindowKind() const { return windowKind; }
  bool IsButtonBar() const { return windowKind == 2; }
  void MarkButtonBarWindow() { windowKind = 2; }
  const platform::Rect& WindowRect() const { return windowRect; }
  const CPicture* WindowPicture() const { return windowPicture.get(); }
  const AnimationSet* WindowSet() const { return windowSet; }
  // The bar of a layout: the first for the window layout, the second for full screen.
  const GGClickableMap& Bar(int layout) const { return bars[layout == 1 ? 1 : 0]; }
  // Configured once from the system data; the next showing after a reset configures it again.
  bool Configured() const { return initialised == 1; }
  void ConfigureAgain() { initialised = 0; }

 protected:
  int shown = 0;
  int windowKind = -1;
  platform::Rect windowRect{};
  // The window picture of kinds 0 and 1, shared with the picture cache.
  std::shared_ptr<CPicture> windowPicture;
  // The set whose picture is the window (kind 1); owned by the renderer.
  AnimationSet* windowSet = nullptr;
  GGClickableMap bars[2];
  int initialised = 0;
};

}  // namespace quill
