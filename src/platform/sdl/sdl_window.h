// The main window on SDL: the game area (the client area) below an ImGui menu bar, shown from the
// client surface through a streaming texture updated only where it changed; SDL events become
// the window's messages. Frames are drawn only when something changed or ImGui needs one, so an
// idle window costs almost nothing. With the software renderer the window surface is updated
// only in the rectangle that changed while ImGui has nothing to draw.
#pragma once

#include <array>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/common/message_queue.h"
#include "platform/common/window_surface.h"
#include "platform/sdl/imgui_layer.h"
#include "platform/sdl/menu_bar.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_input.h"
#include "platform/text_codec.h"
#include "platform/window.h"

namespace quill::platform {

// A key pressed in a modal prompt: Enter and Esc answer it, the others move around in a dialog.
enum class ModalKey { kNone, kEnter, kEscape, kTab, kBackTab, kUp, kDown, kLeft, kRight, kSpace };

class SdlWindow final : public Window {
 public:
  SdlWindow(Clock& clock, const TextCodec& codec);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  bool Create(std::string_view titleSjis, int clientWidth, int clientHeight, const Menu& menu,
              MessageHandler handler) override;
  bool IsCreated() const override { return window_ != nullptr; }
  void SetTitle(std::string_view titleSjis) override;
  void SetIcon(IconSize which, const WindowIcon& icon) override;
  void SetClientSize(int w, int h) override;
  Rect ClientRect() const override { return {0, 0, surface_.Width(), surface_.Height()}; }
  void Show() override;
  void Destroy() override;
  int MenuBarHeight() const override { return menuBarHeight_; }
  Rect WindowRect() const override;
  void MoveWindow(const Rect& r) override;
  void SetDialogScale(double scale) override;
  // The factor the prompts are drawn at (SetDialogScale), for their own sizes in pixels.
  float DialogScale() const { return dialogScale_; }

  bool PeekMessage(Message& out) override;
  void WaitMessage(std::uint32_t ms) override;
  void PostMessage(const Message& m) override { queue_.Post(m); }
  void SendMessage(const Message& m) override;
  void DispatchMessage(const Message& m) override;
  void PostQuitMessage(int exitCode) override { queue_.PostQuit(exitCode); }
  bool RemoveMessage(std::uint32_t message) override { return queue_.Remove(message); }
  void SetTimer(unsigned id, unsigned intervalMs) override { queue_.SetTimer(id, intervalMs); }
  void KillTimer(unsigned id) override { queue_.KillTimer(id); }

  WindowSurface& Surface() { return surface_; }

  // Full screen on the window's display: with a mode, the display is switched to it (false when
  // refused, and nothing changed); without, on the desktop's own mode. The window drops its
  // frame and covers the screen; MoveWindow then lays the menu bar and client area over it.
  bool EnterFullScreen(const SDL_DisplayMode* mode);
  void LeaveFullScreen();
  bool IsFullScreen() const { return fullScreen_; }
  // The display the window is on (0 before Create).
  int DisplayIndex() const;
  // The window manager's frame's width on each side (top, left, bottom, right), as SDL last
  // heard; zeros without a frame.
  using Frame = std::array<int, 4>;
  Frame Borders() const;
  // SDL's id of the window (0 before Create), which its events carry.
  std::uint32_t SdlWindowId() const { return window_ ? SDL_GetWindowID(window_.get()) : 0; }

  // A modal loop over the window: the game loop is held, but paints and due timers still reach
  // the window's handler; input goes to ImGui only. draw runs inside every frame with the
  // answering key pressed since the last frame, and returns 0 while the prompt stays open, else
  // the result, which RunModal returns. afterFrame, when given, runs after each frame outside
  // ImGui (where the prompt's owner may open a nested prompt) and may end the loop the same way.
  // Prompts opened inside a prompt are drawn over it: the outer one calls DrawInnerModals inside
  // its ImGui popup, and gets no keys while an inner one is open.
  int RunModal(const std::function<int(ModalKey)>& draw,
               const std::function<int()>& afterFrame = nullptr);
  void DrawInnerModals();
  SDL_Renderer* Renderer() const { return renderer_.get(); }

  // Polled by the event pump: true when the session is to end (a termination signal). The game
  // hears WM_ENDSESSION; an open prompt is first closed as by Esc.
  void SetEndSessionSource(std::function<bool()> source) { endSessionSource_ = std::move(source); }

