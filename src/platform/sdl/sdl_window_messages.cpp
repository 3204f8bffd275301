// The window's message loop: the queue filled from SDL's events, waits bounded by the next
// timer and the frame interval, and the end of the session heard from a termination signal.
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "platform/sdl/sdl_window_pacing.h"

namespace quill::platform {

void SdlWindow::SendMessage(const Message& m) {
  if (handler_)
    handler_(m);
}

void SdlWindow::DispatchMessage(const Message& m) {
  SendMessage(m);
  // The default processing of Alt+F4 is the system close, which is sent.
  if (m.message == WM_SYSKEYDOWN && m.wParam == VK_F1 + 3 && (m.lParam & (LParam{1} << 30)) == 0)
    SendMessage(Message{WM_CLOSE, 0, 0});
}

bool SdlWindow::PeekMessage(Message& out) {
  Pump();
  if (queue_.Peek(out))
    return true;
  // The queue is drained: show what this pass changed (a menu pick may post a command).
  RenderIfNeeded();
  return queue_.Peek(out);
}

void SdlWindow::WaitMessage(std::uint32_t ms) {
  const std::uint32_t start = clock_.TickCount();
  while (window_) {
    Pump();
    if (queue_.HasQueued() || queue_.HasPaint())
      return;
    const std::optional<std::uint32_t> timer = queue_.TimeToNextTimer();
    const std::uint32_t passed = clock_.TickCount() - start;
    if (timer == 0u || passed >= ms)
      return;
    std::uint32_t wait = ms - passed;
    if (timer)
      wait = std::min(wait, *timer);
    if (FramePending()) {
      // A frame held back by the frame interval: the next drain draws it once that has passed.
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(
                            kMinFrameInterval - (std::chrono::steady_clock::now() - lastFrame_))
                            .count();
      if (left <= 0)
        return;
      wait = std::min(wait, static_cast<std::uint32_t>(left));
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, static_cast<int>(std::max<std::uint32_t>(wait, 1))) != 0)
      HandleEvent(e);
  }
}

void SdlWindow::PushInput(const std::vector<Message>& messages) {
  for (const Message& m : messages)
    queue_.PushInput(m);
}

void SdlWindow::PollEndSession() {
  if (endSessionSource_ && endSessionSource_())
    endSessionPending_ = true;
  if (!endSessionPending_ || !window_)
    return;
  if (modal_) {
    modalKey_ = ModalKey::kEscape;
    WantFrames(1);
    return;
  }
  endSessionPending_ = false;
  SendMessage(Message{WM_ENDSESSION, 1, 0});
}

void SdlWindow::Pump() {
  PollEndSession();
  SDL_Event e;
  // A prompt takes one answering key at a time; what follows stays queued, for the prompt's next
  // frame or for the game once the prompt has closed.
  while (window_ && !(modal_ && modalKey_ != ModalKey::kNone) && SDL_PollEvent(&e)) {
    if (modal_)
      HandleModalEvent(e);
    else
      HandleEvent(e);
  }
}

}  // namespace quill::platform
