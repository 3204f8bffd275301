/*
 * Keeps waiting messages in several stores and hands them out one at a time through Peek, which
 * tries each store in a fixed order and takes from the first that has something. Paint and timer
 * messages are not stored: they are built at the moment of asking, from the merged invalid
 * rectangle and from each timer's last firing. PeekModal asks just those two sources, so posted
 * messages, input and a quit request stay for the next Peek.
 */
#include "platform/common/message_queue.h"

#include <algorithm>

namespace quill::platform {

void MessageQueue::PostQuit(int exitCode) {
  quit_ = exitCode;
}

void MessageQueue::Invalidate(const Rect& r) {
  invalid_ = UnionRect(invalid_, r);
}

void MessageQueue::SetTimer(unsigned id, unsigned intervalMs) {
  // An interval of 0 becomes 1 ms, as a timer that is due at every look would never let TakeTimer
  // report none. Setting an existing id restarts its period from now.
  timers_[id] = Timer{intervalMs == 0 ? 1u : intervalMs, clock_.TickCount()};
}

bool MessageQueue::Peek(Message& out) {
  if (!posted_.empty()) {
    out = posted_.front();
    posted_.pop_front();
    return true;
  }
  if (quit_) {
    out = Message{WM_QUIT, static_cast<WParam>(*quit_), 0};
    quit_.reset();
    return true;
  }
  if (!input_.empty()) {
    out = input_.front();
    input_.pop_front();
    return true;
  }
  return TakePaint(out) || TakeTimer(out);
}

bool MessageQueue::PeekModal(Message& out) {
  return TakePaint(out) || TakeTimer(out);
}

bool MessageQueue::TakePaint(Message& out) {
  if (invalid_.IsEmpty())
    return false;
  out = MakePaintMessage(invalid_.left, invalid_.top, invalid_.right, invalid_.bottom);
  invalid_ = Rect{};
  return true;
}

bool MessageQueue::TakeTimer(Message& out) {
  const std::uint32_t now = clock_.TickCount();
  for (auto& [id, timer] : timers_) {
    // The unsigned difference survives the tick counter's wrap: last 0xFFFFFFF0 and now 0x10 give
    // 32 ms.
    if (now - timer.last >= timer.interval) {
      timer.last = now;
      out = Message{WM_TIMER, id, 0};
      return true;
    }
  }
  return false;
}

std::optional<std::uint32_t> MessageQueue::TimeToNextTimer() {
  if (timers_.empty())
    return std::nullopt;
  const std::uint32_t now = clock_.TickCount();
  std::uint32_t best = UINT32_MAX;
  for (const auto& [id, timer] : timers_) {
    const std::uint32_t elapsed = now - timer.last;
    const std::uint32_t left = elapsed >= timer.interval ? 0 : timer.interval - elapsed;
    if (left < best)
      best = left;
  }
  return best;
}

void MessageQueue::Clear() {
  posted_.clear();
  input_.clear();
  quit_.reset();
  // Timers stay set through a Clear; KillAllTimers removes them.
  invalid_ = Rect{};
}

bool MessageQueue::Remove(std::uint32_t message) {
  for (std::deque<Message>* q : {&posted_, &input_}) {
    const auto it =
        std::find_if(q->begin(), q->end(), [&](const Message& m) { return m.message == message; });
    if (it != q->end()) {
      q->erase(it);
      return true;
    }
  }
  return false;
}

}  // namespace quill::platform
