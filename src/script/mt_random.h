// The engine's random generator: MT19937 with the seeding of its 1998 reference code.
#pragma once

#include <array>
#include <cstdint>

namespace quill {

class MTRandom {
 public:
  // Seeded from the wall clock through the C library's generator.
  MTRandom();
  explicit MTRandom(std::uint32_t seed) { Seed(seed); }

  void Seed(std::uint32_t seed);
  std::uint32_t Next();
  // A value below n; n = 0 gives the raw value.
  std::uint32_t NextBounded(std::uint32_t n);

  static constexpr int kWords = 624;
  // mti value of a generator that was never seeded.
  static constexpr int kUnseeded = kWords + 1;

 private:
  void SeedFromClock();
  void Regenerate();

  std::array<std::uint32_t, kWords> words_{};
  int mti_ = kUnseeded;
};

}  // namespace quill
