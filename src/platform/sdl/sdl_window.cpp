#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace quill::platform {
namespace {

// Frames are not drawn more often than this while the game presents on every pass: the loop is
// not throttled, the display need not follow it. Changes are kept and shown by the next frame.
constexpr auto kMinFrameInterval = std::chrono::milliseconds(8);
// How long a modal loop waits for events at most before delivering timers again.
constexpr std::uint32_t kModalWaitMs = 10;
// How long a window manager may take to frame the window again after full screen.
constexpr auto kFrameWait = std::chrono::milliseconds(1000);
// ImGui settles hover and open menus over a couple of frames after an input.
constexpr int kFramesAfterInput = 3;

// WM_SETCURSOR's lParam: the hit-test code (the client area) and the mouse message.
constexpr int HTCLIENT = 1;

std::uint32_t ButtonBit(std::uint8_t button) {
  return button < 32 ? 1u << button : 0u;
}

}  // namespace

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
  imgui_ = std::make_unique<ImGuiLayer>(window_.get(), renderer_.get());
  menuBar_ = std::make_unique<MenuBar>(menu, codec_);
  menuBarHeight_ = imgui_->MenuBarHeight();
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

void SdlWindow::SetIcon(const WindowIcon& icon) {
  if (!window_ || icon.width <= 0 || icon.height <= 0 ||
      icon.argb.size() < static_cast<std::size_t>(icon.width) * icon.height) {
    return;
  }
  std::vector<std::uint32_t> pixels = icon.argb;
  SdlSurfaceHandle s(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), icon.width, icon.height, 32,
                                                        icon.width * 4, SDL_PIXELFORMAT_ARGB8888));
  if (s)
    SDL_SetWindowIcon(window_.get(), s.get());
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

int SdlWindow::DisplayIndex() const {
  return window_ ? std::max(SDL_GetWindowDisplayIndex(window_.get()), 0) : 0;
}

bool SdlWindow::EnterFullScreen(const SDL_DisplayMode* mode) {
  if (!window_)
    return false;
  const int display = DisplayIndex();
  SDL_Rect bounds{};
  if (SDL_GetDisplayBounds(display, &bounds) != 0)
    return false;
  int w = bounds.w;
  int h = bounds.h;
  if (mode != nullptr) {
    if (SDL_SetWindowDisplayMode(window_.get(), mode) != 0)
      return false;
    w = mode->w;
    h = mode->h;
  }
  const Rect before = WindowRect();
  framed_ = HasFrame();
  // With no window manager (nothing frames the window) nobody honours the full-screen request:
  // the window is laid over the screen by hand. A window manager does it itself and restores
  // the window, frame and all, when full screen ends; moving or resizing the window here as
  // well would have it remember the screen's rectangle as the window's.
  if (!framed_) {
    SDL_SetWindowBordered(window_.get(), SDL_FALSE);
    SDL_SetWindowPosition(window_.get(), bounds.x, bounds.y);
    SDL_SetWindowSize(window_.get(), w, h);
  }
  bool entered =
      SDL_SetWindowFullscreen(window_.get(), mode != nullptr ? SDL_WINDOW_FULLSCREEN
                                                             : SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
  if (entered && mode != nullptr) {
    // A display that kept another mode refused the change.
    SDL_DisplayMode now{};
    entered = SDL_GetCurrentDisplayMode(display, &now) == 0 && now.w == mode->w && now.h == mode->h;
    if (!entered)
      SDL_SetWindowFullscreen(window_.get(), 0);
  }
  if (!entered) {
    std::fprintf(stderr, "quill: full screen refused: %s\n", SDL_GetError());
    SDL_SetWindowBordered(window_.get(), SDL_TRUE);
    SDL_SetWindowPosition(window_.get(), before.left, before.top);
    SDL_SetWindowSize(window_.get(), std::max(before.Width(), 1), std::max(before.Height(), 1));
    return false;
  }
  fullScreen_ = true;
  fullScreenRect_ = {0, -menuBarHeight_, w, h};
  clientLeft_ = 0;
  clientTop_ = 0;
  WantFrames(kFramesAfterInput);
  return true;
}

void SdlWindow::LeaveFullScreen() {
  if (!window_ || !fullScreen_)
    return;
  SDL_SetWindowFullscreen(window_.get(), 0);
  SDL_SetWindowBordered(window_.get(), SDL_TRUE);
  AwaitFrame();
  fullScreen_ = false;
  clientLeft_ = 0;
  clientTop_ = menuBarHeight_;
  WantFrames(kFramesAfterInput);
}

bool SdlWindow::HasFrame() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  return SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) == 0 &&
         (top > 0 || left > 0 || bottom > 0 || right > 0);
}