 private:
  void PollEndSession();
  void Pump();
  void HandleEvent(const SDL_Event& e);
  void HandleWindowEvent(const SDL_WindowEvent& e);
  void HandleModalEvent(const SDL_Event& e);
  void HandleMouseButton(const SDL_MouseButtonEvent& e);
  void HandleMouseMotion(const SDL_MouseMotionEvent& e);
  void HandleWheel(const SDL_MouseWheelEvent& e);
  // The window manager's full screen, changed by itself: the game hears it as a request
  // (kFullScreenRequest) when the game is not already so, and is not just switching itself.
  void HandleWindowManagerState(const SDL_Event& e);
  // The window's rectangle as the game placed it, kept while the window shows at the game's
  // size, so that a window manager's full screen does not become the place to come back to.
  void KeepWindowedRect();
  // Whether a key event belongs to an open menu rather than to the game: a key pressed while a
  // menu is open, and later its release.
  bool KeyIsTheMenus(const SDL_KeyboardEvent& e);
  void PushInput(const std::vector<Message>& messages);
  void InvalidateClient();
  void WantFrames(int n);
  bool CreateTexture();
  void RenderIfNeeded();
  // A frame waits to be drawn (the game area changed, or ImGui wants one).
  bool FramePending();
  // Copies the changed part of the client surface into the texture.
  void UploadDirty();
  // The window-surface path's frame when only the game area changed: that rectangle alone.
  void PresentGameArea();
  void RenderFrame(const std::function<void()>& overlay);
  void Teardown();
  // Whether the window manager has put a frame around the window, as SDL last heard.
  bool HasFrame() const;
  // Back from full screen: waits (bounded) until a window that had a frame has it again, so that
  // a position set next places the client area, not the frame, where it was.
  void AwaitFrame();

  Clock& clock_;
  MessageQueue queue_;
  WindowSurface surface_;
  const TextCodec& codec_;
  MessageHandler handler_;
  SdlInput input_;
  std::vector<Message> scratch_;

  SdlWindowHandle window_;
  SdlRendererHandle renderer_;
  SdlTextureHandle texture_;
  std::unique_ptr<ImGuiLayer> imgui_;
  std::unique_ptr<MenuBar> menuBar_;

  int menuBarHeight_ = 0;
  float dialogScale_ = 1.0f;
  // The widths of the icons given (0 before one is): the window shows the larger.
  int smallIconSize_ = 0;
  int largeIconSize_ = 0;
  // Where the client area begins in the window: below the menu bar in a window; in full screen
  // where the window's rectangle puts it (the bar shows only when it lies on the screen).
  int clientLeft_ = 0;
  int clientTop_ = 0;
  bool fullScreen_ = false;
  Rect fullScreenRect_{};
  bool framed_ = false;        // the window had a frame when it entered full screen
  bool wmFullScreen_ = false;  // the window manager holds the window in full screen
  Rect windowedRect_{};
  Frame windowedBorders_{};  // the frame around it
  // When the game last asked for the window [0] and for full screen [1]: the window manager's
  // answer to it is not a request of its own.
  std::chrono::steady_clock::time_point askedAt_[2]{};
  bool shown_ = false;
  bool modal_ = false;
  ModalKey modalKey_ = ModalKey::kNone;
  std::function<bool()> endSessionSource_;
  bool endSessionPending_ = false;
  // The open prompts, outermost first, and while a frame draws them: the next one to draw and
  // the top one's key and result.
  std::vector<const std::function<int(ModalKey)>*> modalLayers_;
  std::size_t nextLayer_ = 0;
  ModalKey frameKey_ = ModalKey::kNone;
  int frameResult_ = 0;
  int framesWanted_ = 0;
  // The renderer draws into the window surface, which can be updated a rectangle at a time.
  bool surfacePath_ = false;
  // A whole frame was presented since the texture was made: the window holds the menu bar and
  // everything of the game area but what changed since.
  bool wholeFrameShown_ = false;
  Rect pendingDirty_{};                 // changed surface pixels not yet in the texture
  std::uint32_t imguiButtons_ = 0;      // buttons pressed over ImGui: their releases go there too
  std::uint32_t gameButtons_ = 0;       // buttons pressed over the game area
  std::vector<SDL_Scancode> menuKeys_;  // keys pressed while a menu was open, not yet released
  bool closeMenu_ = false;              // Esc pressed in an open menu: the next frame closes it
  std::chrono::steady_clock::time_point lastFrame_{};
};

}  // namespace quill::platform
