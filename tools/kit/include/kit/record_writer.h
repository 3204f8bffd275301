// Writer of the record stream of compiled scripts and of the system file (the mirror of the
// engine's record reader).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace quill::kit {

// Appends one line as a record. A line that begins with 'S' is written as message text, with
// key as its key field.
void AppendLineRecord(std::vector<std::uint8_t>& out, std::span<const std::uint8_t> line,
                      std::uint8_t key = 0);

}  // namespace quill::kit
