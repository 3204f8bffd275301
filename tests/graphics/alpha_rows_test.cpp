/*
 * Compares the fast pixel-row functions with their plain reference versions, byte for byte, and
 * ties the copy mode's reference to the blend formula. Planes made from fixed seeds give both
 * versions the same input, so a failure can be repeated. The comparisons run once for each
 * instruction set that was built and that this CPU supports; the fixture forces each in turn and
 * lifts the override at the end.
 */
#include "graphics/alpha_rows.h"

#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstdint>
#include <vector>

namespace quill {
namespace {

// Rows of every kind of flag stretch the fast rows take apart: clear, opaque, blended with one
// alpha or three, mixed; alphas at the levels where rounding and the ends show.
struct Planes {
  // Colour, alpha and dest hold three bytes per pixel, opaque and blend one flag per pixel.
  std::vector<std::uint8_t> colour, alpha, opaque, blend, dest;
};

// With alphaRuns, the alpha holds one level over each stretch (runs of 0, of 255, ...) in place of
// a level of its own for every pixel.
Planes MakePlanes(int count, int stretch, std::uint32_t seed, bool alphaRuns = false) {
  // A linear congruential generator; unsigned overflow wraps by definition. Bits 16 to 23 are
  // taken because the lowest bits of such a generator repeat after a few steps. Adding or moving a
  // call changes all the data after it.
  auto next = [&seed] {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint8_t>(seed >> 16);
  };
  const std::uint8_t levels[] = {0, 1, 128, 255, 254, 2};
  Planes p;
  const auto n = static_cast<std::size_t>(count);
  p.colour.resize(3 * n);
  p.alpha.resize(3 * n);
  p.opaque.resize(n);
  p.blend.resize(n);
  p.dest.resize(3 * n);
  std::uint8_t runLevel = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Drawn at the start of every stretch, used or not. About three draws in four take one of the
    // listed levels, the rest any byte.
    if (i % static_cast<std::size_t>(stretch) == 0)
      runLevel = next() % 4 != 0 ? levels[next() % 6] : next();
    const std::uint8_t level = alphaRuns ? runLevel : next() & 1 ? levels[next() % 6] : next();
    for (std::size_t c = 0; c < 3; ++c) {
      // About half of the bytes are 0 or 255, the ends of the range.
      p.colour[3 * i + c] = next() & 1 ? (next() & 1 ? 255 : 0) : next();
      p.dest[3 * i + c] = next() & 1 ? (next() & 1 ? 255 : 0) : next();
      // All three channels start with the same alpha; some of the kinds below then change one of
      // them.
      p.alpha[3 * i + c] = level;
    }
    // The kind follows the stretch's number modulo 5: with stretches of 32, pixels 0 to 31 are
    // clear, 32 to 63 opaque, and clear ones come again at 160.
    switch ((i / static_cast<std::size_t>(stretch)) % 5) {
      case 0:
        break;
      case 1:
        // Always odd and so never zero, but not always 1: the flag's exact value varies.
        p.opaque[i] = next() | 1;
        break;
      case 2:
        p.blend[i] = 1;
        // Some blended pixels are flagged opaque as well, so the order in which a row tests the
        // two flags matters.
        p.opaque[i] = next() & 1;
        break;
      case 3:
        p.blend[i] = 2;
        // One channel gets an alpha of its own. The right-hand call runs first since C++17, so the
        // value is drawn before the channel.
        p.alpha[3 * i + next() % 3] = next();
        break;
      default:
        p.opaque[i] = next() & 1;
        // Gives 0 or 4, a blend flag other than the 1 and 2 used above.
        p.blend[i] = next() & 4;
        p.alpha[3 * i] = next();
    }
  }
  return p;
}

// Returns nothing because the fatal ASSERT macros require it. The functions take different
// arguments, so small adapters bring each to the one signature that run calls.
void CompareRows() {
  using Row = void (*)(std::uint8_t*, const std::uint8_t*, const std::uint8_t*, const std::uint8_t*,
                       const std::uint8_t*, int);
  const std::pair<Row, Row> copyAndGrey[] = {
      {alpha_rows::CopyMode, alpha_rows::CopyModeReference},
      {alpha_rows::Grey, alpha_rows::GreyReference},
  };
  // Stretches shorter than, equal to and longer than the rows' groups; rows starting at every
  // offset within a group (a clipped left edge) and ending anywhere (a clipped right edge).
  for (auto [stretch, alphaRuns] : {std::pair{1, false},
                                    {7, false},
                                    {32, false},
                                    {64, false},
                                    {100, false},
                                    {5, true},
                                    {32, true},
                                    {96, true}}) {
    const Planes p = MakePlanes(400, stretch, static_cast<std::uint32_t>(stretch), alphaRuns);
    for (int start : {0, 1, 2, 3, 5, 16, 31, 33}) {
      // The last count always ends at pixel 367 of 400, whatever the start, and no other pair
      // reaches further. A count of 0 must leave the row untouched.
      for (int count : {0, 1, 2, 31, 32, 33, 63, 64, 65, 97, 255, 367 - start}) {
        SCOPED_TRACE(testing::Message()
                     << "stretch " << stretch << (alphaRuns ? " of one alpha" : "") << " start "
                     << start << " count " << count);
        const auto s = static_cast<std::size_t>(start);
        // Works on a fresh copy of dest and returns all of it, not just the part asked for, so a
        // write before the start or past the count also shows.
        auto run = [&](auto&& row) {
          std::vector<std::uint8_t> d = p.dest;
          row(d.data() + 3 * s, p.colour.data() + 3 * s, p.alpha.data() + 3 * s,
              p.opaque.data() + s, p.blend.data() + s, count);
          return d;
        };
        for (auto [fast, reference] : copyAndGrey)
          ASSERT_EQ(run(fast), run(reference));
        // Adapts rows that need only the opaque flags and drops the alpha and blend planes.
        auto throughOpaqueFlags = [](auto row) {
          return [row](std::uint8_t* d, const std::uint8_t* c, const std::uint8_t*,
                       const std::uint8_t* o, const std::uint8_t*, int n) { row(d, c, o, n); };
        };
        ASSERT_EQ(run(throughOpaqueFlags(alpha_rows::MaskedCopy)),
                  run(throughOpaqueFlags(alpha_rows::MaskedCopyReference)));
        ASSERT_EQ(run(throughOpaqueFlags(alpha_rows::GreyMasked)),
                  run(throughOpaqueFlags(alpha_rows::GreyMaskedReference)));
        auto everyPixelOnce = [](auto row) {
          return [row](std::uint8_t* d, const std::uint8_t* c, const std::uint8_t*,
                       const std::uint8_t*, const std::uint8_t*, int n) { row(d, c, n); };
        };
        ASSERT_EQ(run(everyPixelOnce(alpha_rows::GreyCopy)),
                  run(everyPixelOnce(alpha_rows::GreyCopyReference)));
        // The same level goes to the fast row and to its reference, at both ends and in the middle
        // of 1 to 255.
        for (int level : {1, 128, 255}) {
          SCOPED_TRACE(testing::Message() << "level " << level);
          auto everyPixel = [level](auto row) {
            return [row, level](std::uint8_t* d, const std::uint8_t* c, const std::uint8_t*,
                                const std::uint8_t*, const std::uint8_t*,
                                int n) { row(d, c, n, level); };
          };
          auto opaquePixels = [level](auto row) {
            return [row, level](std::uint8_t* d, const std::uint8_t* c, const std::uint8_t*,
                                const std::uint8_t* o, const std::uint8_t*,
                                int n) { row(d, c, o, n, level); };
          };
          auto throughAlphas = [level](auto row) {
            return [row, level](std::uint8_t* d, const std::uint8_t* c, const std::uint8_t* a,
                                const std::uint8_t* o, const std::uint8_t* b,
                                int n) { row(d, c, a, o, b, n, level); };
          };
          ASSERT_EQ(run(everyPixel(alpha_rows::Level)),
                    run(everyPixel(alpha_rows::LevelReference)));
          ASSERT_EQ(run(opaquePixels(alpha_rows::LevelMasked)),
                    run(opaquePixels(alpha_rows::LevelMaskedReference)));
          ASSERT_EQ(run(throughAlphas(alpha_rows::LevelAlpha)),
                    run(throughAlphas(alpha_rows::LevelAlphaReference)));
        }
        for (int cut : {1, 64, 255}) {
          auto withCut = [cut](auto row) {
            return [row, cut](std::uint8_t* d, const std::uint8_t* c, const std::uint8_t* a,
                              const std::uint8_t* o, const std::uint8_t* b,
                              int n) { row(d, c, a, o, b, n, cut); };
          };
          ASSERT_EQ(run(withCut(alpha_rows::Cut)), run(withCut(alpha_rows::CutReference)))
              << "cut " << cut;
        }
      }
    }
  }
}

// Every instruction set the rows were built for that this CPU runs, one after the other.
class AlphaRowsOnEveryTarget : public testing::Test {
 protected:
  // Zero lifts the override, so later tests get the usual choice of target. A destructor does this
  // even after a fatal failure.
  ~AlphaRowsOnEveryTarget() override { hwy::SetSupportedTargetsForTest(0); }

