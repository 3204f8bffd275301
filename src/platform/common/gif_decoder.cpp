#include "platform/common/gif_decoder.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

namespace quill::platform {
namespace {

constexpr int kMaxCodes = 4096;
constexpr int kMaxCodeWidth = 12;

std::uint32_t Le16(const std::uint8_t* p) {
  return p[0] | (std::uint32_t{p[1]} << 8);
}

// The codes of an image's data: little-endian bit fields read across its sub-blocks. Ends at
// the block of size 0 or at the end of the file, whichever comes first.
class CodeReader {
 public:
  CodeReader(std::span<const std::uint8_t> file, std::size_t at) : file_(file), at_(at) {}

  // The next code of width bits, or -1 when the data has ended.
  int Next(int width) {
    while (bits_ < width) {
      if (blockLeft_ == 0) {
        if (ended_ || at_ >= file_.size() || file_[at_] == 0) {
          ended_ = true;
          return -1;
        }
        blockLeft_ = file_[at_++];
      }
      if (at_ >= file_.size()) {
        ended_ = true;
        return -1;
      }
      buffer_ |= std::uint32_t{file_[at_++]} << bits_;
      bits_ += 8;
      --blockLeft_;
    }
    const int code = static_cast<int>(buffer_ & ((1u << width) - 1));
    buffer_ >>= width;
    bits_ -= width;
    return code;
  }

 private:
  std::span<const std::uint8_t> file_;
  std::size_t at_;
  std::size_t blockLeft_ = 0;
  std::uint32_t buffer_ = 0;
  int bits_ = 0;
  bool ended_ = false;
};

// Where the image's pixels go, in the order the data gives them (interlaced images in their
// four passes), onto the bottom-up canvas.
class PixelSink {
 public:
  PixelSink(DecodedImage& canvas, int left, int top, int width, int height, bool interlaced,
            std::span<const std::uint8_t> table, int transparent)
      : canvas_(canvas),
        left_(left),
        top_(top),
        width_(width),
        height_(height),
        table_(table),
        transparent_(transparent) {
    rows_.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
      for (int r = 0; r < height; ++r)
        rows_.push_back(r);
      return;
    }
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
      for (int r = kStart[pass]; r < height; r += kStep[pass])
        rows_.push_back(r);
  }

  bool Full() const { return row_ >= height_; }

  void Put(std::uint8_t index) {
    if (Full())
      return;
    const int x = left_ + column_;
    const int y = top_ + rows_[static_cast<std::size_t>(row_)];
    if (index != transparent_ && x < canvas_.width && y < canvas_.height) {
      const std::size_t entry = std::size_t{index} * 3;
      std::uint8_t* p = canvas_.pixels.data() +
                        (static_cast<std::size_t>(canvas_.height - 1 - y) * canvas_.width + x) * 3;
      if (entry + 3 <= table_.size()) {  // an index past the table stays black
        p[0] = table_[entry + 2];
        p[1] = table_[entry + 1];
        p[2] = table_[entry];
      }
    }
    if (++column_ == width_) {
      column_ = 0;
      ++row_;
    }
  }

