// The clear text of a choice item's line, as the choice windows collect it.
#pragma once

#include <string>

#include "script/script_line.h"

namespace quill {

// The byte pairs after the leading 'S', each byte XOR the line's key byte, then one 0xFE. A
// zero byte ends what a pair appends. The pairs run to the line's length: the key byte is no
// length (it is one byte of the record's key field), so a long line is read whole and a short
// one never past its end.
std::string ChoiceItemText(const ScriptLine& line);

}  // namespace quill
