#include "platform/headless/headless_window.h"

namespace quill::platform {

bool HeadlessWindow::Create(std::string_view titleSjis, int clientWidth, int clientHeight,
                            const Menu& menu, MessageHandler handler) {
  title_ = titleSjis;
  menu_ = menu;
  handler_ = std::move(handler);
  surface_.Resize(clientWidth, clientHeight);
  surface_.TakeDirty();
  created_ = true;
  destroyed_ = false;
  calls_.push_back("Create");
  return true;
}

void HeadlessWindow::SetTitle(std::string_view titleSjis) {
  title_ = titleSjis;
  calls_.push_back("SetTitle");
}

void HeadlessWindow::SetIcon(const WindowIcon& icon) {
  icon_ = icon;
  calls_.push_back("SetIcon");
}

void HeadlessWindow::SetClientSize(int w, int h) {
  surface_.Resize(w, h);
  calls_.push_back("SetClientSize " + std::to_string(w) + "x" + std::to_string(h));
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
    idleHook_();
    return queue_.Peek(out);
  }
  return false;
}

void HeadlessWindow::SendMessage(const Message& m) {
  if (handler_)
    handler_(m);
}

}  // namespace quill::platform
