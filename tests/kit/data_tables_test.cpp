/*
 * Checks the readable text forms of script data: tables and keyed lists are parsed, encoded and
 * read back through the engine's readers, while integer lists are checked straight after parsing.
 * Malformed text must give both a false result and a message.
 */
#include <gtest/gtest.h>

#include "archive/data_table_readers.h"
#include "kit/data_tables.h"

namespace quill {
namespace {

TEST(KitDataTables, ReadableFormsRoundTripThroughTheEngineReaders) {
  std::string error;
  std::vector<IntTable> tables;
  // The number after "table" is the column count, so four values under "table 2" make two rows;
  // 0x10 reads as 16.
  ASSERT_TRUE(
      kit::ParseTableList("table 2  # two columns\n1 2\n3 -4\ntable 1\n0x10\n", tables, error))
      << error;
  std::vector<IntTable> read;
  ParseTableList(kit::EncodeTableList(tables), read);
  EXPECT_EQ(read, (std::vector<IntTable>{{{1, 2}, {3, -4}}, {{16}}}));

  std::vector<kit::KeyedList> lists;
  ASSERT_TRUE(kit::ParseKeyedLists("array 3\n7 8 9\narray 1\n5\n", lists, error)) << error;
  ScriptArrayValues arrays{{1, {}}, {3, {}}};
  ParseKeyedLists(kit::EncodeKeyedLists(lists), arrays);
  // Values land under their own key whatever the input order, paired with indices from 0.
  EXPECT_EQ(arrays, (ScriptArrayValues{{1, {{0, 5}}}, {3, {{0, 7}, {1, 8}, {2, 9}}}}));

  std::vector<std::int32_t> ints;
  // 4294967295 is 2^32 − 1, accepted as the unsigned spelling of −1.
  ASSERT_TRUE(kit::ParseIntList("1 2 4294967295", ints, error)) << error;
  EXPECT_EQ(ints, (std::vector<std::int32_t>{1, 2, -1}));
}

TEST(KitDataTables, ReadableFormErrors) {
  struct Case {
    const char* what;
    bool (*parse)(std::string_view, std::string&);
    const char* text;
  };
  // Unary plus makes the captureless lambda a function pointer, so parsers with different output
  // types fit one Case field.
  const auto tables = +[](std::string_view t, std::string& e) {
    std::vector<std::vector<std::vector<std::int32_t>>> out;
    return kit::ParseTableList(t, out, e);
  };
  const auto arrays = +[](std::string_view t, std::string& e) {
    std::vector<kit::KeyedList> out;
    return kit::ParseKeyedLists(t, out, e);
  };
  const auto pairs = +[](std::string_view t, std::string& e) {
    std::vector<std::pair<std::int32_t, std::int32_t>> out;
    return kit::ParsePairList(t, out, e);
  };
  const Case cases[] = {
      {"values before a table", tables, "1 2"}, {"a short row", tables, "table 3\n1 2"},
      {"not a number", tables, "table 1\nx"},   {"values before an array", arrays, "4"},
      {"an odd count", pairs, "1 2 3"},         {"out of range", pairs, "1 99999999999"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(c.parse(c.text, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

}  // namespace
}  // namespace quill
