#include "shell/quill_app.h"

namespace quill {

bool CQuillApp::RunPass() {
  platform::Window& window = platform_.window;
  const std::uint32_t now = platform_.clock.TickCount();
  engine_.SetFrameMs(static_cast<int>(now - lastTick_));
  lastTick_ = now;

  // A pass of an action sequence shows the whole buffer.
  const bool sequence = engine_.Mode() == ModeSequence;
  engine_.Tick(window, &loopMessage);
  if (sequence) {
    PresentWholeBuffer();
  } else {
    if (engine_.Mode() == ModePictureList)
      TickPictureListInput(loopMessage);
    PresentFrame();
  }

  bool dispatched = false;
  while (window.PeekMessage(loopMessage)) {
    if (loopMessage.message == platform::WM_QUIT)
      return false;
    window.DispatchMessage(loopMessage);
    dispatched = true;
  }
  // A message may have changed what is due; otherwise nothing happens before then.
  if (!dispatched)
    WaitUntilDue(now);
  return true;
}

void CQuillApp::WaitUntilDue(std::uint32_t passTick) {
  // The sequence and the picture-list screen step with elapsed time on every pass.
  const std::uint32_t due =
      engine_.Mode() == ModeSequence || engine_.Mode() == ModePictureList ? 1 : engine_.NextDueMs();
  if (due == 0)
    return;
  if (due == MainExecutive::kOnlyMessagesDue) {
    platform_.window.WaitMessage(due);
    return;
  }
  const std::uint32_t passed = platform_.clock.TickCount() - passTick;
  if (passed < due)
    platform_.window.WaitMessage(due - passed);
}

}  // namespace quill
