/*
 * Answers message boxes from a queue, or with a default chosen by the button set, and records each
 * box once its open time has passed.
 */
#include "platform/headless/headless_message_box.h"

#include <algorithm>

namespace quill::platform {

int HeadlessMessageBox::Show(std::string_view textSjis, std::string_view captionSjis,
                             unsigned style) {
  // The low four bits of the style hold the button set; icon flags lie above them, so 0x24 still
  // counts as MB_YESNO.
  const unsigned buttons = style & 0x0F;
  Answer a{buttons == MB_YESNO ? IDNO : buttons == MB_OKCANCEL ? IDCANCEL : IDOK, 0};
  if (!answers_.empty()) {
    a = answers_.front();
    answers_.pop_front();
  }
  // The modal loop: time passes in small steps, paints and due timers reach the window.
  std::uint32_t left = a.openMs;
  while (left > 0) {
    const std::uint32_t step = std::min<std::uint32_t>(left, 10);
    clock_.Advance(step);
    left -= step;
    Message m;
    while (window_.Queue().PeekModal(m))
      window_.DispatchMessage(m);
  }
  history_.push_back({std::string(textSjis), std::string(captionSjis), style, a.answer, {}});
  return a.answer;
}

int HeadlessMessageBox::ShowWithPlainText(std::string_view textSjis, std::string_view captionSjis,
                                          unsigned style, std::string_view plainText) {
  const int answer = Show(textSjis, captionSjis, style);
  // Show adds its record last, after any box opened meanwhile, so back() is this box.
  history_.back().plainText = plainText;
  return answer;
}

}  // namespace quill::platform
