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

  std::deque<std::string> texts;
  std::deque<std::int32_t> voices;
  std::deque<std::int32_t> heights;
  std::int32_t scrollPosition = -1;
  std::int32_t textAppended = 0;
  std::int32_t voiceAppended = 0;
};

}  // namespace quill
