#include "text/backlog.h"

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

void Backlog::ScrollBack() {
  const std::int32_t s = scrollPosition + 1;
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
