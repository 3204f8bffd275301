/*
 * Turns a script's record stream into lines and walks a cursor over them. Parse replaces the lines
 * but leaves lineIndex alone; Rewind puts it back to 0. Every read goes through Current, which
 * yields the end line for an index outside the lines, so walking past the end needs no special
 * case.
 */
#include "script/script_line_store.h"

#include <cstring>

namespace quill {
namespace {

std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// A text record: 'S', a u32 key field (low byte used), then the text bytes.
constexpr std::size_t kTextHeader = 5;

}  // namespace

ScriptLineStore::ScriptLineStore() {
  endLine_.SetText(kFileEndText);
}

bool ScriptLineStore::Parse(std::span<const std::uint8_t> bytes) {
  // Collected aside and moved in only after the last record, so an early return leaves lines_
  // untouched.
  std::vector<ScriptLine> parsed;
  std::size_t i = 0;
  const std::size_t size = bytes.size();
  while (i < size) {
    if (size - i < 4)
      return false;
    const std::uint32_t length = ReadU32(bytes.data() + i);
    i += 4;
    if (length == 0)
      continue;  // an empty record adds no line
    // Compared with what is left, not as i + length, so a huge length cannot wrap the sum.
    if (length > size - i)
      return false;
    const std::uint8_t* payload = bytes.data() + i;
    ScriptLine& line = parsed.emplace_back();
    if (payload[0] == 'S') {
      if (length < kTextHeader || length - 4 > static_cast<std::uint32_t>(ScriptLine::kCapacity))
        return false;
      line.key = payload[1];
      // The 'S' stays but the four key bytes go: a record of 8 bytes gives a line of 4, 'S' and
      // three text bytes.
      line.length = static_cast<std::int32_t>(length - 4);
      line.text[0] = 'S';
      std::memcpy(line.text.data() + 1, payload + kTextHeader, length - kTextHeader);
    } else {
      if (length > static_cast<std::uint32_t>(ScriptLine::kCapacity))
        return false;
      line.length = static_cast<std::int32_t>(length);
      std::memcpy(line.text.data(), payload, length);
    }
    i += length;
  }
  lines_ = std::move(parsed);
  return true;
}

void ScriptLineStore::Rewind(const ScriptLine& line) {
  lineIndex = 0;
  endLine_ = line;
}

void ScriptLineStore::SeekLine(std::int32_t n) {
  if (n < 0 || n > LineCount() || n < lineIndex)
    return;
  lineIndex = n;
}

ScriptLine ScriptLineStore::NextLine() {
  if (lineIndex < LineCount())
    ++lineIndex;
  return CurrentLine();
}

ScriptLine ScriptLineStore::CurrentLine() const {
  return Current();
}

const ScriptLine& ScriptLineStore::Current() const {
  if (lineIndex >= 0 && lineIndex < LineCount())
    return lines_[static_cast<std::size_t>(lineIndex)];
  return endLine_;
}

}  // namespace quill
