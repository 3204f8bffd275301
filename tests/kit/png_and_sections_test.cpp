#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "graphics/c_picture.h"
#include "graphics/gg_clickable_map.h"
#include "kit/converters.h"
#include "kit/file_io.h"
#include "kit/system_file.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

void PutBig(Bytes& out, std::uint32_t v) {
  out.insert(out.end(), {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                         static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
}

void Chunk(Bytes& out, const char* type, const Bytes& data) {
  PutBig(out, static_cast<std::uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  PutBig(out, static_cast<std::uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
}

// A one-row PNG written byte by byte: the header, an optional palette, the row (filter 0).
Bytes HandPng(int width, std::uint8_t depth, std::uint8_t colourType, const Bytes& palette,
              const Bytes& row) {
  Bytes out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBig(header, static_cast<std::uint32_t>(width));
  PutBig(header, 1);
  header.insert(header.end(), {depth, colourType, 0, 0, 0});
  Chunk(out, "IHDR", header);
  if (!palette.empty())
    Chunk(out, "PLTE", palette);
  Bytes raw{0};
  raw.insert(raw.end(), row.begin(), row.end());
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(size);
  EXPECT_EQ(compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size())), Z_OK);
  packed.resize(size);
  Chunk(out, "IDAT", packed);
  Chunk(out, "IEND", {});
  return out;
}

// PNG files of colour types and depths the engine's decoder refuses become pictures it shows:
// two pixels, red then blue (or black then white for grey).
TEST(KitPng, PicturesTheEngineCannotReadAreStoredConverted) {
  struct Case {
    const char* what;
    std::uint8_t depth, colourType;
    Bytes palette, row;
    Bytes bgr;  // the two decoded pixels, blue green red
  };
  const Case cases[] = {
      {"palette, 1 bit", 1, 3, {255, 0, 0, 0, 0, 255}, {0x40}, {0, 0, 255, 255, 0, 0}},
      {"palette, 8 bits", 8, 3, {255, 0, 0, 0, 0, 255}, {0, 1}, {0, 0, 255, 255, 0, 0}},
      {"grey, 8 bits", 8, 0, {}, {0, 255}, {0, 0, 0, 255, 255, 255}},
      {"grey, 2 bits", 2, 0, {}, {0x30}, {0, 0, 0, 255, 255, 255}},
      {"RGB, 16 bits",
       16,
       2,
       {},
       {255, 255, 0, 0, 0, 0, 0, 0, 0, 0, 255, 255},
       {0, 0, 255, 255, 0, 0}},
  };
  test::TempDir dir;
  platform::HeadlessPlatform platform({});
  const kit::Converter convert = kit::FindConverter("picture-png");
  ASSERT_NE(convert, nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(
        kit::WriteFile(dir.Str() + "/p.png", HandPng(2, c.depth, c.colourType, c.palette, c.row)));
    Bytes item;
    std::string error;
    ASSERT_TRUE(convert({dir.Path(), "p.png", 'b'}, item, error)) << error;
    const PicturePtr p = DecodePicture(item, 0, platform.images, platform.messageBox);
    ASSERT_TRUE(p);
    ASSERT_EQ(p->width, 2);
    ASSERT_EQ(p->height, 1);
    EXPECT_EQ(Bytes(p->colourPlane.data(), p->colourPlane.data() + 6), c.bgr);
    EXPECT_TRUE(platform.messageBox.History().empty());
  }
}

// A button bar of the system file is written from the clickable-map form, into the bytes the
// map record holds: here worked out by hand, field by field.
TEST(KitSections, AButtonBarIsWrittenFromTheMapForm) {
  test::TempDir dir;
  const std::string map =
      "base 4\nbutton 0 100 200 120 230\nnormal 1 0\nhover 2 1\nvalue 7\nscript 3\ncancel 9\n";
  ASSERT_TRUE(kit::WriteFile(dir.Str() + "/bar.txt", Bytes(map.begin(), map.end())));
  kit::SystemFileSource source;
  std::string error;
  ASSERT_TRUE(kit::ParseSystemSource("section-a bar.txt\n", dir.Path(), source, error)) << error;
  const std::vector<std::int32_t> fields{
      4,                             // base set
      0, 0,   0,                     // no overlay sets, states or placements
      1,                             // one button:
      0, 200, 100, 230, 120,         //   set, top, left, bottom, right
      1, 2,   1,                     //   hover pairs
      1, 1,   0,                     //   normal pairs
      0, 0,                          //   no selected or auto pairs
      7, 3,   0,   0,   0,   -1, 0,  //   value, script, snapshot, inert, default, sound, auto
      0,                             // no static sets
      9, -1,  -1,  -1};              // cancel, wheel up, wheel down, index bitmap
  Bytes expected;
  for (const std::int32_t v : fields) {
    const auto u = static_cast<std::uint32_t>(v);
    expected.insert(expected.end(),
                    {static_cast<std::uint8_t>(u), static_cast<std::uint8_t>(u >> 8),
                     static_cast<std::uint8_t>(u >> 16), static_cast<std::uint8_t>(u >> 24)});
  }
  EXPECT_EQ(source.sectionA, expected);
  // The engine reads the hand-written bytes as the map they describe.
  GGClickableMap bar;
  bar.Read(expected);
  EXPECT_EQ(bar.BaseSet(), 4);
  ASSERT_EQ(bar.Buttons().size(), 1u);
  const BottonGG& b = *bar.Buttons()[0];
  EXPECT_EQ(b.rectangle, (platform::Rect{100, 200, 120, 230}));
  EXPECT_EQ(b.hoverStates, (std::vector<std::int32_t>{2}));
  EXPECT_EQ(b.hoverPlacements, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(b.value, 7);
  EXPECT_EQ(b.script, 3);
  EXPECT_EQ(bar.CancelValue(), 9);
  // Bytes that are no map are refused with the file's name.
  const std::string junk = "\x01\x02 raw bytes\n";
  ASSERT_TRUE(kit::WriteFile(dir.Str() + "/raw.bin", Bytes(junk.begin(), junk.end())));
  EXPECT_FALSE(kit::ParseSystemSource("section-b raw.bin\n", dir.Path(), source, error));
  EXPECT_NE(error.find("raw.bin"), std::string::npos) << error;
}

}  // namespace
}  // namespace quill
