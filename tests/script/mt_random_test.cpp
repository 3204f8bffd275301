#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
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
  // The reference outputs for seed 4357 (above), each reduced by hand.
  struct Case {
    std::uint32_t bound, expected;
  };
  const Case cases[] = {
      {10, 9},                    // 2867219139
      {1000, 162},                // 1585203162
      {0x80000000u, 965640481},   // 3113124129
      {0xFFFFFFFFu, 2953900839},  // a negative bound: the raw value
      {1, 0},                     // 2463794868
      {7, 2},                     // 3482265796
  };
  MTRandom random(4357);
  for (const Case& c : cases)
    EXPECT_EQ(random.NextBounded(c.bound), c.expected) << c.bound;
  MTRandom a(9), b(9);
  EXPECT_EQ(a.NextBounded(0), b.Next());  // no division by zero: the raw value
}

TEST(MTRandom, AClockSeededGeneratorTakesTheCLibrarysFirstValueForTheTimeAsItsSeed) {
  // Tried again when a second boundary falls between the two readings of the time.
  for (int attempt = 0; attempt < 5; ++attempt) {
    const std::time_t before = std::time(nullptr);
    MTRandom random;
    if (std::time(nullptr) != before)
      continue;
    std::srand(static_cast<unsigned>(before));
    MTRandom expected(static_cast<std::uint32_t>(std::rand() % 32768));
    for (int i = 0; i < 5; ++i)
      EXPECT_EQ(random.Next(), expected.Next()) << i;
    return;
  }
  FAIL() << "the time kept changing";
}

}  // namespace
}  // namespace quill
