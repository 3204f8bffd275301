/*
 * Decodes small picture items, some spelled out byte by byte and some built by the kit's writers,
 * and compares the resulting planes byte for byte. An item's first byte picks the decoder: the own
 * format, a wrapped PNG, or a wrapped common file such as BMP, GIF or JPEG. Decoded planes run
 * from the bottom row up with colours as blue, green, red, so expected values look reversed beside
 * the top-down RGBA fixture. Failures come in two forms: damaged items return false or null
 * silently, while common files that cannot be loaded show a message and throw.
 */
#include <gtest/gtest.h>

#include <vector>

#include "graphics/c_picture.h"
#include "graphics/picture_item.h"
#include "kit/picture_writer.h"
#include "platform/headless/headless_platform.h"
#include "script/script_exception.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;
using kit::OwnFormatKind;
using kit::RgbaImage;

// A buffer's capacity is its exact byte length here, so a plane that was not allocated compares as
// an empty list.
Bytes PlaneBytes(const ByteBuffer& b) {
  return Bytes(b.data(), b.data() + b.capacity());
}

// 3 × 3, reading order; alphas 0, 64, 128 and 255. In plane order (bottom row first) the ninth
// pixel is the top row's last, alpha 128.
RgbaImage Fixture() {
  // Nine pixels are one more than a bit-plane byte holds, so each bit plane needs a second byte.
  return {3, 3, {10, 20, 30, 255, 40, 50, 60, 0,   70, 80, 90, 128,  //
                 1,  2,  3,  255, 4,  5,  6,  255, 7,  8,  9,  0,    //
                 11, 12, 13, 64,  14, 15, 16, 255, 17, 18, 19, 255}};
}

class PictureDecodeTest : public ::testing::Test {
 protected:
  PicturePtr Decode(const Bytes& item) {
    return DecodePicture(item, 7, platform.images, platform.messageBox);
  }
  static platform::HeadlessOptions Options(const std::string& folder) {
    platform::HeadlessOptions o;
    o.exeFolder = folder;
    return o;
  }
  // Must stay declared before the platform, whose initialiser reads the folder's path; members are
  // built in declaration order.
  test::TempDir dir;
  platform::HeadlessPlatform platform{Options(dir.Str())};
};

TEST_F(PictureDecodeTest, OwnFormatHeaderNumbersUseTheDigitCode) {
  // colour (2 × 233 + 7) × 233 + 5; planes 0 (251 is zero); flags 0; alpha 0 (a zero middle
  // digit); width 2; height 1 (of two middle digits the last counts); unused 0.
  Bytes item{'a', 0,   5,   233, 233, 7, 239, 251, 239, 251, 239,
             251, 251, 239, 2,   239, 1, 9,   251, 239, 251, 239};
  // Each 233 byte adds 233 × 233 and the 7 after them adds 7 × 233: 108578 + 1631 + 5 = 110214.
  // 239 ends the number.
  const int colourSize = (2 * 233 + 7) * 233 + 5;
  // Far more bytes than a 2 × 1 picture needs: without flags the colour plane takes its length
  // from the header and not from the width and height.
  for (int i = 0; i < colourSize; ++i)
    item.push_back(static_cast<std::uint8_t>(i));
  const PicturePtr p = Decode(item);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->colourSize, colourSize);
  EXPECT_EQ(p->width, 2);
  EXPECT_EQ(p->height, 1);
  EXPECT_EQ(p->pixelCount, 0);
  EXPECT_EQ(p->alphaSize, 0);
  EXPECT_EQ(p->flags, 0);
  EXPECT_EQ(p->number, 7);
  EXPECT_EQ(PlaneBytes(p->colourPlane), Bytes(item.end() - colourSize, item.end()));
  EXPECT_EQ(p->opaqueFlags.capacity(), 0);
}

