// Modal prompts over the window: their own loop, nested prompts drawn over the outer ones, and
// the keys that answer them.
#include "platform/sdl/sdl_window.h"

#include <algorithm>

#include "platform/sdl/sdl_window_pacing.h"

namespace quill::platform {
namespace {

// How long a modal loop waits for events at most before delivering timers again.
constexpr std::uint32_t kModalWaitMs = 10;

}  // namespace

void SdlWindow::HandleModalEvent(const SDL_Event& e) {
  imgui_->TrackPointer(e);
  switch (e.type) {
    case SDL_WINDOWEVENT:
      if (!window_ || e.window.windowID != SDL_GetWindowID(window_.get()))
        return;
      // The window cannot be closed while a prompt is open; it still repaints.
      if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
          e.window.event == SDL_WINDOWEVENT_RESTORED) {
        InvalidateClient();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                 e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        imgui_->ProcessEvent(e);
      }
      WantFrames(1);
      break;
    case SDL_KEYDOWN:
      imgui_->ProcessEvent(e);
      {
        const SDL_Keycode k = e.key.keysym.sym;
        // Answers are taken once per press; moves repeat while the key is held.
        if (e.key.repeat == 0 && (k == SDLK_RETURN || k == SDLK_KP_ENTER || k == SDLK_RETURN2))
          modalKey_ = ModalKey::kEnter;
        else if (e.key.repeat == 0 && k == SDLK_ESCAPE)
          modalKey_ = ModalKey::kEscape;
        else if (k == SDLK_TAB)
          modalKey_ = (e.key.keysym.mod & KMOD_SHIFT) != 0 ? ModalKey::kBackTab : ModalKey::kTab;
        else if (k == SDLK_UP)
          modalKey_ = ModalKey::kUp;
        else if (k == SDLK_DOWN)
          modalKey_ = ModalKey::kDown;
        else if (k == SDLK_LEFT)
          modalKey_ = ModalKey::kLeft;
        else if (k == SDLK_RIGHT)
          modalKey_ = ModalKey::kRight;
        else if (e.key.repeat == 0 && k == SDLK_SPACE)
          modalKey_ = ModalKey::kSpace;
      }
      WantFrames(1);
      break;
    case SDL_KEYUP:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
      imgui_->ProcessEvent(e);
      WantFrames(kFramesAfterInput);
      break;
    case SDL_MOUSEMOTION:
      WantFrames(kFramesAfterInput);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      CreateTexture();
      InvalidateClient();
      break;
    case SDL_SYSWMEVENT:
      HandleWindowManagerState(e);  // heard once the prompt is answered
      break;
    default:
      break;
  }
}

int SdlWindow::RunModal(const std::function<int(ModalKey)>& draw,
                        const std::function<int()>& afterFrame) {
  if (!window_)
    return 0;
  if (!shown_)
    Show();
  const bool outerModal = modal_;
  modal_ = true;
  modalLayers_.push_back(&draw);
  // The prompt sizes itself on its first frame and shows on the next.
  WantFrames(kFramesAfterInput);
  int result = 0;
  while (result == 0 && window_) {
    Pump();
    Message m;
    while (window_ && queue_.PeekModal(m))
      DispatchMessage(m);
    if (!window_)
      break;
    pendingDirty_ = UnionRect(pendingDirty_, surface_.TakeDirty());
    if (framesWanted_ > 0 || modalKey_ != ModalKey::kNone || !pendingDirty_.IsEmpty()) {
      const ModalKey key = modalKey_;
      modalKey_ = ModalKey::kNone;
      frameKey_ = key;
      frameResult_ = 0;
      RenderFrame([&] {
        nextLayer_ = 0;
        DrawInnerModals();
      });
      result = frameResult_;
      if (result == 0 && afterFrame)
        result = afterFrame();
    }
    if (result != 0)
      break;
    std::uint32_t wait = kModalWaitMs;
    if (const auto next = queue_.TimeToNextTimer())
      wait = std::clamp<std::uint32_t>(*next, 1, kModalWaitMs);
    SDL_Event e;
    if (modalKey_ == ModalKey::kNone && SDL_WaitEventTimeout(&e, static_cast<int>(wait)) != 0)
      HandleModalEvent(e);
  }
  modalLayers_.pop_back();
  modal_ = outerModal;
  modalKey_ = ModalKey::kNone;
  if (window_ && !modal_) {
    // Shift or Ctrl let go while the prompt had the keyboard: the game hears the release.
    const SDL_Keymod mod = SDL_GetModState();
    scratch_.clear();
    input_.ReleaseModifiersNotDown((mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, scratch_);
    PushInput(scratch_);
    WantFrames(kFramesAfterInput);  // the prompt goes away
  }
  return result;
}

void SdlWindow::DrawInnerModals() {
  // Each layer draws the ones above it from inside its popup; one that does not gets them drawn
  // after it.
  while (nextLayer_ < modalLayers_.size()) {
    const std::size_t layer = nextLayer_++;
    const bool top = layer + 1 == modalLayers_.size();
    const int r = (*modalLayers_[layer])(top ? frameKey_ : ModalKey::kNone);
    if (top)
      frameResult_ = r;
  }
}

}  // namespace quill::platform
