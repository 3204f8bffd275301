/*
 * Stands in for the main window: operations change plain fields, a surface and a message queue,
 * and many are logged by name. Messages leave the queue through PeekMessage and reach the handler
 * given to Create through SendMessage, which DispatchMessage also uses.
 */
#include "platform/headless/headless_window.h"

#include <algorithm>

namespace quill::platform {

bool HeadlessWindow::Create(std::string_view titleSjis, int clientWidth, int clientHeight,
                            const Menu& menu, MessageHandler handler) {
  title_ = titleSjis;
  menu_ = menu;
  handler_ = std::move(handler);
  surface_.Resize(clientWidth, clientHeight);
  surface_.TakeDirty();
  // The window has no frame, only the menu bar above the client area: a 640x480 client gives the
  // rectangle 100, 80, 740, 580.
  windowRect_ = {kInitialLeft, kInitialTop, kInitialLeft + clientWidth,
                 kInitialTop + kMenuBarHeight + clientHeight};
  fullScreen_ = false;
  created_ = true;
  destroyed_ = false;
  calls_.push_back("Create");
  return true;
}

void HeadlessWindow::SetTitle(std::string_view titleSjis) {
  title_ = titleSjis;
  calls_.push_back("SetTitle");
}

void HeadlessWindow::SetIcon(IconSize which, const WindowIcon& icon) {
  (which == IconSize::kSmall ? smallIcon_ : largeIcon_) = icon;
  calls_.push_back(which == IconSize::kSmall ? "SetIcon small" : "SetIcon large");
}

void HeadlessWindow::SetClientSize(int w, int h) {
  surface_.Resize(w, h);
  windowRect_.right = windowRect_.left + w;
  windowRect_.bottom = windowRect_.top + kMenuBarHeight + h;
  calls_.push_back("SetClientSize " + std::to_string(w) + "x" + std::to_string(h));
}

// The rectangle is kept as given, and the client area is what remains below the menu bar, never
// negative: 640x500 leaves 640x480. The whole client area is invalidated even when only the
// position changed.
void HeadlessWindow::MoveWindow(const Rect& r) {
  windowRect_ = r;
  const int w = std::max(r.Width(), 0);
  const int h = std::max(r.Height() - kMenuBarHeight, 0);
  if (w != surface_.Width() || h != surface_.Height())
    surface_.Resize(w, h);
  queue_.Invalidate(ClientRect());
  calls_.push_back("MoveWindow " + std::to_string(r.left) + "," + std::to_string(r.top) + "," +
                   std::to_string(r.right) + "," + std::to_string(r.bottom));
}

void HeadlessWindow::SetFullScreen(bool on) {
  fullScreen_ = on;
}

void HeadlessWindow::Show() {
  shown_ = true;
  calls_.push_back("Show");
}

void HeadlessWindow::SetTimer(unsigned id, unsigned intervalMs) {
  queue_.SetTimer(id, intervalMs);
  calls_.push_back("SetTimer " + std::to_string(id) + " " + std::to_string(intervalMs));
}

void HeadlessWindow::Destroy() {
  if (!created_)
    return;
  // The handler gets WM_DESTROY while IsCreated is still true; timers are killed afterwards,
  // including those it sets here.
  SendMessage(Message{WM_DESTROY, 0, 0});
  created_ = false;
  destroyed_ = true;
  queue_.KillAllTimers();
  calls_.push_back("Destroy");
}

bool HeadlessWindow::PeekMessage(Message& out) {
  if (queue_.Peek(out))
    return true;
  if (idleHook_) {
    // The hook runs once per call, and what it queues is returned by this same call. If it queues
    // nothing, the drain ends.
    idleHook_();
    return queue_.Peek(out);
  }
  return false;
}

void HeadlessWindow::WaitMessage(std::uint32_t ms) {
  // The wait is recorded as asked for, before a timer can shorten it: a 50 ms wait with a timer
  // due in 16 sleeps 16 but is listed as 50.
  waits_.push_back(ms);
  if (!waitsPassTime_ || queue_.HasQueued() || queue_.HasPaint())
    return;
  if (const auto timer = queue_.TimeToNextTimer())
    ms = std::min(ms, *timer);
  if (ms > 0)
    clock_.Sleep(ms);
}

void HeadlessWindow::SendMessage(const Message& m) {
  if (handler_)
    handler_(m);
}

}  // namespace quill::platform
