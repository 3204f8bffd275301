/*
 * Reads plain lists of numbers from text and encodes such lists as little-endian 32-bit words. The
 * two halves meet in the vectors: a caller parses a source first, then hands the result to the
 * matching Encode function. Parsing works on a flat run of words, so line breaks in a source have
 * no meaning beyond ending a comment. The parsers append to the output they are given.
 */
#include "kit/data_tables.h"

#include <sstream>

namespace quill::kit {
namespace {

void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void AppendI32(std::vector<std::uint8_t>& out, std::int32_t v) {
  AppendU32(out, static_cast<std::uint32_t>(v));
}

// The words of a readable source with its comments removed.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    // Without a '#' find returns npos, and substr then keeps the whole line.
    std::istringstream fields(line.substr(0, line.find('#')));
    std::string w;
    while (fields >> w)
      words.push_back(w);
  }
  return words;
}

// Base 0 takes decimal, 0x hexadecimal and, after a leading 0, octal: 010 is 8. The range spans
// both signed and unsigned 32-bit numbers, so 0xFFFFFFFF and -1 give the same stored value.
bool ToInt(const std::string& word, std::int32_t& out, std::string& error) {
  try {
    std::size_t used = 0;
    const long long v = std::stoll(word, &used, 0);
    // stoll stops at the first character it cannot use, so 12abc has used at 2 and is refused
    // here. The throw lands in the handler below, together with stoll's own failures.
    if (used != word.size() || v < INT32_MIN || v > UINT32_MAX)
      throw std::out_of_range(word);
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
  } catch (const std::exception&) {
    error = "not a 32-bit number: " + word;
    return false;
  }
}

}  // namespace

// No count is stored, unlike in the other lists; the number of values follows from the size of the
// entry.
std::vector<std::uint8_t> EncodeIntList(const std::vector<std::int32_t>& values) {
  std::vector<std::uint8_t> out;
  for (const std::int32_t v : values)
    AppendI32(out, v);
  return out;
}

std::vector<std::uint8_t> EncodeTableList(
    const std::vector<std::vector<std::vector<std::int32_t>>>& tables) {
  std::vector<std::uint8_t> out;
  AppendU32(out, static_cast<std::uint32_t>(tables.size()));
  for (const auto& table : tables) {
    // Columns come before rows, and the width is taken from the first row. Rows carry no length of
    // their own, so they must be equally long, as ParseTableList makes them. A table of two rows
    // and three columns is stored as 3, 2 and six values.
    AppendU32(out, static_cast<std::uint32_t>(table.empty() ? 0 : table[0].size()));
    AppendU32(out, static_cast<std::uint32_t>(table.size()));
    for (const auto& row : table) {
      for (const std::int32_t v : row)
        AppendI32(out, v);
    }
  }
  return out;
}

std::vector<std::uint8_t> EncodeKeyedLists(const std::vector<KeyedList>& lists) {
  std::vector<std::uint8_t> out;
  AppendU32(out, static_cast<std::uint32_t>(lists.size()));
  for (const KeyedList& list : lists) {
    // The value count stands before the array number, the reverse of the readable form, where the
    // number comes first and the count is implied.
    AppendU32(out, static_cast<std::uint32_t>(list.values.size()));
    AppendI32(out, list.array);
    for (const std::int32_t v : list.values)
      AppendI32(out, v);
  }
  return out;
}

std::vector<std::uint8_t> EncodePairList(
    const std::vector<std::pair<std::int32_t, std::int32_t>>& pairs) {
  std::vector<std::uint8_t> out;
  AppendU32(out, static_cast<std::uint32_t>(pairs.size()));
  for (const auto& [first, second] : pairs) {
    AppendI32(out, first);
    AppendI32(out, second);
  }
  return out;
}

std::vector<std::uint8_t> EncodeName(std::string_view name) {
  std::vector<std::uint8_t> out(name.begin(), name.end());
  // The zero byte ends the name; an empty name is stored as that one byte.
  out.push_back(0);
  return out;
}

bool ParseIntList(std::string_view text, std::vector<std::int32_t>& out, std::string& error) {
  for (const std::string& w : Words(text)) {
    std::int32_t v = 0;
    if (!ToInt(w, v, error))
      return false;
    out.push_back(v);
  }
  return true;
}

bool ParseTableList(std::string_view text, std::vector<std::vector<std::vector<std::int32_t>>>& out,
                    std::string& error) {
  const std::vector<std::string> words = Words(text);
  std::int32_t columns = 0;
  // The loop has no step of its own: a table heading moves i by two words and a row by its column
  // count. The keyword is looked for only where a row could start. After "table 2", the words 1 2
  // 3 4 make the rows {1, 2} and {3, 4}; a fifth value would be a short row.
  for (std::size_t i = 0; i < words.size();) {
    if (words[i] == "table") {
      if (i + 1 >= words.size() || !ToInt(words[i + 1], columns, error) || columns < 0) {
        error = "expected: table COLUMNS";
        return false;
      }
      out.emplace_back();
      i += 2;
      continue;
    }
    // A table of no columns is allowed as long as no values follow it. Without the zero test a row
    // would consume no words and this loop would not end.
    if (out.empty() || columns == 0) {
      error = "values before a table of columns";
      return false;
    }
    auto& row = out.back().emplace_back();
    for (std::int32_t c = 0; c < columns; ++c, ++i) {
      std::int32_t v = 0;
      if (i >= words.size() || !ToInt(words[i], v, error)) {
        error = "a row of the table is short";
        return false;
      }
      row.push_back(v);
    }
  }
  return true;
}

bool ParseKeyedLists(std::string_view text, std::vector<KeyedList>& out, std::string& error) {
  const std::vector<std::string> words = Words(text);
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (words[i] == "array") {
      // The list is added before its number is read, so an array with no values after it is kept
      // as an empty list.
      KeyedList& list = out.emplace_back();
      if (++i >= words.size() || !ToInt(words[i], list.array, error)) {
        error = "expected: array NUMBER";
        return false;
      }
      continue;
    }
    std::int32_t v = 0;
    if (out.empty()) {
      error = "values before an array";
      return false;
    }
    if (!ToInt(words[i], v, error))
      return false;
    out.back().values.push_back(v);
  }
  return true;
}

bool ParsePairList(std::string_view text, std::vector<std::pair<std::int32_t, std::int32_t>>& out,
                   std::string& error) {
  // Collected apart from out, which stays as it was when a word is bad or the count is odd. Pairs
  // are formed by position: 1 2 3 4 gives (1, 2) and (3, 4), wherever the lines break.
  std::vector<std::int32_t> values;
  if (!ParseIntList(text, values, error))
    return false;
  if (values.size() % 2 != 0) {
    error = "an odd count of values";
    return false;
  }
  for (std::size_t i = 0; i < values.size(); i += 2)
    out.emplace_back(values[i], values[i + 1]);
  return true;
}

}  // namespace quill::kit
