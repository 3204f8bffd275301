/*
 * Ended pages go into three parallel deques, and a scroll position counted from the newest picks
 * what is read back. Text and voice arrive by separate calls, each accepted once until
 * ClearAppendedFlags and neither while scrollPosition is other than -1. MarkLivePage starts a
 * count of added pages, which limits how far back TakeBackLivePageCopies searches.
 */
#include "text/backlog.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace quill {
namespace {

// Entry n - 1 - s of n; past the oldest the oldest; none with no entries or the live page.
template <typename List>
const typename List::value_type* AtScroll(const List& list, std::int32_t s) {
  if (list.empty() || s < 0)
    return nullptr;
  const std::size_t n = list.size();
  const std::size_t back = static_cast<std::size_t>(s);
  // With three entries, 0 gives index 2, 2 gives index 0, and 5 also gives index 0.
  return back < n ? &list[n - 1 - back] : &list.front();
}

}  // namespace

void Backlog::Clear() {
  texts.clear();
  voices.clear();
  heights.clear();
  scrollPosition = -1;
  textAppended = 0;
  voiceAppended = 0;
  addedSinceMark = -1;
}

int Backlog::Append(const std::string& text, std::int32_t height) {
  if (scrollPosition != -1 || text.empty() || textAppended == 1)
    return 0;
  if (texts.size() >= kMaxPages) {
    texts.pop_front();
    if (!heights.empty())
      heights.pop_front();
  }
  texts.push_back(text);
  heights.push_back(height);
  textAppended = 1;
  // Counting up from -1 would give 0, which stands for a mark with no pages added yet.
  if (addedSinceMark != -1)
    ++addedSinceMark;
  return 1;
}

void Backlog::AppendVoice(std::int32_t voice) {
  if (scrollPosition != -1 || voiceAppended == 1)
    return;
  if (voices.size() >= kMaxPages)
    voices.pop_front();
  voices.push_back(voice);
  voiceAppended = 1;
}

void Backlog::Restore(std::string text, std::int32_t voice, std::int32_t height) {
  texts.push_back(std::move(text));
  voices.push_back(voice);
  heights.push_back(height);
  if (texts.size() > kMaxPages) {
    texts.pop_front();
    voices.pop_front();
    heights.pop_front();
  }
}

void Backlog::MarkLivePage() {
  addedSinceMark = 0;
  markTextAppended = textAppended;
  markVoiceAppended = voiceAppended;
}

void Backlog::TakeBackLivePageCopies(const std::string& liveText) {
  // The mark ends before the early returns, so a second call removes nothing.
  const int added = std::exchange(addedSinceMark, -1);
  if (added <= 0 || liveText.empty())
    return;
  // Old pages may have been dropped since the mark, so the count is capped at the pages left; with
  // 101 pages and 3 added, indexes 100 down to 98 are checked.
  const std::size_t first = texts.size() - std::min(static_cast<std::size_t>(added), texts.size());
  bool taken = false;
  // From the newest down, so that an erased page moves none still to be looked at; voices and
  // heights run beside the texts, newest last.
  for (std::size_t i = texts.size(); i-- > first;) {
    if (texts[i].compare(0, liveText.size(), liveText) != 0)
      continue;
    const auto eraseBeside = [this, i](auto& list) {
      // A list of another length cannot be matched by index and is left alone; texts shrinks last
      // because its size is the one compared.
      if (list.size() == texts.size())
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
    };
    eraseBeside(voices);
    eraseBeside(heights);
    texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(i));
    taken = true;
  }
  if (taken) {
    textAppended = markTextAppended;
    voiceAppended = markVoiceAppended;
  }
}

void Backlog::ScrollBack() {
  const std::int32_t s = scrollPosition + 1;
  // With three pages the position stops at 2.
  if (s < static_cast<std::int32_t>(texts.size()) || texts.empty())
    scrollPosition = s;
}

void Backlog::ScrollForward() {
  if (scrollPosition > 0 && !texts.empty())
    --scrollPosition;
}

std::int32_t Backlog::VoiceAtScroll() const {
  const std::int32_t* v = AtScroll(voices, scrollPosition);
  return v != nullptr ? *v : -1;
}

std::string Backlog::TextAtScroll() const {
  const std::string* t = AtScroll(texts, scrollPosition);
  return t != nullptr ? *t : std::string{};
}

}  // namespace quill
