/*
 * Makes repeatable sample data of an exact byte count: BGR picture rows, or a run of script line
 * records. Each function seeds its own generator with a constant and draws from it directly, so
 * the same n gives the same bytes on each call. Both produce at least n bytes and then cut to n,
 * which can end a row or a record midway. An added, dropped or moved rng() call changes the output
 * from that point on.
 */
#include "kit/sample_content.h"

#include <algorithm>
#include <random>
#include <string>

#include "kit/record_writer.h"

namespace quill::kit {

std::vector<std::uint8_t> SamplePictureBytes(std::size_t n) {
  constexpr int kWidth = 1280;
  // One row more than n fills, so the final resize only cuts: n = 1000000 gives 260 + 1 = 261
  // rows, or 1002240 bytes.
  const int height = static_cast<int>(n / (kWidth * 3)) + 1;
  std::vector<std::uint8_t> out;
  out.reserve(static_cast<std::size_t>(kWidth) * height * 3);
  std::mt19937 rng(11);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      // A sky gradient, a flat ground, two discs and a panel.
      int b = 200 - y / 5;
      int g = 150 - y / 8;
      int r = 90 + y / 10;
      // The shapes repeat every 720 rows while the gradients run on, and a later shape paints over
      // an earlier one.
      if (y % 720 > 480) {
        b = 40;
        g = 110;
        r = 60;
      }
      const int dx = x - 400;
      const int dy = y % 720 - 300;
      const int d2 = dx * dx + dy * dy;
      if (d2 < 150 * 150) {
        b = 30;
        g = 200 - d2 / 400;
        r = 240;
      }
      const int ex = x - 900;
      const int ey = y % 720 - 360;
      // Dividing by 4 widens the circle to an ellipse that reaches 240 pixels sideways and 120 up
      // and down from its centre.
      if (ex * ex / 4 + ey * ey < 120 * 120) {
        b = 230;
        g = 230;
        r = 240;
      }
      if (y % 720 > 560 && y % 720 < 700 && x > 60 && x < 1220) {
        b = 20 + (x / 64) % 2;
        g = 20;
        r = 30;
      }
      // Grain on one pixel in eight.
      if (rng() % 8 == 0) {
        const int grain = static_cast<int>(rng() % 5) - 2;
        b += grain;
        g += grain;
        r += grain;
      }
      // In tall pictures the gradients leave the byte range: 200 - y / 5 is negative from row
      // 1005.
      out.push_back(static_cast<std::uint8_t>(std::clamp(b, 0, 255)));
      out.push_back(static_cast<std::uint8_t>(std::clamp(g, 0, 255)));
      out.push_back(static_cast<std::uint8_t>(std::clamp(r, 0, 255)));
    }
  }
  out.resize(n);
  return out;
}

std::vector<std::uint8_t> SampleScriptBytes(std::size_t n) {
  static const char* const kWords[] = {"\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD",
                                       "\x8D\xA1\x93\xFA",
                                       "\x82\xCD",
                                       "\x90\xB0\x82\xEA",
                                       "\x82\xC5\x82\xB7",
                                       "\x81\x42",
                                       "\x81\x41",
                                       "\x8E\x84",
                                       "\x82\xCC",
                                       "\x96\xBC\x91\x4F",
                                       "\x82\xF0",
                                       "\x8A\x6F\x82\xA6\x82\xC4",
                                       "\x82\xA2\x82\xDC\x82\xB7",
                                       "\x82\xA9\x81\x48",
                                       "\x81\x75",
                                       "\x81\x76"};
  std::mt19937 rng(5);
  std::vector<std::uint8_t> out;
  while (out.size() < n) {
    if (rng() % 3 == 0) {
      // A command: 'M' '#', the opcode, then two or three operands.
      std::string line = "M#N";
      const std::uint32_t op = rng() % 40;
      // Copies the four bytes in the host's own order.
      line.append(reinterpret_cast<const char*>(&op), 4);
      for (std::uint32_t k = 0, count = 2 + rng() % 2; k < count; ++k) {
        // About a third of the operands range up to 1999; the rest stay below 16.
        const std::uint32_t v = rng() % 3 == 0 ? rng() % 2000 : rng() % 16;
        line += 'N';
        line.append(reinterpret_cast<const char*>(&v), 4);
      }
      AppendLineRecord(out,
                       std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()));
    } else {
      std::string line = "S";
      const std::uint8_t key = static_cast<std::uint8_t>(rng());
      for (std::uint32_t k = 0, count = 4 + rng() % 12; k < count; ++k)
        line += kWords[rng() % std::size(kWords)];
      AppendLineRecord(
          out, std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), key);
    }
  }
  out.resize(n);
  return out;
}

}  // namespace quill::kit
