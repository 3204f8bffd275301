/*
 * Checks the decoding of the 16-byte size header, made of two eight-digit codes: the unpacked
 * size, then the stored size. Codes are tried by hand and through the kit's writer, and a header
 * is refused when its stored size reaches past the end of the data.
 */
#include <gtest/gtest.h>

#include <vector>

#include "archive/size_header.h"
#include "kit/size_header.h"
#include "quill/build_settings.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Encodes one digit by XOR with the archive mask. D(10) gives a byte that decodes to no digit,
// which the damage case uses.
std::uint8_t D(int digit) {
  return static_cast<std::uint8_t>(digit) ^ build::kArchiveDigitMask;
}

TEST(SizeHeader, DigitCodes) {
  struct Case {
    Bytes code;
    std::optional<std::uint32_t> value;
  };
  // The most significant digit comes first, and 0xFF still takes up its place: 7, 0xFF, 1 at the
  // end is 700 + 0 + 1 = 701.
  const Case cases[] = {
      {{D(0), D(0), D(0), D(0), D(0), D(7), D(2), D(0)}, 720},
      {{D(9), D(9), D(9), D(9), D(9), D(9), D(9), D(9)}, 99'999'999},
      // 0xFF is no digit and adds nothing, in any position.
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, D(7), 0xFF, D(1)}, 701},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0},
      // A byte that is neither marks damage.
      {{D(0), D(0), D(0), D(0), D(0), D(0), D(1), static_cast<std::uint8_t>(D(0) ^ 0x40)},
       std::nullopt},
      {{D(0), D(0), D(0), D(0), D(0), D(0), D(1), D(10)}, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DecodeDigitCode(std::span<const std::uint8_t, 8>(c.code.data(), 8)), c.value);
}

TEST(SizeHeader, KitCodesReadBack) {
  for (const std::uint32_t v : {0u, 1u, 9u, 10u, 4078u, 12'345'678u, 99'999'999u}) {
    Bytes code;
    ASSERT_TRUE(kit::AppendDigitCode(code, v));
    EXPECT_EQ(DecodeDigitCodeAt(code, 0), v);
  }
  Bytes code;
  // Nine digits do not fit the code, so the writer refuses and leaves the buffer untouched.
  EXPECT_FALSE(kit::AppendDigitCode(code, 100'000'000));
  EXPECT_TRUE(code.empty());
}

TEST(SizeHeader, StoredSizeMustLieInTheFile) {
  Bytes file;
  kit::AppendDigitCode(file, 100);
  kit::AppendDigitCode(file, 4);
  file.resize(16 + 3);
  EXPECT_FALSE(ReadSizeHeader(file));  // four bytes stored, three present
  file.push_back(0);
  ASSERT_TRUE(ReadSizeHeader(file));
  EXPECT_EQ(ReadSizeHeader(file)->unpackedSize, 100u);
  EXPECT_EQ(ReadSizeHeader(file)->storedSize, 4u);
  EXPECT_FALSE(ReadSizeHeader(Bytes(15, 0xFF)));  // shorter than a header
  // Sixteen 0xFF bytes decode to two sizes of 0, and zero stored bytes fit behind the header.
  EXPECT_TRUE(ReadSizeHeader(Bytes(16, 0xFF)));   // an empty body
}

}  // namespace
}  // namespace quill
