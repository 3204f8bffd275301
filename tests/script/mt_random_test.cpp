#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "script/mt_random.h"

namespace quill {
namespace {

// The 1998 reference seeding, written out to hand its state to the standard generator.
std::mt19937 StandardWithReferenceSeeding(std::uint32_t s) {
  std::ostringstream state;
  for (int i = 0; i < 624; ++i) {
    state << ((s & 0xFFFF0000u) | ((s * 69069u + 1u) >> 16)) << ' ';
    s = s * 69069u * 69069u + 69069u + 1u;
  }
  std::istringstream in(state.str());
  std::mt19937 generator;
  in >> generator;
  return generator;
}

TEST(MTRandom, MatchesTheReferenceSequence) {
  MTRandom random(4357);
  const std::uint32_t first[] = {2867219139u, 1585203162u, 3113124129u,
                                 2953900839u, 2463794868u, 3482265796u};
  for (std::uint32_t expected : first)
    EXPECT_EQ(random.Next(), expected);

  for (std::uint32_t seed : {0u, 1u, 4357u, 32767u, 0xFFFFFFFFu}) {
    MTRandom ours(seed);
    std::mt19937 standard = StandardWithReferenceSeeding(seed);
    for (int i = 0; i < 2000; ++i)  // more than one regeneration
      ASSERT_EQ(ours.Next(), standard()) << "seed " << seed << " draw " << i;
  }
}

TEST(MTRandom, BoundedDraws) {
  MTRandom random(7);
  for (int i = 0; i < 200; ++i) {
    EXPECT_EQ(random.NextBounded(1), 0u);
    EXPECT_LT(random.NextBounded(10), 10u);
  }
  MTRandom a(9), b(9);
  EXPECT_EQ(a.NextBounded(0), b.Next());  // no division by zero: the raw value
  // A negative bound taken as unsigned: practically the raw value.
  EXPECT_EQ(a.NextBounded(static_cast<std::uint32_t>(-1)), b.Next() % 0xFFFFFFFFu);
}

TEST(MTRandom, AClockSeededGeneratorDraws) {
  MTRandom random;
  const std::uint32_t v = random.Next();
  static_cast<void>(v);
  EXPECT_LT(random.NextBounded(3), 3u);
}

}  // namespace
}  // namespace quill
