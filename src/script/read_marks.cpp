// The read-mark maps and the marks of the line being prepared.
#include "script/read_marks.h"

namespace quill {

void ReadMarks::Create(const std::vector<int>& scripts) {
  ReadFlagMaps.clear();
  for (const int script : scripts)
    ReadFlagMaps[script];
}

std::uint8_t ReadMarks::Mark(std::int32_t script, std::int32_t key) const {
  const auto map = ReadFlagMaps.find(script);
  if (map == ReadFlagMaps.end())
    return 0;
  const auto it = map->second.find(key);
  return it == map->second.end() ? 0 : it->second;
}

bool ReadMarks::SetMark(std::int32_t script, std::int32_t key, std::uint8_t mark) {
  const auto map = ReadFlagMaps.find(script);
  if (map == ReadFlagMaps.end())
    return false;
  map->second[key] = mark;
  return true;
}

std::uint8_t ReadMarks::Enter(std::int32_t script, std::int32_t key) {
  currentScript = script;
  currentMessageKey = key;
  return Mark(script, key);
}

bool ReadMarks::Record(std::uint8_t read, int readAll, int menuSnapshot) {
  currentLineRead = readAll == 1 ? 1 : read;
  // The two flags part here: read-all raises only the current one, and a snapshot clears only the
  // next one. An unread line with readAll 1 and no snapshot gives current 1, next 0.
  nextLineRead = menuSnapshot == 1 ? 0 : read;
  // Uses the script and key that Enter stored, so Enter has to run first for each line.
  const auto map = ReadFlagMaps.find(currentScript);
  if (map == ReadFlagMaps.end())
    return false;
  const std::uint8_t mark = menuSnapshot == 1 ? 0 : 1;
  // The lookup enters an absent key as 0. With a snapshot the new mark is 0, so a fresh line
  // reports no change, while a stored 1 is turned back to 0 and reported.
  std::uint8_t& stored = map->second[currentMessageKey];
  if (stored == mark)
    return false;
  stored = mark;
  return true;
}

void ReadMarks::SetNextFrom(std::int32_t script, std::int32_t key) {
  const auto map = ReadFlagMaps.find(script);
  nextLineRead = map == ReadFlagMaps.end() ? 0 : map->second[key];
}

void ReadMarks::SetNextAfterCurrent(std::int32_t script, bool atScriptEnd, const CallStack& calls) {
  if (!atScriptEnd)
    SetNextFrom(script, currentMessageKey + 1);
  else if (!calls.empty())
    SetNextFrom(calls.back().script, calls.back().line + 1);
}

}  // namespace quill
