// The message queue of the main window, shared by the backends: posted messages first, then the
// quit request, then input, then one paint for everything invalidated, then due timers. Timer
// messages are made when due and not stacked up: a late timer fires once.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

#include "platform/clock.h"
#include "platform/geometry.h"
#include "platform/messages.h"

namespace quill::platform {

class MessageQueue {
 public:
  explicit MessageQueue(Clock& clock) : clock_(clock) {}

  void Post(const Message& m) { posted_.push_back(m); }
  void PushInput(const Message& m) { input_.push_back(m); }
  // Takes the first posted or input message of that kind out; false when none waits.
  bool Remove(std::uint32_t message);
  void PostQuit(int exitCode);
  void Invalidate(const Rect& r);
  void SetTimer(unsigned id, unsigned intervalMs);
  void KillTimer(unsigned id) { timers_.erase(id); }
  void KillAllTimers() { timers_.clear(); }

  // Takes the next message in the order above; false when none waits.
  bool Peek(Message& out);
  // What a modal loop delivers while it runs: paint and due timers only; the rest stays queued.
  bool PeekModal(Message& out);
  // Milliseconds until the next timer is due (0 when one is due now), or none without timers.
  std::optional<std::uint32_t> TimeToNextTimer();
  bool HasQueued() const { return !posted_.empty() || !input_.empty() || quit_.has_value(); }
  bool HasPaint() const { return !invalid_.IsEmpty(); }
  void Clear();

 private:
  struct Timer {
    unsigned interval = 0;
    std::uint32_t last = 0;
  };
  bool TakePaint(Message& out);
  bool TakeTimer(Message& out);

  Clock& clock_;
  std::deque<Message> posted_;
  std::deque<Message> input_;
  std::optional<int> quit_;
  Rect invalid_{};
  std::map<unsigned, Timer> timers_;
};

}  // namespace quill::platform
