// Drawing the window: the changed part of the game area uploaded to the texture, ImGui's menu
// bar and prompts over it, and frames held to the frame interval.
#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <chrono>

#include "platform/sdl/sdl_window_pacing.h"

namespace quill::platform {

bool SdlWindow::FramePending() {
  pendingDirty_ = UnionRect(pendingDirty_, surface_.TakeDirty());
  return shown_ && (framesWanted_ > 0 || !pendingDirty_.IsEmpty());
}

void SdlWindow::InvalidateClient() {
  queue_.Invalidate(ClientRect());
  // A window just mapped or resized may drop its first frame; draw a few.
  WantFrames(kFramesAfterInput);
}

void SdlWindow::WantFrames(int n) {
  framesWanted_ = std::max(framesWanted_, n);
}

void SdlWindow::RenderIfNeeded() {
  if (!window_ || !shown_)
    return;
  pendingDirty_ = UnionRect(pendingDirty_, surface_.TakeDirty());
  if (framesWanted_ == 0 && pendingDirty_.IsEmpty())
    return;
  if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_MINIMIZED) != 0)
    return;
  if (std::chrono::steady_clock::now() - lastFrame_ < kMinFrameInterval)
    return;
  // Only the game area changed, and nothing of ImGui lies over it or waits to be drawn.
  if (surfacePath_ && wholeFrameShown_ && framesWanted_ == 0 && !imgui_->PopupOpen()) {
    PresentGameArea();
    return;
  }
  RenderFrame(nullptr);
}

void SdlWindow::UploadDirty() {
  if (texture_ && !pendingDirty_.IsEmpty()) {
    const Rect r = IntersectRect(pendingDirty_, ClientRect());
    if (!r.IsEmpty()) {
      const SDL_Rect area{r.left, r.top, r.Width(), r.Height()};
      const std::uint8_t* first = surface_.Pixels() +
                                  static_cast<std::size_t>(r.top) * surface_.Stride() +
                                  static_cast<std::size_t>(r.left) * 3;
      SDL_UpdateTexture(texture_.get(), &area, first, static_cast<int>(surface_.Stride()));
    }
  }
}

void SdlWindow::PresentGameArea() {
  const Rect r = IntersectRect(pendingDirty_, ClientRect());
  UploadDirty();
  pendingDirty_ = Rect{};
  if (r.IsEmpty() || !texture_)
    return;
  int windowW = 0;
  int windowH = 0;
  SDL_GetWindowSize(window_.get(), &windowW, &windowH);
  const Rect onWindow = IntersectRect(
      Rect{r.left + clientLeft_, r.top + clientTop_, r.right + clientLeft_, r.bottom + clientTop_},
      Rect{0, 0, windowW, windowH});
  if (onWindow.IsEmpty())
    return;
  const SDL_Rect src{onWindow.left - clientLeft_, onWindow.top - clientTop_, onWindow.Width(),
                     onWindow.Height()};
  const SDL_Rect dst{onWindow.left, onWindow.top, onWindow.Width(), onWindow.Height()};
  SDL_RenderCopy(renderer_.get(), texture_.get(), &src, &dst);
  SDL_RenderFlush(renderer_.get());
  SDL_UpdateWindowSurfaceRects(window_.get(), &dst, 1);
  lastFrame_ = std::chrono::steady_clock::now();
}

void SdlWindow::RenderFrame(const std::function<void()>& overlay) {
  UploadDirty();
  pendingDirty_ = Rect{};

  imgui_->NewFrame(dialogScale_);
  // In full screen the bar shows only while it is pulled onto the screen.
  const unsigned picked = clientTop_ > 0 ? menuBar_->Draw(closeMenu_) : 0;
  closeMenu_ = false;
  if (overlay) {
    imgui_->BeginScaled();
    overlay();
    imgui_->EndScaled();
  }

  SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer_.get());
  if (texture_) {
    const SDL_Rect gameArea{clientLeft_, clientTop_, surface_.Width(), surface_.Height()};
    SDL_RenderCopy(renderer_.get(), texture_.get(), nullptr, &gameArea);
  }
  imgui_->Render();
  SDL_RenderPresent(renderer_.get());
  wholeFrameShown_ = true;
  lastFrame_ = std::chrono::steady_clock::now();
  if (framesWanted_ > 0)
    --framesWanted_;
  if (picked != 0)
    queue_.Post(Message{WM_COMMAND, picked, 0});
}

}  // namespace quill::platform
