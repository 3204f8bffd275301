// The lines of the running script with a cursor. Past the last line the cursor yields the end
// line ("<File End>").
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "script/script_line.h"

namespace quill {

class ScriptLineStore {
 public:
  ScriptLineStore();

  // Rebuilds the lines from a record stream: records of a u32 length and that many payload
  // bytes. Returns false, and keeps the lines it had, when a record runs past the input, a
  // text record is shorter than its header or a line would exceed its capacity.
  bool Parse(std::span<const std::uint8_t> bytes);
  // Index 0, end line := line, cursor on the first line.
  void Rewind(const ScriptLine& line);
  // Moves the cursor forward to line n; n beyond the line count or behind the index moves
  // nothing, n equal to the count lands on the end line.
  void SeekLine(std::int32_t n);
  // Advances by one line (never past the end line) and returns the line now under the cursor.
  ScriptLine NextLine();
  ScriptLine CurrentLine() const;
  // The line under the cursor without a copy.
  const ScriptLine& Current() const;

  std::int32_t LineCount() const { return static_cast<std::int32_t>(lines_.size()); }
  const std::vector<ScriptLine>& Lines() const { return lines_; }
  const ScriptLine& EndLine() const { return endLine_; }

  // Lines the cursor has passed since the script was loaded or rewound.
  std::int32_t lineIndex = 0;

 private:
  std::vector<ScriptLine> lines_;
  ScriptLine endLine_;
};

}  // namespace quill
