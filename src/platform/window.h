// The one main window and its message queue, in the Windows model: posted messages are queued
// and taken by PeekMessage before input; paint and timer messages are made when nothing else
// waits; sent messages (and the system close) reach the handler at once; WM_QUIT ends the loop.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/menu.h"
#include "platform/messages.h"

namespace quill::platform {

using MessageHandler = std::function<void(const Message&)>;

struct WindowIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> argb;  // top-down rows, 0xAARRGGBB
};

// The window's two icons: the small one of its title bar (ICON_SMALL), the large one that task
// switchers and docks show (ICON_BIG).
enum class IconSize { kSmall, kLarge };

class Window {
 public:
  virtual ~Window() = default;

  // Creates the main window with a client area of the given size below its menu bar. Every
  // message for the window goes to handler (the window procedure).
  virtual bool Create(std::string_view titleSjis, int clientWidth, int clientHeight,
                      const Menu& menu, MessageHandler handler) = 0;
  virtual bool IsCreated() const = 0;
  virtual void SetTitle(std::string_view titleSjis) = 0;
  // A backend that takes one icon for every place gives the window the larger of the two it has,
  // which the window manager scales down where it needs the small one.
  virtual void SetIcon(IconSize which, const WindowIcon& icon) = 0;
  // Makes the client area exactly w×h (the menu bar lies outside it).
  virtual void SetClientSize(int w, int h) = 0;
  virtual Rect ClientRect() const = 0;
  virtual void Show() = 0;
  // Destroys the window: WM_DESTROY reaches the handler before this returns.
  virtual void Destroy() = 0;
  // Height of the menu bar in pixels (SM_CYMENU).
  virtual int MenuBarHeight() const = 0;
  // The window's rectangle on the screen: the menu bar on top, the client area below it.
  virtual Rect WindowRect() const = 0;
  // Moves and sizes the window to r (its rectangle as WindowRect gives it) and repaints it; the
  // client area is what lies below the menu bar. In full screen r places the menu bar and the
  // client area on the screen: a rectangle that begins one menu bar above the screen keeps the
  // bar out of sight.
  virtual void MoveWindow(const Rect& r) = 0;
  // The size of the dialogs and message boxes drawn over the window, as a factor of their own:
  // the game picture's scale while it is stretched over a full screen, so that they keep their
  // size against the game; 1 otherwise. The menu bar keeps its size.
  virtual void SetDialogScale(double scale) = 0;

  // Takes the next message, or returns false when none waits. Never blocks.
  virtual bool PeekMessage(Message& out) = 0;
  // Gives up the processor until a message waits (input, a posted message, a paint, a timer
  // that came due) or the tick count has moved on by ms, whichever comes first; returns at once
  // when a message waits already.
  virtual void WaitMessage(std::uint32_t ms) = 0;
  virtual void PostMessage(const Message& m) = 0;
  // Delivers a message to the handler at once.
  virtual void SendMessage(const Message& m) = 0;
  // Hands a message taken by PeekMessage to the handler.
  virtual void DispatchMessage(const Message& m) = 0;
  virtual void PostQuitMessage(int exitCode) = 0;
  // Takes the first waiting message of that kind out of the queue; false when none waits.
  virtual bool RemoveMessage(std::uint32_t message) = 0;
  virtual void SetTimer(unsigned id, unsigned intervalMs) = 0;
  virtual void KillTimer(unsigned id) = 0;
};

}  // namespace quill::platform
