// The pages the message window has ended, with the voice of each, newest last.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

namespace quill {

class Backlog {
 public:
  static constexpr std::size_t kMaxPages = 101;

  void Clear();
  // Adds a page unless a backlog page is in view, the text is empty or a page was added since
  // the flags were last cleared; 1 when added.
  int Append(const std::string& text, std::int32_t height);
  void AppendVoice(std::int32_t voice);
  std::int32_t VoiceAtScroll() const;
  std::string TextAtScroll() const;
  void ClearAppendedFlags() { textAppended = voiceAppended = 0; }
  // A saved page comes back as the newest; past kMaxPages the oldest leaves.
  void Restore(std::string text, std::int32_t voice, std::int32_t height);

  // The pages from the oldest, their voices (-1 none) and the heights they used.
  const std::deque<std::string>& Texts() const { return texts; }
  const std::deque<std::int32_t>& Voices() const { return voices; }
  const std::deque<std::int32_t>& Heights() const { return heights; }
  // The page in view: -1 the live page, 0 the newest ended page, and so on back.
  std::int32_t ScrollPosition() const { return scrollPosition; }
  // Paging back stays on the oldest page (an empty backlog still leaves the live page, so that
  // nothing is added until the view is left); paging forward stays on the newest. Only leaving
  // the view returns to the live page.
  void ScrollBack();
  void ScrollForward();
  void LeaveView() { scrollPosition = -1; }

 private:
  std::deque<std::string> texts;
  std::deque<std::int32_t> voices;
  std::deque<std::int32_t> heights;
  std::int32_t scrollPosition = -1;
  std::int32_t textAppended = 0;
  std::int32_t voiceAppended = 0;
};

}  // namespace quill