TEST_F(PictureDecodeTest, OwnFormatFillsThePlanesItsFlagsName) {
  struct Case {
    OwnFormatKind kind;
    std::uint8_t flags;
    Bytes opaque, blend, alpha, colour;
  };
  const Bytes allColour{13, 12, 11, 16, 15, 14, 19, 18, 17, 3,  2,  1,  6, 5,
                        4,  9,  8,  7,  30, 20, 10, 60, 50, 40, 90, 80, 70};
  // The masked kind has no partial alpha: 64 and 128 become opaque and only 0 is transparent. The
  // alpha kind marks 64 and 128 as blended and not opaque, 255 as opaque, and 0 as neither. Its
  // alpha plane holds three bytes per pixel and is filled for blended pixels only, so opaque ones
  // read 0 there, not 255. Transparent pixels come back black in both kinds.
  const Case cases[] = {
      {OwnFormatKind::kOpaque, 0, {}, {}, {}, allColour},
      {OwnFormatKind::kMasked,
       3,
       {1, 1, 1, 1, 1, 0, 1, 0, 1},
       {0, 0, 0, 0, 0, 0, 0, 0, 0},
       {},
       {13, 12, 11, 16, 15, 14, 19, 18, 17, 3, 2,  1,  6, 5,
        4,  0,  0,  0,  30, 20, 10, 0,  0,  0, 90, 80, 70}},
      {OwnFormatKind::kAlpha,
       7,
       {0, 1, 1, 1, 1, 0, 1, 0, 0},
       {1, 0, 0, 0, 0, 0, 0, 0, 1},  // the ninth pixel is bit 0 of the planes' second byte
       {64, 64, 64, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 128, 128, 128},
       {13, 12, 11, 16, 15, 14, 19, 18, 17, 3, 2,  1,  6, 5,
        4,  0,  0,  0,  30, 20, 10, 0,  0,  0, 90, 80, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.flags});
    const PicturePtr p = Decode(kit::WriteOwnFormatItem(Fixture(), c.kind));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->flags, c.flags);
    EXPECT_EQ(p->width, 3);
    EXPECT_EQ(p->height, 3);
    // Nine bits round up to two bytes. A decoded PNG of the same size has 9 in this field, so its
    // meaning depends on the format.
    EXPECT_EQ(p->pixelCount, 2);  // bit-plane bytes
    EXPECT_EQ(PlaneBytes(p->opaqueFlags), c.opaque);
    EXPECT_EQ(PlaneBytes(p->blendFlags), c.blend);
    EXPECT_EQ(PlaneBytes(p->alphaPlane), c.alpha);
    EXPECT_EQ(PlaneBytes(p->colourPlane), c.colour);
    EXPECT_TRUE(p->HasPlanesForFlags());
  }
}

TEST_F(PictureDecodeTest, PerChannelAlphasAndRulePicturesRoundTrip) {
  RgbaImage perChannel{3, 3, Bytes(36, 0)};
  // Index 24 is the first pixel of the third row, 2 rows × 3 pixels × 4 bytes. Its fixture alpha
  // is 64, so it is blended and its alphas are kept.
  perChannel.rgba[24 + 0] = 200;  // the plane's first pixel: red 200, green 100, blue 50
  perChannel.rgba[24 + 1] = 100;
  perChannel.rgba[24 + 2] = 50;
  const PicturePtr p =
      Decode(kit::WriteOwnFormatItem(Fixture(), OwnFormatKind::kAlpha, &perChannel));
  ASSERT_TRUE(p);
  EXPECT_EQ(PlaneBytes(p->alphaPlane).at(0), 50);
  EXPECT_EQ(PlaneBytes(p->alphaPlane).at(1), 100);
  EXPECT_EQ(PlaneBytes(p->alphaPlane).at(2), 200);

  const PicturePtr rule = Decode(kit::WriteRuleItem(Fixture()));
  ASSERT_TRUE(rule);
  EXPECT_EQ(rule->flags, 0);
  // One byte per pixel, the green channel, where an ordinary picture has three: the bottom row's
  // greens are 12, 15 and 18.
  EXPECT_EQ(PlaneBytes(rule->colourPlane), (Bytes{12, 15, 18, 2, 5, 8, 20, 50, 80}));
}

TEST_F(PictureDecodeTest, ABlendedPixelWithoutAnAlphaStreamIsBlack) {
  // 1 × 1, flags 3, one byte per bit plane, both bits set, a colour stream that is not used.
  const Bytes item{'a', 0, 3,   239, 1,   239, 3, 239, 251, 239, 1,
                   239, 1, 239, 251, 239, 1,   1, 9,   9,   9};
  const PicturePtr p = Decode(item);
  ASSERT_TRUE(p);
  // The blend bit wins over the opaque bit, which is cleared, so a decoded own-format pixel is not
  // both.
  EXPECT_EQ(PlaneBytes(p->blendFlags), Bytes{1});
  EXPECT_EQ(PlaneBytes(p->opaqueFlags), Bytes{0});
  EXPECT_EQ(PlaneBytes(p->colourPlane), (Bytes{0, 0, 0}));
}

