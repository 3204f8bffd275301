#include <gtest/gtest.h>

#include <string>

#include "text/ruby_group.h"

namespace quill {
namespace {

// 'S', then the stored text under key k: a pair before the group, the mark pair, two ruby
// characters, one base character.
std::string Stored(std::uint8_t k, std::size_t keep) {
  const std::string clear = std::string("\x82\xA0\xFF\xFF\x02\x82\xA9\x82\xF1\x01\x8A\xBF", 12);
  std::string s = "S";
  for (std::size_t i = 0; i < keep; ++i)
    s.push_back(static_cast<char>(static_cast<std::uint8_t>(clear[i]) ^ k));
  return s;
}

TEST(RubyGroup, TheGroupIsReadWhenItsCountsFitTheLine) {
  const struct {
    std::size_t keep;  // stored bytes of the line
    bool read;
  } cases[] = {
      {12, true},   // the whole group
      {11, false},  // the base character is cut
      {10, false},  // the base count's byte is the last: no base follows
      {9, false},   // the ruby reaches the line's end
      {4, false},   // the ruby count is missing
  };
  for (const std::uint8_t k : {std::uint8_t{0}, std::uint8_t{0x37}}) {
    for (const auto& c : cases) {
      const std::string bytes = Stored(k, c.keep);
      const TextLineView line{reinterpret_cast<const std::uint8_t*>(bytes.data()),
                              static_cast<int>(bytes.size()), k};
      RubyGroup group;
      ASSERT_EQ(ReadRubyGroup(line, 2, group), c.read) << c.keep << " key " << int{k};
      if (!c.read)
        continue;
      EXPECT_EQ(group.rubyCount, 2);
      EXPECT_EQ(group.ruby, "\x82\xA9\x82\xF1");
      EXPECT_EQ(group.baseCount, 1);
      EXPECT_EQ(group.base, line.text + 1 + 10);
      EXPECT_EQ(group.end, 12);
    }
  }
}

}  // namespace
}  // namespace quill