  template <class Check>
  void ForEachTarget(Check&& check) {
    for (const std::int64_t target : hwy::SupportedAndGeneratedTargets()) {
      SCOPED_TRACE(hwy::TargetName(target));
      // Has to come before the check, as the rows called in it pick their code by the targets
      // allowed at that time.
      hwy::SetSupportedTargetsForTest(target);
      check();
      // A fatal failure leaves only the check itself, so without this the loop would go on to the
      // next target.
      if (HasFatalFailure())
        return;
    }
  }
};

TEST_F(AlphaRowsOnEveryTarget, FastRowsMatchTheirReferencesByteForByte) {
  ForEachTarget([] { CompareRows(); });
}

// Every destination byte, colour byte and alpha, blended by the copy mode's third alpha and by a
// level over whole rows.
TEST_F(AlphaRowsOnEveryTarget, BlendsMatchTheirReferencesForEveryByteAndAlpha) {
  // 65536 / 3 + 1 = 21846 pixels, or 65538 bytes: enough for all 65536 pairs of a destination and
  // a colour byte, with the last two bytes starting over.
  constexpr int kPixels = 256 * 256 / 3 + 1;
  constexpr auto kBytes = static_cast<std::size_t>(3 * kPixels);
  std::vector<std::uint8_t> colour(kBytes), dest(kBytes), alpha(kBytes);
  for (std::size_t j = 0; j < kBytes; ++j) {
    // The low byte of j is the destination and the high byte the colour: j = 0x1234 pairs 0x34
    // with 0x12.
    dest[j] = static_cast<std::uint8_t>(j);
    colour[j] = static_cast<std::uint8_t>(j >> 8);
  }
  // No pixel is opaque and every one is blended, so the copy mode takes its blend path throughout.
  const std::vector<std::uint8_t> opaque(kPixels, 0), blend(kPixels, 1);
  ForEachTarget([&] {
    for (int level = 0; level < 256; ++level) {
      SCOPED_TRACE(testing::Message() << "alpha " << level);
      // The level on the third byte of every pixel, others on the first two, which the copy mode
      // does not read.
      for (std::size_t j = 0; j < kBytes; ++j)
        alpha[j] = static_cast<std::uint8_t>(j % 3 == 2 ? level : j * 5);
      std::vector<std::uint8_t> fast = dest, reference = dest;
      alpha_rows::CopyMode(fast.data(), colour.data(), alpha.data(), opaque.data(), blend.data(),
                           kPixels);
      alpha_rows::CopyModeReference(reference.data(), colour.data(), alpha.data(), opaque.data(),
                                    blend.data(), kPixels);
      ASSERT_EQ(fast, reference);
      // Both start from the untouched destination again, or the second blend would work on the
      // first one's result.
      fast = reference = dest;
      alpha_rows::Level(fast.data(), colour.data(), kPixels, level);
      alpha_rows::LevelReference(reference.data(), colour.data(), kPixels, level);
      ASSERT_EQ(fast, reference);
    }
  });
}

TEST(AlphaRowsTest, ReferencesBlendByTheFlooringFormula) {
  // One blended pixel at the levels where the floor shows; the third alpha serves all three
  // channels of the copy mode.
  const std::uint8_t colour[] = {0, 255, 200};
  const std::uint8_t opaque[] = {0};
  const std::uint8_t blend[] = {1};
  for (int level : {0, 1, 128, 255}) {
    // 7 and 9 are decoys: a row that read the first or second alpha would miss the values below.
    const std::uint8_t alpha[] = {7, 9, static_cast<std::uint8_t>(level)};
    std::uint8_t d[] = {1, 0, 255};
    alpha_rows::CopyModeReference(d, colour, alpha, opaque, blend, 1);
    // The shift rounds down, also below zero: at level 1, -1 >> 8 is -1, so 1 already falls to 0.
    EXPECT_EQ(d[0], 1 + (((0 - 1) * level) >> 8)) << level;
    // Rising stops short of the colour: 255 * 255 >> 8 = 254.
    EXPECT_EQ(d[1], (255 * level) >> 8) << level;
    // Falling does reach it: -55 * 255 >> 8 = -55, giving 200. At 128, -7040 >> 8 = -28, giving
    // 227.
    EXPECT_EQ(d[2], 255 + (((200 - 255) * level) >> 8)) << level;
  }
}

}  // namespace
}  // namespace quill
