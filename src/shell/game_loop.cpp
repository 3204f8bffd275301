#include "shell/quill_app.h"

namespace quill {

bool CQuillApp::RunPass() {
  platform::Window& window = platform_.window;
  const std::uint32_t now = platform_.clock.TickCount();
  engine_.frameMs = static_cast<int>(now - lastTick_);
  lastTick_ = now;

  if (engine_.mode == ModeSequence) {
    const int skip = engine_.sequenceClickSkip == 1 && sequenceClickLatched_ ? 1 : 0;
    sequenceClickLatched_ = false;
    engine_.TickActionSequence(window, skip);
    PresentWholeBuffer();
  } else {
    engine_.Tick(window, &loopMessage);
    if (engine_.mode == ModePictureList)
      TickPictureListInput(loopMessage);
    PresentFrame();
  }

  while (window.PeekMessage(loopMessage)) {
    if (loopMessage.message == platform::WM_QUIT)
      return false;
    window.DispatchMessage(loopMessage);
  }
  return true;
}

}  // namespace quill
