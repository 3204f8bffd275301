#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "platform/sdl/sdl_window_pacing.h"
#include "platform/sdl/window_manager_state.h"

namespace quill::platform {

SdlWindow::SdlWindow(Clock& clock, const TextCodec& codec)
    : clock_(clock), queue_(clock), codec_(codec) {}

SdlWindow::~SdlWindow() {
  Teardown();
}

bool SdlWindow::Create(std::string_view titleSjis, int clientWidth, int clientHeight,
                       const Menu& menu, MessageHandler handler) {
  Teardown();
  const std::string title = codec_.SjisToUtf8(titleSjis);
  window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 std::max(clientWidth, 1), std::max(clientHeight, 1),
                                 SDL_WINDOW_HIDDEN));
  if (!window_) {
    std::fprintf(stderr, "quill: cannot create the window: %s\n", SDL_GetError());
    return false;
  }
  // The window surface with SDL's software renderer unless the player names a renderer: it
  // updates only the rectangles that changed (no whole-window upload and composite per frame,
  // which software OpenGL costs), and it loads no OpenGL. The game area is drawn 1:1 in either
  // way: the engine scales into the client area itself.
  const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  const bool surfaceFirst = named == nullptr || *named == '\0';
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, surfaceFirst ? SDL_RENDERER_SOFTWARE : 0));
  if (!renderer_)
    renderer_.reset(
        SDL_CreateRenderer(window_.get(), -1, surfaceFirst ? 0 : SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    std::fprintf(stderr, "quill: cannot draw in the window: %s\n", SDL_GetError());
    Teardown();
    return false;
  }
  SDL_RendererInfo info{};
  surfacePath_ = SDL_GetRendererInfo(renderer_.get(), &info) == 0 && info.name != nullptr &&
                 std::string_view(info.name) == "software";
  // Keys are keys to the game, not text: no input method may take them.
  SDL_StopTextInput();
  ListenToWindowManager();
  wmFullScreen_ = false;
  imgui_ = std::make_unique<ImGuiLayer>(window_.get(), renderer_.get());
  menuBar_ = std::make_unique<MenuBar>(menu, codec_);
  menuBarHeight_ = imgui_->MenuBarHeight();
  smallIconSize_ = largeIconSize_ = 0;
  clientLeft_ = 0;
  clientTop_ = menuBarHeight_;
  fullScreen_ = false;
  handler_ = std::move(handler);
  surface_.Resize(std::max(clientWidth, 0), std::max(clientHeight, 0));
  SDL_SetWindowSize(window_.get(), std::max(clientWidth, 1), clientHeight + menuBarHeight_);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  if (!CreateTexture()) {
    Teardown();
    return false;
  }
  return true;
}

bool SdlWindow::CreateTexture() {
  texture_.reset();
  pendingDirty_ = Rect{};
  surface_.TakeDirty();
  if (surface_.Width() <= 0 || surface_.Height() <= 0)
    return true;
  texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_BGR24,
                                   SDL_TEXTUREACCESS_STREAMING, surface_.Width(),
                                   surface_.Height()));
  if (!texture_) {
    std::fprintf(stderr, "quill: cannot make the game area's texture: %s\n", SDL_GetError());
    return false;
  }
  pendingDirty_ = ClientRect();
  wholeFrameShown_ = false;
  return true;
}

void SdlWindow::Teardown() {
  menuBar_.reset();
  texture_.reset();
  imgui_.reset();
  renderer_.reset();
  window_.reset();
  shown_ = false;
  imguiButtons_ = gameButtons_ = 0;
}

void SdlWindow::SetTitle(std::string_view titleSjis) {
  if (window_)
    SDL_SetWindowTitle(window_.get(), codec_.SjisToUtf8(titleSjis).c_str());
}

void SdlWindow::SetIcon(IconSize which, const WindowIcon& icon) {
  if (!window_ || icon.width <= 0 || icon.height <= 0 ||
      icon.argb.size() < static_cast<std::size_t>(icon.width) * icon.height) {
    return;
  }
  // SDL gives the window manager one picture: the larger, which it scales down for the title
  // bar, where a small one enlarged would be a blur of blocks in a task switcher.
  int& size = which == IconSize::kSmall ? smallIconSize_ : largeIconSize_;
  size = icon.width;
  const int other = which == IconSize::kSmall ? largeIconSize_ : smallIconSize_;
  if (icon.width < other)
    return;
  std::vector<std::uint32_t> pixels = icon.argb;
  SdlSurfaceHandle s(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.width, icon.height, 32,
                                                        icon.width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (s)
    SDL_SetWindowIcon(window_.get(), s.get());
}

void SdlWindow::SetDialogScale(double scale) {
  dialogScale_ = std::isfinite(scale) && scale > 0.0 ? static_cast<float>(scale) : 1.0f;
  WantFrames(kFramesAfterInput);
}

void SdlWindow::SetClientSize(int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  surface_.Resize(w, h);
  if (!window_)
    return;
  SDL_SetWindowSize(window_.get(), std::max(w, 1), h + menuBarHeight_);
  CreateTexture();
  InvalidateClient();
}

Rect SdlWindow::WindowRect() const {
  if (fullScreen_)
    return fullScreenRect_;
  if (!window_)
    return {};
  // Laid over the screen by the window manager alone: where the game placed the window.
  if (wmFullScreen_ && !windowedRect_.IsEmpty())
    return windowedRect_;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_.get(), &x, &y);
  SDL_GetWindowSize(window_.get(), &w, &h);
  return {x, y, x + w, y + h};
}

void SdlWindow::MoveWindow(const Rect& r) {
  const int w = std::max(r.Width(), 0);
  const int h = std::max(r.Height() - menuBarHeight_, 0);
  if (!fullScreen_) {
    if (window_)
      SDL_SetWindowPosition(window_.get(), r.left, r.top);
    SetClientSize(w, h);
    KeepWindowedRect();
    return;
  }
  // The window covers the screen; the rectangle only says where the bar and the game lie on it.
  fullScreenRect_ = r;
  clientLeft_ = r.left;
  clientTop_ = r.top + menuBarHeight_;
  if (w != surface_.Width() || h != surface_.Height()) {
    surface_.Resize(w, h);
    CreateTexture();
  }
  InvalidateClient();
}

void SdlWindow::KeepWindowedRect() {
  if (!window_ || fullScreen_ || wmFullScreen_)
    return;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(window_.get(), &x, &y);
  SDL_GetWindowSize(window_.get(), &w, &h);
  if (w == std::max(surface_.Width(), 1) && h == surface_.Height() + menuBarHeight_) {
    windowedRect_ = {x, y, x + w, y + h};
    if (const Frame borders = Borders(); borders != Frame{})
      windowedBorders_ = borders;
  }
}

int SdlWindow::DisplayIndex() const {
  return window_ ? std::max(SDL_GetWindowDisplayIndex(window_.get()), 0) : 0;
}

void SdlWindow::Show() {
  if (!window_)
    return;
  SDL_ShowWindow(window_.get());
  shown_ = true;
  KeepWindowedRect();
  InvalidateClient();
}

void SdlWindow::Destroy() {
  if (!window_)
    return;
  SendMessage(Message{WM_DESTROY, 0, 0});
  queue_.KillAllTimers();
  Teardown();
}

}  // namespace quill::platform
