/*
 * Checks how the key list of the system file becomes numbers, and how a whole system file written
 * by the kit reads back through LZW. The first test parses hand-built lists with a table of its
 * own; the other two write a game to a temporary folder, open it and compare the fields.
 */
#include <gtest/gtest.h>

#include <string>

#include "archive/lzw.h"
#include "archive/system_key_table.h"
#include "kit/system_file.h"
#include "resources/engine_strings.h"
#include "script/script_exception.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// Builds one token: the key, its value bytes and the end byte 0xC9. An empty byte list is allowed
// and stands for the value -1.
std::string Token(std::string key, std::initializer_list<int> bytes) {
  for (const int b : bytes)
    key += static_cast<char>(b);
  return key + '\xC9';
}

// Parses into a new table on each call, since repeated keys add up and values would otherwise
// carry over between cases. The bytes are passed as unsigned, so 200 stays 200 where char is
// signed.
std::int32_t Parse(const std::string& list, const char* key) {
  SystemKeyTable t;
  t.Parse(std::span(reinterpret_cast<const std::uint8_t*>(list.data()), list.size()));
  return t.Get(key);
}

TEST(SystemKeys, TokenValues) {
  struct Case {
    const char* what;
    std::string list;
    const char* key;
    std::int32_t value;
  };
  // Lists start with a filler '#' because the parser skips the first byte. Value bytes are summed,
  // as in 200 + 200 + 200 + 120 = 720, and 250 sets the sum back to 0, so 200, 250, 7 gives 7. A
  // token without bytes counts as -1, so a second one with 5 brings the key to 4.
  const Case cases[] = {
      {"no value bytes", "#" + Token("W:", {}), "W:", -1},
      {"bytes add", "#" + Token("H:", {200, 200, 200, 120}), "H:", 720},
      {"250 resets", "#" + Token("H:", {200, 250, 7}), "H:", 7},
      {"250 alone", "#" + Token("H:", {250}), "H:", 0},
      {"other bytes are ignored", "#" + Token("F:", {10, 220, 255, 5}), "F:", 15},
      {"a repeated key adds", "#" + Token("F:", {10}) + Token("F:", {5}), "F:", 15},
      {"-1 then bytes", "#" + Token("F:", {}) + Token("F:", {5}), "F:", 4},
      {"the last token lacks its end", "#" + Token("W:", {3}) + "H:\x05", "H:", 0},
      {"...and only it", "#" + Token("W:", {3}) + "H:\x05", "W:", 3},
      {"an unlisted key", "#" + Token("ZZ:", {5}), "W:", 0},
      {"the first byte is skipped", Token("W:", {5}), "W:", 0},
      // Keys that share letters: each token goes to the first key it begins with.
      {"AL: is not L:", "#" + Token("AL:", {4}), "L:", 0},
      {"L:", "#" + Token("L:", {4}), "L:", 4},
      {"US: is not S:", "#" + Token("US:", {9}), "S:", 0},
      {"TC: is not T:", "#" + Token("TC:", {1}), "T:", 0},
      {"TC:", "#" + Token("TC:", {1}), "TC:", 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Parse(c.list, c.key), c.value) << c.what;
}

TEST(SystemKeys, AllKeysRoundTripThroughTheKitWithTheirDefaults) {
  test::TempDir folder;
  test::KitGame game;
  game.system.keys.clear();
  // Every second key is written (with its index + 1000 as value); the others stay 0.
  for (std::size_t i = 0; i < SystemKeyTable::kKeys.size(); i += 2)
    game.system.keys.emplace_back(SystemKeyTable::kKeys[i], static_cast<int>(i) + 1000);
  // BV: and W: get fixed values whatever their index, so the expected value below tests for them
  // before it looks at even and odd.
  game.system.keys.emplace_back("BV:", 0);
  game.system.keys.emplace_back("W:", -1);
  game.Write(folder.Str());
  // Reading the system file needs no picture decoders, so a plain LZW will do.
  LZW lzw;
  lzw.OpenArchives(folder.Str());
  for (std::size_t i = 0; i < SystemKeyTable::kKeys.size(); ++i) {
    const std::string_view key = SystemKeyTable::kKeys[i];
    const std::int32_t expected = key == "W:"    ? -1
                                  : key == "BV:" ? 0
                                  : i % 2 == 0   ? int(i) + 1000
                                                 : 0;
    EXPECT_EQ(lzw.System().systemKeys.At(i), expected) << key;
    EXPECT_EQ(lzw.System().systemKeys.Get(key), expected) << key;
  }
  EXPECT_EQ(lzw.System().screenWidth, -1);
  EXPECT_EQ(lzw.System().screenHeight, 0);
  // T: has index 2 in the key table, which gives 2 + 1000.
  EXPECT_EQ(lzw.System().textWindowKind, 1002);
  EXPECT_EQ(lzw.System().clickWaitAnimation, 0);
  EXPECT_TRUE(lzw.SeenFlagVariables().empty());  // BV 0 makes no flags
}

TEST(SystemKeys, RecordsAndRawSections) {
  struct Case {
    std::size_t a;
    std::size_t b;
  };
  // The sections are tried both empty, with just one filled, and both filled, so a wrong length of
  // the first would shift the second.
  for (const Case c : {Case{0, 0}, Case{0, 5}, Case{300, 0}, Case{1000, 2000}}) {
    test::TempDir folder;
    test::KitGame game;
    game.system.caption = "Sample Game";  // begins with 'S', like message records
    game.system.keys = {{"BV:", 3}, {"T:", 9999}};
    game.system.lineBreaking = {"AH:\x81\x42", "AL:\x81\x41", "WC:\x81\x45"};
    game.system.emptySlotLabel = "----";
    // Each number takes two bytes, 32 in all. The check below finds 254 as 01 FF and 1 as FF 01,
    // which fits 1 × 254 + 0 and 0 × 254 + 1 with 0xFF written for a zero.
    game.system.saveListNumbers = {254, 1, 255, 256, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 64769};
    // The bytes wrap at 256, and as 7 shares no factor with 256, the 300-byte case contains every
    // byte value, 0xC9 included.
    for (std::size_t k = 0; k < c.a; ++k)
      game.system.sectionA.push_back(static_cast<std::uint8_t>(k * 7));
    // Filled with the byte that ends tokens and labels, so a reader that looked for an end byte
    // would stop too early.
    game.system.sectionB.assign(c.b, 0xC9);
    game.Write(folder.Str());
    LZW lzw;
    lzw.OpenArchives(folder.Str());
    EXPECT_EQ(lzw.System().windowCaption, "Sample Game");
    EXPECT_EQ(lzw.System().textWindowSpecs[0], "AH:\x81\x42");
    EXPECT_EQ(lzw.System().textWindowSpecs[1], "AL:\x81\x41");
    EXPECT_EQ(lzw.System().textWindowSpecs[2], "WC:\x81\x45");
    // The label keeps its end byte, and the packed save-list numbers follow in the same string.
    EXPECT_EQ(lzw.System().emptySlotLabel.substr(0, 5), "----\xC9");
    ASSERT_EQ(lzw.System().emptySlotLabel.size(), 5u + 32u);  // sixteen numbers without a zero byte
    EXPECT_EQ(lzw.System().emptySlotLabel.substr(5, 4), std::string("\x01\xFF\xFF\x01", 4));
    EXPECT_EQ(lzw.System().textWindowKind, 9999);
    EXPECT_EQ(lzw.SeenFlagCount(), 3);
    EXPECT_EQ(lzw.SeenFlagVariables(), (std::map<int, int>{{0, 0}, {1, 0}, {2, 0}}));
    // The sizes must match before std::equal runs, because it takes the length from the first
    // range and would read past a shorter second one.
    ASSERT_EQ(lzw.System().buttonMapSectionA.size(), static_cast<int>(c.a));
    ASSERT_EQ(lzw.System().buttonMapSectionB.size(), static_cast<int>(c.b));
    EXPECT_TRUE(std::equal(game.system.sectionA.begin(), game.system.sectionA.end(),
                           lzw.System().buttonMapSectionA.data()));
    EXPECT_TRUE(std::equal(game.system.sectionB.begin(), game.system.sectionB.end(),
                           lzw.System().buttonMapSectionB.data()));
  }
}

}  // namespace
}  // namespace quill