TEST_F(PictureDecodeTest, AMaskedPictureWithEveryPixelOpaqueKeepsOnlyItsColour) {
  // 1 × 1, flags 3, the opaque bit set and the blend bit clear: an opaque picture. With the
  // blend bit set too the pixel is blended (black, without an alpha stream), and the planes stay.
  for (const std::uint8_t blendBit : {0, 1}) {
    SCOPED_TRACE(int{blendBit});
    // The header reads colour 3, planes 1, flags 3, alpha 0, size 1 × 1 and an unused 0. Then come
    // the opaque plane, the blend plane and one pixel's colour.
    const Bytes item{'a', 0, 3,   239, 1,   239, 3,        239, 251, 239, 1,
                     239, 1, 239, 251, 239, 1,   blendBit, 9,   9,   9};
    const PicturePtr p = Decode(item);
    ASSERT_TRUE(p);
    // Flags and planes have to change together: dropping the planes while keeping flags 3 would
    // break this.
    EXPECT_TRUE(p->HasPlanesForFlags());
    if (blendBit == 0) {
      EXPECT_EQ(p->flags, 0);
      EXPECT_EQ(p->opaqueFlags.capacity(), 0);
      EXPECT_EQ(p->blendFlags.capacity(), 0);
      EXPECT_EQ(PlaneBytes(p->colourPlane), (Bytes{9, 9, 9}));
    } else {
      EXPECT_EQ(p->flags, 3);
      EXPECT_EQ(PlaneBytes(p->opaqueFlags), Bytes{0});
    }
  }
}

TEST_F(PictureDecodeTest, PngPicturesAreBottomUpBgrWithFlagsByAlpha) {
  const RgbaImage image = Fixture();
  const PicturePtr rgb = Decode(kit::WrapPngItem(kit::WritePng(image, false)));
  ASSERT_TRUE(rgb);
  // Every pixel of an RGB file is opaque: the picture keeps its colour only.
  EXPECT_EQ(rgb->flags, 0);
  EXPECT_EQ(rgb->colourSize, 27);
  EXPECT_EQ(rgb->pixelCount, 9);
  EXPECT_EQ(rgb->alphaSize, 0);
  EXPECT_EQ(rgb->opaqueFlags.capacity(), 0);
  EXPECT_EQ(rgb->blendFlags.capacity(), 0);
  EXPECT_TRUE(rgb->HasPlanesForFlags());
  // The file's top row is the plane's last row.
  EXPECT_EQ(PlaneBytes(rgb->colourPlane),
            (Bytes{13, 12, 11, 16, 15, 14, 19, 18, 17, 3,  2,  1,  6, 5,
                   4,  9,  8,  7,  30, 20, 10, 60, 50, 40, 90, 80, 70}));

  const PicturePtr rgba = Decode(kit::WrapPngItem(kit::WritePng(image, true)));
  ASSERT_TRUE(rgba);
  EXPECT_EQ(rgba->flags, 7);
  EXPECT_EQ(rgba->alphaSize, 27);
  // Alpha 128 is both flags, 0 blend only, 255 opaque only.
  EXPECT_EQ(PlaneBytes(rgba->opaqueFlags), (Bytes{1, 1, 1, 1, 1, 0, 1, 0, 1}));
  // Partial alpha sets both flags, unlike in the own format, where a blended pixel has its opaque
  // flag cleared. Transparent pixels are told apart by having blend without opaque.
  EXPECT_EQ(PlaneBytes(rgba->blendFlags), (Bytes{1, 0, 0, 0, 0, 1, 0, 1, 1}));
  EXPECT_EQ(PlaneBytes(rgba->alphaPlane).at(24), 128);
  EXPECT_EQ(PlaneBytes(rgba->alphaPlane).at(0), 64);
}

