// The stores of script variables and read marks.
#pragma once

#include <cstdint>
#include <map>

namespace quill {

using VariableBank = std::map<std::int32_t, std::int32_t>;
// Read marks of one script: message key -> 1 when read.
using ReadFlagMap = std::map<std::int32_t, std::uint8_t>;
// Script arrays: array number -> (index -> value).
using ScriptArrayMap = std::map<std::int32_t, std::map<std::int32_t, std::int32_t>>;

}  // namespace quill
