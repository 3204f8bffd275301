// Our GIF decoder against the pixels a file was made from. The files come from a small LZW
// encoder here; SDL2_image decodes the well-formed ones too, so the encoder is checked by a
// decoder that is not ours.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/common/gif_decoder.h"

namespace quill::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Variable-width codes from 1 + minimum bits to 12, a clear code first and whenever the table
// is full, the end code last; packed little-endian into sub-blocks of at most 255 bytes.
Bytes Lzw(const Bytes& indices, int minimum) {
  const int clear = 1 << minimum;
  Bytes packed;
  std::uint32_t buffer = 0;
  int bits = 0;
  int width = minimum + 1;
  const auto emit = [&](int code) {
    buffer |= static_cast<std::uint32_t>(code) << bits;
    bits += width;
    while (bits >= 8) {
      packed.push_back(static_cast<std::uint8_t>(buffer));
      buffer >>= 8;
      bits -= 8;
    }
  };
  std::map<std::pair<int, int>, int> table;
  int next = clear + 2;
  emit(clear);
  int current = -1;
  for (const std::uint8_t index : indices) {
    if (current < 0) {
      current = index;
      continue;
    }
    if (const auto found = table.find({current, index}); found != table.end()) {
      current = found->second;
      continue;
    }
    emit(current);
    table[{current, index}] = next++;
    if (next > (1 << width) && width < 12)
      ++width;
    if (next == 4096) {
      emit(clear);
      table.clear();
      next = clear + 2;
      width = minimum + 1;
    }
    current = index;
  }
  if (current >= 0)
    emit(current);
  emit(clear + 1);
  if (bits > 0)
    packed.push_back(static_cast<std::uint8_t>(buffer));
  Bytes blocks;
  for (std::size_t at = 0; at < packed.size(); at += 255) {
    const std::size_t n = std::min<std::size_t>(255, packed.size() - at);
    blocks.push_back(static_cast<std::uint8_t>(n));
    blocks.insert(blocks.end(), packed.begin() + static_cast<std::ptrdiff_t>(at),
                  packed.begin() + static_cast<std::ptrdiff_t>(at + n));
  }
  blocks.push_back(0);
  return blocks;
}

struct GifSpec {
  int screenWidth = 0, screenHeight = 0;
  int left = 0, top = 0, width = 0, height = 0;
  int tableBits = 8;  // 2^tableBits colours
  bool interlaced = false;
  int transparent = -1;
  int minimum = 8;
  Bytes indices = {};  // in reading order
};

// The screen, the image's place and size, the colours, interlacing, the transparent index
// (-1 none), the minimum code width and the pixels.
GifSpec Spec(std::initializer_list<int> geometry, int tableBits, bool interlaced, int transparent,
             int minimum, Bytes indices) {
  GifSpec s;
  int* fields[] = {&s.screenWidth, &s.screenHeight, &s.left, &s.top, &s.width, &s.height};
  int k = 0;
  for (const int v : geometry)
    *fields[k++] = v;
  s.tableBits = tableBits;
  s.interlaced = interlaced;
  s.transparent = transparent;
  s.minimum = minimum;
  s.indices = std::move(indices);
  return s;
}

std::uint8_t Red(int i) {
  return static_cast<std::uint8_t>(i * 7);
}
std::uint8_t Green(int i) {
  return static_cast<std::uint8_t>(255 - i);
}
std::uint8_t Blue(int i) {
  return static_cast<std::uint8_t>(i * 13 + 5);
}

Bytes Le16(int v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8)};
}

Bytes GifFile(const GifSpec& s) {
  Bytes f{'G', 'I', 'F', '8', '9', 'a'};
  const auto put = [&](const Bytes& b) { f.insert(f.end(), b.begin(), b.end()); };
  put(Le16(s.screenWidth));
  put(Le16(s.screenHeight));
  put({static_cast<std::uint8_t>(0x80 | (s.tableBits - 1)), 0, 0});
  for (int i = 0; i < (1 << s.tableBits); ++i)
    put({Red(i), Green(i), Blue(i)});
  if (s.transparent >= 0)
    put({0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(s.transparent), 0});
  put({0x21, 0xFE, 3, 'h', 'i', '!', 0});  // a comment, passed over
  put({0x2C});
  put(Le16(s.left));
  put(Le16(s.top));
  put(Le16(s.width));
  put(Le16(s.height));
  put({static_cast<std::uint8_t>(s.interlaced ? 0x40 : 0), static_cast<std::uint8_t>(s.minimum)});
  // Interlaced data holds rows 0, 8, …, then 4, 12, …, then 2, 6, …, then the odd rows.
  Bytes order;
  const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
  for (int pass = 0; pass < (s.interlaced ? 4 : 1); ++pass)
    for (int r = s.interlaced ? starts[pass] : 0; r < s.height; r += s.interlaced ? steps[pass] : 1)
      order.insert(order.end(), s.indices.begin() + r * s.width,
                   s.indices.begin() + (r + 1) * s.width);
  put(Lzw(order, s.minimum));
  put({0x3B});
  return f;
}