void SdlWindow::AwaitFrame() {
  if (!framed_)
    return;
  const auto deadline = std::chrono::steady_clock::now() + kFrameWait;
  while (!HasFrame() && std::chrono::steady_clock::now() < deadline) {
    SDL_PumpEvents();
    SDL_Delay(5);
  }
}

void SdlWindow::Show() {
  if (!window_)
    return;
  SDL_ShowWindow(window_.get());
  shown_ = true;
  InvalidateClient();
}

void SdlWindow::Destroy() {
  if (!window_)
    return;
  SendMessage(Message{WM_DESTROY, 0, 0});
  queue_.KillAllTimers();
  Teardown();
}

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

bool SdlWindow::FramePending() {
  pendingDirty_ = UnionRect(pendingDirty_, surface_.TakeDirty());
  return shown_ && (framesWanted_ > 0 || !pendingDirty_.IsEmpty());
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

void SdlWindow::InvalidateClient() {
  queue_.Invalidate(ClientRect());
  // A window just mapped or resized may drop its first frame; draw a few.
  WantFrames(kFramesAfterInput);
}

void SdlWindow::WantFrames(int n) {
  framesWanted_ = std::max(framesWanted_, n);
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

void SdlWindow::HandleEvent(const SDL_Event& e) {
  scratch_.clear();
  switch (e.type) {
    case SDL_QUIT:
      SendMessage(Message{WM_CLOSE, 0, 0});
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(e.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      imgui_->ProcessEvent(e);
      if (KeyIsTheMenus(e.key)) {
        WantFrames(kFramesAfterInput);
        break;
      }
      input_.Key(e.key, scratch_);
      PushInput(scratch_);
      break;
    case SDL_MOUSEMOTION:
      HandleMouseMotion(e.motion);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      HandleMouseButton(e.button);
      break;
    case SDL_MOUSEWHEEL:
      HandleWheel(e.wheel);
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      CreateTexture();
      InvalidateClient();
      break;
    default:
      break;
  }
}

void SdlWindow::HandleWindowEvent(const SDL_WindowEvent& e) {
  if (!window_ || e.windowID != SDL_GetWindowID(window_.get()))
    return;
  switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
      // The system close is sent, not queued.
      SendMessage(Message{WM_CLOSE, 0, 0});
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      InvalidateClient();
      break;
    case SDL_WINDOWEVENT_MOVED:
      // The client area's top-left on the screen lies below the menu bar.
      SendMessage(Message{WM_MOVE, 0, MakeLParam(e.data1, e.data2 + menuBarHeight_)});
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST: {
      SDL_Event wrapped{};
      wrapped.window = e;
      imgui_->ProcessEvent(wrapped);
      scratch_.clear();
      input_.ReleaseHeldModifiers(scratch_);
      PushInput(scratch_);
      WantFrames(1);
      break;
    }
    case SDL_WINDOWEVENT_FOCUS_GAINED: {
      SDL_Event wrapped{};
      wrapped.window = e;
      imgui_->ProcessEvent(wrapped);
      break;
    }
    case SDL_WINDOWEVENT_LEAVE:
      WantFrames(1);  // hover highlights go
      break;
    default:
      break;
  }
}

bool SdlWindow::KeyIsTheMenus(const SDL_KeyboardEvent& e) {
  const SDL_Scancode key = e.keysym.scancode;
  const auto held = std::find(menuKeys_.begin(), menuKeys_.end(), key);
  if (e.type == SDL_KEYUP) {
    if (held == menuKeys_.end())
      return false;
    menuKeys_.erase(held);
    return true;
  }
  if (held != menuKeys_.end())
    return true;  // its auto-repeat
  if (!imgui_->PopupOpen())
    return false;
  menuKeys_.push_back(key);
  // Esc closes the menu, as menus do; it is told to the bar directly, since a press and release
  // taken in one pump never show to ImGui as a press.
  if (e.keysym.sym == SDLK_ESCAPE)
    closeMenu_ = true;
  return true;
}

void SdlWindow::HandleMouseMotion(const SDL_MouseMotionEvent& e) {
  const bool overBar = e.y < clientTop_;
  if (imgui_->WantsMouse() || overBar)
    WantFrames(kFramesAfterInput);
  // The menu bar and ImGui's popups are outside the game; a drag begun in the game area stays
  // the game's.
  if (imgui_->WantsMouse() && gameButtons_ == 0)
    return;
  if (overBar && gameButtons_ == 0)
    return;
  const int x = e.x - clientLeft_;
  const int y = e.y - clientTop_;
  SendMessage(Message{WM_SETCURSOR, 0, MakeLParam(HTCLIENT, WM_MOUSEMOVE)});
  scratch_.clear();
  input_.MouseMove(x, y, MouseKeyFlags(e.state, static_cast<std::uint16_t>(SDL_GetModState())),
                   scratch_);
  PushInput(scratch_);
}

void SdlWindow::HandleMouseButton(const SDL_MouseButtonEvent& e) {
  const bool down = e.type == SDL_MOUSEBUTTONDOWN;
  const std::uint32_t bit = ButtonBit(e.button);
  bool toImGui = false;
  if (down) {
    toImGui = imgui_->WantsMouse() || e.y < clientTop_;
    if (toImGui)
      imguiButtons_ |= bit;
    else
      gameButtons_ |= bit;
  } else if ((imguiButtons_ & bit) != 0) {
    toImGui = true;
    imguiButtons_ &= ~bit;
  } else if ((gameButtons_ & bit) != 0) {
    gameButtons_ &= ~bit;
  } else {
    // Pressed elsewhere: a release over the bar or an open menu is ImGui's.
    toImGui = imgui_->WantsMouse() || e.y < clientTop_;
  }
  if (toImGui) {
    SDL_Event wrapped{};
    wrapped.button = e;
    imgui_->ProcessEvent(wrapped);
    WantFrames(kFramesAfterInput);
    return;
  }
  // The flags tell the buttons down after this press or release.
  std::uint32_t state = SDL_GetMouseState(nullptr, nullptr);
  state = down ? state | SDL_BUTTON(e.button) : state & ~SDL_BUTTON(e.button);
  const WParam flags = MouseKeyFlags(state, static_cast<std::uint16_t>(SDL_GetModState()));
  const int y = e.y - clientTop_;
  if (down)
    SendMessage(Message{
        WM_SETCURSOR, 0,
        MakeLParam(HTCLIENT, e.button == SDL_BUTTON_RIGHT ? WM_RBUTTONDOWN : WM_LBUTTONDOWN)});
  scratch_.clear();
  input_.MouseButton(down, e.button, e.x - clientLeft_, y, flags, scratch_);
  PushInput(scratch_);
}

void SdlWindow::HandleWheel(const SDL_MouseWheelEvent& e) {
  if (imgui_->WantsMouse() || e.mouseY < clientTop_) {
    SDL_Event wrapped{};
    wrapped.wheel = e;
    imgui_->ProcessEvent(wrapped);
    WantFrames(kFramesAfterInput);
    return;
  }
  const int notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.y : e.y;
  int wx = 0;
  int wy = 0;
  SDL_GetWindowPosition(window_.get(), &wx, &wy);
  const std::uint32_t state = SDL_GetMouseState(nullptr, nullptr);
  scratch_.clear();
  input_.Wheel(notches, wx + e.mouseX, wy + e.mouseY,
               MouseKeyFlags(state, static_cast<std::uint16_t>(SDL_GetModState())), scratch_);
  PushInput(scratch_);
}

void SdlWindow::HandleModalEvent(const SDL_Event& e) {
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

  imgui_->NewFrame();
  // In full screen the bar shows only while it is pulled onto the screen.
  const unsigned picked = clientTop_ > 0 ? menuBar_->Draw(closeMenu_) : 0;
  closeMenu_ = false;
  if (overlay)
    overlay();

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
