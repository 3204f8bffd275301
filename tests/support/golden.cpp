/*
 * Copies a region of a surface into an RGBA image and either stores it as the golden PNG or
 * compares it with the stored one. The comparison is exact, without tolerance, and a mismatch also
 * writes the actual picture and counts the differing pixels for the message.
 */
#include "support/golden.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "kit/picture_writer.h"

namespace quill::test {
namespace {

kit::RgbaImage Capture(const DCDC& s, const platform::Rect& r) {
  kit::RgbaImage image;
  image.width = r.Width();
  image.height = r.Height();
  image.rgba.reserve(static_cast<std::size_t>(image.width) * image.height * 4);
  for (int y = r.top; y < r.bottom; ++y) {
    for (int x = r.left; x < r.right; ++x) {
      const std::uint8_t* p = s.Bits() + s.View().Offset(x, y);
      // The surface holds blue, green, red and the image wants red, green, blue; alpha is fixed at
      // 255.
      image.rgba.insert(image.rgba.end(), {p[2], p[1], p[0], 255});
    }
  }
  return image;
}

void Write(const std::string& path, const kit::RgbaImage& image) {
  const kit::Bytes png = kit::WritePng(image, false);
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

}  // namespace

::testing::AssertionResult MatchesGolden(const std::string& name, const DCDC& surface,
                                         const platform::Rect& region) {
  const kit::RgbaImage actual = Capture(surface, region);
  const std::string path = std::string(QUILL_TEST_GOLDEN_DIR) + "/" + name + ".png";
  // Tested before the golden is read, so a picture that does not exist yet can be created. The
  // variable only has to be set; its value does not matter.
  if (std::getenv("QUILL_UPDATE_GOLDEN") != nullptr) {
    Write(path, actual);
    return ::testing::AssertionSuccess() << "written " << path;
  }
  std::ifstream in(path, std::ios::binary);
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
  const auto golden = kit::ReadPng(bytes);
  if (!golden)
    return ::testing::AssertionFailure() << "no golden picture " << path;
  // The sizes are compared as well because a 2×3 and a 3×2 picture have equally many bytes.
  if (golden->width == actual.width && golden->height == actual.height &&
      golden->rgba == actual.rgba)
    return ::testing::AssertionSuccess();
  Write(name + ".actual.png", actual);
  std::size_t differing = 0;
  // Steps by whole pixels and stops at the end of the shorter buffer: of 10×12 against 10×10 the
  // first 100 pixels are compared and 20 stay uncounted, which is why the message gives both
  // sizes.
  for (std::size_t i = 0; i < std::min(golden->rgba.size(), actual.rgba.size()); i += 4)
    differing += golden->rgba[i] != actual.rgba[i] || golden->rgba[i + 1] != actual.rgba[i + 1] ||
                 golden->rgba[i + 2] != actual.rgba[i + 2];
  return ::testing::AssertionFailure()
         << name << " differs from " << path << " in " << differing << " pixels (size "
         << actual.width << "x" << actual.height << ", golden " << golden->width << "x"
         << golden->height << "); see " << name << ".actual.png";
}

}  // namespace quill::test
