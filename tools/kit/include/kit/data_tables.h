// Writers of the data tables and name lists (the mirrors of the engine's table readers), and
// their readable source forms.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill::kit {

// 'l': the values, u32 each.
std::vector<std::uint8_t> EncodeIntList(const std::vector<std::int32_t>& values);
// 'q': the table count, then per table its columns, its rows and the rows' values.
std::vector<std::uint8_t> EncodeTableList(
    const std::vector<std::vector<std::vector<std::int32_t>>>& tables);
// 't': the list count, then per list its value count, its array number and the values.
struct KeyedList {
  std::int32_t array = 0;
  std::vector<std::int32_t> values;
};
std::vector<std::uint8_t> EncodeKeyedLists(const std::vector<KeyedList>& lists);
// 'v': the pair count, then the pairs.
std::vector<std::uint8_t> EncodePairList(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs);
// 'h', 'i': a zero-terminated name.
std::vector<std::uint8_t> EncodeName(std::string_view name);

// Readable forms: whitespace-separated integers, '#' to the end of a line a comment.
// ints: the values. tables: per table "table COLUMNS", then rows of that many values.
// arrays: per list "array NUMBER", then its values. pairs: first and second, alternately.
bool ParseIntList(std::string_view text, std::vector<std::int32_t>& out, std::string& error);
bool ParseTableList(std::string_view text, std::vector<std::vector<std::vector<std::int32_t>>>& out,
                    std::string& error);
bool ParseKeyedLists(std::string_view text, std::vector<KeyedList>& out, std::string& error);
bool ParsePairList(std::string_view text, std::vector<std::pair<std::int32_t, std::int32_t>>& out,
                   std::string& error);

}  // namespace quill::kit
