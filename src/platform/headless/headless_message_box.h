// Message boxes for tests: every box shown is recorded; answers come from a queue the test
// fills (a box with no queued answer gets IDOK, IDNO when it asks yes or no, IDCANCEL when it
// asks OK or Cancel). A box may stay open for a scripted time, during which timers and paints are
// delivered as in a modal loop.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_window.h"
#include "platform/message_box.h"

namespace quill::platform {

class HeadlessMessageBox final : public MessageBoxService {
 public:
  struct Shown {
    std::string text;     // Shift-JIS
    std::string caption;  // Shift-JIS
    unsigned style = 0;
    int answer = 0;
    std::string plainText;  // what a box without a Japanese font shows
  };
  struct Answer {
    int answer = IDOK;
    std::uint32_t openMs = 0;  // how long the player takes to answer
  };

  HeadlessMessageBox(HeadlessClock& clock, HeadlessWindow& window)
      : clock_(clock), window_(window) {}

  int Show(std::string_view textSjis, std::string_view captionSjis, unsigned style) override;
  int ShowWithPlainText(std::string_view textSjis, std::string_view captionSjis, unsigned style,
                        std::string_view plainText) override;

  void QueueAnswer(int answer, std::uint32_t openMs = 0) { answers_.push_back({answer, openMs}); }
  const std::vector<Shown>& History() const { return history_; }
  void ClearHistory() { history_.clear(); }

 private:
  HeadlessClock& clock_;
  HeadlessWindow& window_;
  std::deque<Answer> answers_;
  std::vector<Shown> history_;
};

}  // namespace quill::platform
