// The main window for tests: messages are injected, the client area is a frame buffer the test
// reads back.
#pragma once

#include <string>

#include "platform/common/message_queue.h"
#include "platform/common/window_surface.h"
#include "platform/window.h"

namespace quill::platform {

class HeadlessWindow final : public Window {
 public:
  explicit HeadlessWindow(Clock& clock) : clock_(clock), queue_(clock) {}

  bool Create(std::string_view titleSjis, int clientWidth, int clientHeight, const Menu& menu,
              MessageHandler handler) override;
  bool IsCreated() const override { return created_; }
  void SetTitle(std::string_view titleSjis) override;
  void SetIcon(IconSize which, const WindowIcon& icon) override;
  void SetClientSize(int w, int h) override;
  Rect ClientRect() const override { return {0, 0, surface_.Width(), surface_.Height()}; }
  void Show() override;
  void Destroy() override;
  int MenuBarHeight() const override { return kMenuBarHeight; }
  Rect WindowRect() const override { return windowRect_; }
  void MoveWindow(const Rect& r) override;
  void SetDialogScale(double scale) override { dialogScale_ = scale; }
  double DialogScale() const { return dialogScale_; }

  bool PeekMessage(Message& out) override;
  // Records the wait; the virtual clock moves only when the test lets waits pass time.
  void WaitMessage(std::uint32_t ms) override;
  void PostMessage(const Message& m) override { queue_.Post(m); }
  void SendMessage(const Message& m) override;
  void DispatchMessage(const Message& m) override { SendMessage(m); }
  void PostQuitMessage(int exitCode) override { queue_.PostQuit(exitCode); }
  bool RemoveMessage(std::uint32_t message) override { return queue_.Remove(message); }
  void SetTimer(unsigned id, unsigned intervalMs) override;
  void KillTimer(unsigned id) override { queue_.KillTimer(id); }

  static constexpr int kMenuBarHeight = 20;
  // Where Create puts the window on the screen.
  static constexpr int kInitialLeft = 100;
  static constexpr int kInitialTop = 80;

  // Set by the headless display: the window covers the screen without a frame.
  void SetFullScreen(bool on);
  bool FullScreen() const { return fullScreen_; }

  // What tests use.
  MessageQueue& Queue() { return queue_; }
  WindowSurface& Surface() { return surface_; }
  const std::string& Title() const { return title_; }
  const Menu& WindowMenu() const { return menu_; }
  const WindowIcon& Icon(IconSize which) const {
    return which == IconSize::kSmall ? smallIcon_ : largeIcon_;
  }
  bool Shown() const { return shown_; }
  bool Destroyed() const { return destroyed_; }
  // The window operations in the order they were called ("Create", "SetTimer 1 100", ...).
  const std::vector<std::string>& Calls() const { return calls_; }
  // Injects input as the real backend would produce it.
  void Input(const Message& m) { queue_.PushInput(m); }
  // Called each time a drain finds the queue empty; lets the test script what happens next
  // (advance time, inject input).
  void SetIdleHook(std::function<void()> hook) { idleHook_ = std::move(hook); }
  // With true, a wait with no message waiting sleeps on the virtual clock until the next timer
  // or the end of the wait, as the real window does; by default it returns at once.
  void SetWaitsPassTime(bool on) { waitsPassTime_ = on; }
  // The waits asked for, in milliseconds, in order.
  const std::vector<std::uint32_t>& Waits() const { return waits_; }

 private:
  Clock& clock_;
  MessageQueue queue_;
  WindowSurface surface_;
  MessageHandler handler_;
  Menu menu_;
  double dialogScale_ = 1.0;
  WindowIcon smallIcon_;
  WindowIcon largeIcon_;
  std::string title_;
  std::function<void()> idleHook_;
  std::vector<std::string> calls_;
  std::vector<std::uint32_t> waits_;
  bool waitsPassTime_ = false;
  Rect windowRect_{};
  bool fullScreen_ = false;
  bool created_ = false;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace quill::platform