 private:
  DecodedImage& canvas_;
  int left_, top_, width_, height_;
  std::span<const std::uint8_t> table_;
  int transparent_;
  std::vector<int> rows_;
  int row_ = 0;
  int column_ = 0;
};

// The variable-width LZW codes of the image data into the sink, until the end code, the end
// of the data, the sink is full or a code that cannot occur.
void DecodeLzw(CodeReader& codes, int minimumWidth, PixelSink& sink) {
  const int clear = 1 << minimumWidth;
  const int end = clear + 1;
  std::array<std::uint16_t, kMaxCodes> prefix{};
  std::array<std::uint8_t, kMaxCodes> suffix{};
  std::array<std::uint8_t, kMaxCodes> first{};
  std::array<std::uint8_t, kMaxCodes> string{};
  for (int i = 0; i < clear; ++i) {
    suffix[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
    first[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
  }
  int width = minimumWidth + 1;
  int next = clear + 2;
  int previous = -1;
  while (!sink.Full()) {
    const int code = codes.Next(width);
    if (code < 0 || code == end)
      return;
    if (code == clear) {
      width = minimumWidth + 1;
      next = clear + 2;
      previous = -1;
      continue;
    }
    if (previous < 0) {
      if (code >= clear)
        return;
      sink.Put(static_cast<std::uint8_t>(code));
      previous = code;
      continue;
    }
    if (code > next || (code == next && next == kMaxCodes))
      return;
    if (next < kMaxCodes) {
      // The previous string and the first byte of this one (of the previous one, for the code
      // that is being defined right now).
      const auto n = static_cast<std::size_t>(next);
      prefix[n] = static_cast<std::uint16_t>(previous);
      suffix[n] = first[static_cast<std::size_t>(code == next ? previous : code)];
      first[n] = first[static_cast<std::size_t>(previous)];
      ++next;
      if (next == (1 << width) && width < kMaxCodeWidth)
        ++width;
    }
    // Each entry's prefix is an earlier entry, so the walk ends within the table's size.
    std::size_t length = 0;
    int c = code;
    while (c >= clear) {
      string[length++] = suffix[static_cast<std::size_t>(c)];
      c = prefix[static_cast<std::size_t>(c)];
    }
    string[length++] = static_cast<std::uint8_t>(c);
    while (length > 0 && !sink.Full())
      sink.Put(string[--length]);
    previous = code;
  }
}

// Past the sub-blocks that start at i: the position after their block of size 0.
std::size_t SkipSubBlocks(std::span<const std::uint8_t> f, std::size_t i) {
  while (i < f.size() && f[i] != 0)
    i += 1 + std::size_t{f[i]};
  return i + 1;
}

}  // namespace

bool DecodeGif(std::span<const std::uint8_t> f, std::int64_t maxPixels, DecodedImage& out) {
  const std::size_t n = f.size();
  if (n < 13 || std::memcmp(f.data(), "GIF", 3) != 0)
    return false;
  const int screenWidth = static_cast<int>(Le16(&f[6]));
  const int screenHeight = static_cast<int>(Le16(&f[8]));
  std::span<const std::uint8_t> globalTable;
  std::size_t i = 13;
  if ((f[10] & 0x80) != 0) {
    const std::size_t size = 3 * (std::size_t{2} << (f[10] & 7));
    if (i + size > n)
      return false;
    globalTable = f.subspan(i, size);
    i += size;
  }
  int transparent = -1;  // from a graphic control block, for the image after it
  while (i < n) {
    const std::uint8_t kind = f[i];
    if (kind == 0x3B)
      return false;  // the trailer, and no image before it
    if (kind == 0x21) {
      if (i + 1 < n && f[i + 1] == 0xF9 && i + 6 < n && f[i + 2] >= 4)
        transparent = (f[i + 3] & 1) != 0 ? f[i + 6] : -1;
      i = SkipSubBlocks(f, i + 2);
      continue;
    }
    if (kind != 0x2C) {
      ++i;  // a stray byte between blocks is passed over
      continue;
    }
    if (i + 10 > n)
      return false;
    const int left = static_cast<int>(Le16(&f[i + 1]));
    const int top = static_cast<int>(Le16(&f[i + 3]));
    const int width = static_cast<int>(Le16(&f[i + 5]));
    const int height = static_cast<int>(Le16(&f[i + 7]));
    const std::uint8_t flags = f[i + 9];
    i += 10;
    std::span<const std::uint8_t> table = globalTable;
    if ((flags & 0x80) != 0) {
      const std::size_t size = 3 * (std::size_t{2} << (flags & 7));
      if (i + size > n)
        return false;
      table = f.subspan(i, size);
      i += size;
    }
    const bool sized = screenWidth > 0 && screenHeight > 0;
    const int canvasWidth = sized ? screenWidth : left + width;
    const int canvasHeight = sized ? screenHeight : top + height;
    if (canvasWidth <= 0 || canvasHeight <= 0 ||
        std::int64_t{canvasWidth} * canvasHeight > maxPixels ||
        std::int64_t{width} * height > maxPixels)
      return false;
    DecodedImage canvas;
    canvas.width = canvasWidth;
    canvas.height = canvasHeight;
    canvas.pixels.assign(static_cast<std::size_t>(canvasWidth) * canvasHeight * 3, 0);
    // A code width beyond the codes' own limit cannot be decoded: the image stays black.
    if (i < n && f[i] >= 1 && f[i] < kMaxCodeWidth && width > 0 && height > 0) {
      PixelSink sink(canvas, left, top, width, height, (flags & 0x40) != 0, table, transparent);
      CodeReader codes(f, i + 1);
      DecodeLzw(codes, f[i], sink);
    }
    out = std::move(canvas);
    return true;
  }
  return false;
}

}  // namespace quill::platform