// A 24-bit BMP, 3 × 2 (rows padded to 12 bytes), written bottom row first.
Bytes SmallBmp() {
  // The file size 78 is 54 bytes of headers plus two rows of 12. A row's 9 colour bytes are padded
  // to a multiple of 4.
  Bytes b{'B', 'M', 78, 0, 0, 0, 0, 0,  0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 3, 0, 0, 0, 2, 0, 0, 0, 1,
          0,   24,  0,  0, 0, 0, 0, 24, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // Bottom row, then top row; B, G, R per pixel.
  const Bytes rows{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0, 0, 0};
  b.insert(b.end(), rows.begin(), rows.end());
  return b;
}

TEST_F(PictureDecodeTest, CommonPicturesAreUprightWithoutRowPadding) {
  const PicturePtr p = Decode(kit::WrapCommonItem(SmallBmp()));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->width, 3);
  EXPECT_EQ(p->height, 2);
  EXPECT_EQ(p->flags, 0);
  // Eighteen bytes, not 24: the three padding bytes of each row are gone, and the file's bottom-up
  // order is kept.
  EXPECT_EQ(PlaneBytes(p->colourPlane),
            (Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
}

TEST_F(PictureDecodeTest, GifTransparencyComesOutBlackAndJpegDecodes) {
  // 3 × 2 red with two transparent pixels: the top row's middle and the bottom row's last.
  const Bytes gif{0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x03, 0x00, 0x02, 0x00, 0xF0,
                  0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x21, 0xF9, 0x04,
                  0x01, 0x00, 0x00, 0x01, 0x00, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x03,
                  0x00, 0x02, 0x00, 0x00, 0x02, 0x03, 0x44, 0x80, 0x51, 0x00, 0x3B};
  const PicturePtr p = Decode(kit::WrapCommonItem(gif));
  ASSERT_TRUE(p);
  EXPECT_EQ(p->flags, 0);
  // With flags 0 the picture is drawn without transparency, so black is all that remains of the
  // two transparent pixels.
  EXPECT_EQ(PlaneBytes(p->colourPlane),
            (Bytes{0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 255, 0, 0, 0, 0, 0, 255}));

  // A 4 × 4 grey JPEG: decoders may differ by a step, so only near the grey.
  Bytes jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 0x4A, 0x46, 0x49, 0x46, 0x00, 0x01, 0x01,
             0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00, 0xFF, 0xDB, 0x00, 0x43, 0x00};
  jpeg.insert(jpeg.end(), 64, 0x01);
  const Bytes tail{0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x04, 0x00, 0x04, 0x01, 0x01, 0x11,
                   0x00, 0xFF, 0xC4, 0x00, 0x14, 0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF,
                   0xC4, 0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
                   0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF, 0xDA, 0x00,
                   0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00, 0x3F, 0xFF, 0xD9};
  jpeg.insert(jpeg.end(), tail.begin(), tail.end());
  const PicturePtr q = Decode(kit::WrapCommonItem(jpeg));
  ASSERT_TRUE(q);
  EXPECT_EQ(q->width, 4);
  EXPECT_EQ(q->height, 4);
  // The single grey channel is expanded to three bytes for each of 16 pixels. The loop below
  // relies on this length.
  ASSERT_EQ(q->colourPlane.capacity(), 48);
  for (int i = 0; i < 48; ++i)
    EXPECT_NEAR(q->colourPlane.data()[i], 128, 2) << i;
}

// Ignores the file and leaves the output untouched, so a valid BMP can reach the error branches
// chosen by the result code.
class FailingImages final : public platform::Images {
 public:
  explicit FailingImages(platform::ImageDecodeResult r) : result(r) {}
  platform::ImageDecodeResult Decode(std::span<const std::uint8_t>,
                                     platform::DecodedImage&) override {
    return result;
  }
  platform::ImageDecodeResult result;
};

TEST_F(PictureDecodeTest, CommonLoaderFailuresShowAndThrowTheirText) {
  FailingImages noStream(platform::ImageDecodeResult::kNoStream);
  FailingImages notRendered(platform::ImageDecodeResult::kNotRendered);
  struct Case {
    // A reference lets the stubs and the platform's own decoder share one table; the stubs must
    // outlive it.
    platform::Images& images;
    Bytes file;
    const char* text;
  };
  const Case cases[] = {
      {noStream, SmallBmp(), "COM, Picture load errer.[1]"},
      {platform.images, Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'},
       "COM, Picture load errer.[2]"},
      {platform.images, kit::WritePng(Fixture(), false), "COM, Picture load errer.[2]"},
      {notRendered, SmallBmp(), "COM, Picture load errer.[3]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The history is shared by the cases, and the check below expects exactly one message from
    // this one.
    platform.messageBox.ClearHistory();
    try {
      DecodePicture(kit::WrapCommonItem(c.file), 1, c.images, platform.messageBox);
      ADD_FAILURE() << "no exception";
    } catch (const ScriptException& e) {
      EXPECT_EQ(e.What(), c.text);
    }
    ASSERT_EQ(platform.messageBox.History().size(), 1u);
    EXPECT_EQ(platform.messageBox.History()[0].text, c.text);
  }
}

TEST_F(PictureDecodeTest, DamagedItemsFailCleanly) {
  const Bytes masked = kit::WriteOwnFormatItem(Fixture(), OwnFormatKind::kAlpha);
  const Bytes png = kit::WrapPngItem(kit::WritePng(Fixture(), true));
  // The file starts at byte 5, so byte 4 belongs to the stored length; raising it claims more data
  // than the entry has.
  Bytes longerThanEntry = png;
  longerThanEntry[4] += 1;
  Bytes commonLonger = kit::WrapCommonItem(SmallBmp());
  commonLonger[4] += 1;
  // The five header bytes are stripped and the cut file is wrapped again, so the stored length
  // matches and the failure comes from the PNG reader.
  Bytes truncatedPng = kit::WrapPngItem(Bytes(png.begin() + 5, png.end() - 20));
  Bytes sixteenBit = kit::WrapPngItem(kit::WritePng(Fixture(), false, true));
  // Each bit plane is declared as one byte, enough for 8 pixels, but 3 × 3 needs 9.
  Bytes shortPlanes{'a', 0, 27, 239, 1, 239, 3, 239, 251, 239, 3, 239, 3, 239, 251, 239, 255, 1};
  Bytes shortColour(masked.begin(), masked.end() - 4);
  Bytes shortRaw = kit::WriteOwnFormatItem(Fixture(), OwnFormatKind::kOpaque);
  shortRaw.pop_back();
  Bytes noTerminator{'a', 0, 5, 233, 233};
  const std::pair<const char*, Bytes> cases[] = {
      {"own format without a number's terminator", noTerminator},
      {"own format, bit planes too short for the size", shortPlanes},
      {"own format, colour stream short of the pixels", shortColour},
      {"own format, raw colour short of its length", shortRaw},
      {"png length beyond the entry", longerThanEntry},
      {"png cut short", truncatedPng},
      {"png with 16-bit channels", sixteenBit},
      {"common file length beyond the entry", commonLonger},
      {"png kind with no length", Bytes{'c', 0, 0}},
  };
  for (const auto& [what, item] : cases) {
    SCOPED_TRACE(what);
    PicturePtr p = CPicture::Create();
    EXPECT_FALSE(p->Decode(item, platform.images, platform.messageBox));
    // A failed decode leaves no size behind, even where the header with the width and height was
    // readable.
    EXPECT_EQ(p->width, 0);
    EXPECT_EQ(p->height, 0);
    EXPECT_EQ(p->colourPlane.capacity(), 0);
    EXPECT_FALSE(DecodePicture(item, 0, platform.images, platform.messageBox));
  }
  // None of these failures shows a message, the common file with a wrong length included: it is
  // refused before the loader that reports errors.
  EXPECT_TRUE(platform.messageBox.History().empty());
}

TEST_F(PictureDecodeTest, PngReadPastTheFileReportsTheReaderError) {
  const Bytes png = kit::WritePng(Fixture(), true);
  CPicture p;
  std::string error;
  // Calls the PNG reader without the item wrapper, because the reader's error text is not returned
  // by the item decoder.
  EXPECT_FALSE(DecodePngFile(std::span(png).first(png.size() - 20), p, error));
  EXPECT_EQ(error, "png_mem_read_func failed");
}

TEST_F(PictureDecodeTest, UnknownKindsDecodeNothing) {
  PicturePtr p = CPicture::Create();
  p->width = 4;
  // True means only that nothing failed: an unknown first byte leaves the picture as it was, which
  // the preset width of 4 shows.
  EXPECT_TRUE(p->Decode(Bytes{'z', 1, 2, 3}, platform.images, platform.messageBox));
  EXPECT_EQ(p->width, 4);
}

}  // namespace
}  // namespace quill
