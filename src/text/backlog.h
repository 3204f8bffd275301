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
  // A loaded game's view, kept to the pages there are.
  void ViewAt(std::int32_t position) {
    const auto oldest = static_cast<std::int32_t>(texts.empty() ? 0 : texts.size() - 1);
    scrollPosition = position < -1 ? -1 : (position > oldest ? oldest : position);
  }

  // The live page is kept aside (before a menu script): from here on the pages added are
  // counted, and the appended flags are remembered.
  void MarkLivePage();
  // The live page comes back: the pages added since the mark that begin with its text (a page
  // ended while the menu ran, cut short when it was still being typed) leave again with their
  // voices and heights, and the flags are put back, so that the page is added once, when it
  // ends. The mark ends here; nothing is taken after a Clear or for an empty text.
  void TakeBackLivePageCopies(const std::string& liveText);

 private:
  std::deque<std::string> texts;
  std::deque<std::int32_t> voices;
  std::deque<std::int32_t> heights;
  std::int32_t scrollPosition = -1;
  std::int32_t textAppended = 0;
  std::int32_t voiceAppended = 0;
  // Pages added since MarkLivePage, -1 with no mark; the flags at the mark.
  int addedSinceMark = -1;
  std::int32_t markTextAppended = 0;
  std::int32_t markVoiceAppended = 0;
};

}  // namespace quill
