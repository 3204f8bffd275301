// The readers of the data tables' bytes. Every count is checked against the bytes that follow
// it: reading stops at the first field that does not fit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "script/int_table.h"

namespace quill {

// Array number → (element → value).
using ScriptArrayValues = std::map<std::int32_t, std::map<std::int32_t, std::int32_t>>;

// 'q': appends one table per table record.
void ParseTableList(std::span<const std::uint8_t> bytes, std::vector<IntTable>& out);
// 't': puts each list's values into the existing array of its number; elements that exist
// keep their values, lists of arrays that do not exist are passed over.
void ParseKeyedLists(std::span<const std::uint8_t> bytes, ScriptArrayValues& arrays);
// 'v': appends the pairs of the group at position; returns where the next group begins.
std::size_t ParsePairs(std::span<const std::uint8_t> stream, std::size_t position,
                       std::vector<std::pair<std::int32_t, std::int32_t>>& out);

}  // namespace quill
