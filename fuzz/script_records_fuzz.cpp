// Compiled scripts: the record splitter, then every operand of every line decoded in turn.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "script/script_line_store.h"
#include "script/script_operands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quill::ScriptLineStore store;
  if (!store.Parse(std::span(data, size)))
    return 0;
  quill::ScriptOperands operands;
  for (quill::ScriptLine line : store.Lines()) {
    operands.DecodeCommand(line);
    // Take whatever operand comes next until none decodes.
    for (int guard = 0; guard < quill::ScriptLine::kCapacity; ++guard) {
      std::int32_t v = 0;
      std::string s;
      if (!operands.DecodeNumber(line, v) && !operands.DecodeVariable(line, v) &&
          !operands.DecodeString(line, s) && !operands.PushComparison(line))
        break;
      if (!s.empty())
        static_cast<void>(quill::ScriptOperands::ClearText(s));
    }
  }
  store.SeekLine(store.LineCount());
  static_cast<void>(store.NextLine());
  return 0;
}