// The screen the file is made to show, bottom-up BGR: the image over black, transparent pixels
// black.
Bytes Expected(const GifSpec& s) {
  Bytes p(static_cast<std::size_t>(s.screenWidth) * s.screenHeight * 3, 0);
  for (int y = 0; y < s.height; ++y)
    for (int x = 0; x < s.width; ++x) {
      const int i = s.indices[static_cast<std::size_t>(y * s.width + x)];
      const int cx = s.left + x, cy = s.top + y;
      if (i == s.transparent || cx >= s.screenWidth || cy >= s.screenHeight)
        continue;
      std::uint8_t* q =
          &p[(static_cast<std::size_t>(s.screenHeight - 1 - cy) * s.screenWidth + cx) * 3];
      q[0] = Blue(i);
      q[1] = Green(i);
      q[2] = Red(i);
    }
  return p;
}

// SDL2_image's reading of a file, in the same bottom-up BGR.
Bytes ByTheLibrary(const Bytes& file) {
  SDL_RWops* rw = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> loaded(IMG_Load_RW(rw, 1), SDL_FreeSurface);
  if (!loaded)
    return {};
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> rgb(
      SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_BGR24, 0), SDL_FreeSurface);
  Bytes p(static_cast<std::size_t>(rgb->w) * rgb->h * 3);
  for (int y = 0; y < rgb->h; ++y)
    std::memcpy(&p[static_cast<std::size_t>(rgb->h - 1 - y) * rgb->w * 3],
                static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch,
                static_cast<std::size_t>(rgb->w) * 3);
  return p;
}

Bytes Noise(int n, int colours) {
  Bytes b(static_cast<std::size_t>(n));
  std::uint32_t v = 12345;
  for (auto& x : b) {
    v = v * 1103515245u + 12345u;
    // Runs of repeats among the noise, so that long strings are in the table too.
    x = static_cast<std::uint8_t>(((v >> 16) % 3 == 0 ? 0 : (v >> 8)) % colours);
  }
  return b;
}

TEST(GifDecoder, ImagesDecodeToThePixelsTheyWereMadeFrom) {
  struct Case {
    const char* what;
    GifSpec spec;
    bool libraryToo;  // well-formed and covering the screen
  };
  const Case cases[] = {
      // Codes up to 12 bits wide, the table full several times.
      {"256 colours of noise", Spec({200, 120, 0, 0, 200, 120}, 8, false, -1, 8, Noise(24000, 256)),
       true},
      {"interlaced, four colours", Spec({7, 13, 0, 0, 7, 13}, 2, true, -1, 2, Noise(91, 4)), true},
      {"placed on the screen with a transparent index",
       Spec({6, 4, 2, 1, 3, 2}, 2, false, 1, 2, {0, 1, 2, 3, 1, 0}), false},
      {"larger than the screen at its place",
       Spec({4, 3, 2, 1, 3, 3}, 1, false, -1, 2, {0, 1, 0, 1, 1, 0, 0, 0, 1}), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Bytes file = GifFile(c.spec);
    const Bytes expected = Expected(c.spec);
    if (c.libraryToo) {
      ASSERT_EQ(ByTheLibrary(file), expected) << "the test's encoder";
    }
    DecodedImage out;
    ASSERT_TRUE(DecodeGif(file, 1 << 20, out));
    EXPECT_EQ(out.width, c.spec.screenWidth);
    EXPECT_EQ(out.height, c.spec.screenHeight);
    EXPECT_EQ(out.pixels, expected);
  }
}

TEST(GifDecoder, DamagedFilesDecodeWhatTheyHoldOrNothing) {
  const GifSpec s = Spec({5, 4, 0, 0, 5, 4}, 2, false, -1, 2,
                         {1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2, 3, 1, 2});
  const Bytes good = GifFile(s);
  const std::size_t dataStart = good.size() - 1 - Lzw(s.indices, 2).size();

  // Data cut off after its first block's first bytes: what is there is drawn, the rest black.
  Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(dataStart + 3));
  DecodedImage out;
  ASSERT_TRUE(DecodeGif(cut, 1 << 20, out));
  const Bytes full = Expected(s);
  const std::ptrdiff_t topLeft = 3 * 5 * 3;  // rows are stored bottom-up
  EXPECT_EQ(Bytes(out.pixels.begin() + topLeft, out.pixels.begin() + topLeft + 3),
            Bytes(full.begin() + topLeft, full.begin() + topLeft + 3));
  EXPECT_EQ(Bytes(out.pixels.begin(), out.pixels.begin() + 3), (Bytes{0, 0, 0}));

  // A minimum code width no decoder takes: the screen stays black.
  Bytes wide = good;
  wide[dataStart - 1] = 0x4C;
  ASSERT_TRUE(DecodeGif(wide, 1 << 20, out));
  EXPECT_EQ(out.pixels, Bytes(5 * 4 * 3, 0));

  // No image, a screen or an image beyond the limit, a table cut short: nothing.
  const Bytes header(good.begin(), good.begin() + 13);
  Bytes noImage(good.begin(), good.begin() + 13 + 12);
  noImage.push_back(0x3B);
  Bytes cutTable(good.begin(), good.begin() + 16);
  for (const Bytes& refused : {noImage, cutTable, header}) {
    out = {};
    EXPECT_FALSE(DecodeGif(refused, 1 << 20, out));
    EXPECT_TRUE(out.pixels.empty());
  }
  EXPECT_FALSE(DecodeGif(good, 19, out));
}

}  // namespace
}  // namespace quill::platform
