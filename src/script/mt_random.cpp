/*
 * Hands out pseudo-random numbers: seeding fills the 624-word state and marks it used up, so the
 * first call of Next renews the whole state, and later calls take one mixed word each until it
 * runs out again.
 */
#include "script/mt_random.h"

#include <cstdlib>
#include <ctime>

namespace quill {
namespace {

constexpr int kShift = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpper = 0x80000000u;
constexpr std::uint32_t kLower = 0x7FFFFFFFu;
// The C library generator of the original gave values up to 32767.
constexpr int kCRandMax = 32767;

}  // namespace

MTRandom::MTRandom() {
  SeedFromClock();
}

void MTRandom::SeedFromClock() {
  std::srand(static_cast<unsigned>(std::time(nullptr)));
  Seed(static_cast<std::uint32_t>(std::rand() % (kCRandMax + 1)));
}

void MTRandom::Seed(std::uint32_t s) {
  for (std::uint32_t& word : words_) {
    // Each word joins the upper halves of two successive steps of s -> 69069 * s + 1; the next
    // line then moves s on by both steps at once.
    word = (s & 0xFFFF0000u) | ((s * 69069u + 1u) >> 16);
    s = s * 69069u * 69069u + 69069u + 1u;
  }
  mti_ = kWords;
}

void MTRandom::Regenerate() {
  for (int k = 0; k < kWords; ++k) {
    const std::uint32_t y = (words_[k] & kUpper) | (words_[(k + 1) % kWords] & kLower);
    // The update works in place and in order: from k = 227 on, the index wraps to k - 227, a word
    // this loop has already renewed.
    words_[k] = words_[(k + kShift) % kWords] ^ (y >> 1) ^ ((y & 1u) != 0 ? kMatrix : 0u);
  }
  mti_ = 0;
}

std::uint32_t MTRandom::Next() {
  if (mti_ == kUnseeded)
    SeedFromClock();
  if (mti_ >= kWords)
    Regenerate();
  std::uint32_t y = words_[mti_++];
  y ^= y >> 11;
  y ^= (y << 7) & 0x9D2C5680u;
  y ^= (y << 15) & 0xEFC60000u;
  y ^= y >> 18;
  return y;
}

std::uint32_t MTRandom::NextBounded(std::uint32_t n) {
  const std::uint32_t y = Next();
  return n == 0 ? y : y % n;
}

}  // namespace quill
