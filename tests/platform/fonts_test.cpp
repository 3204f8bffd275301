/*
 * Exercises the FreeType font layer against the fonts installed on the machine: listing families,
 * drawing into a pixel buffer, measuring text and substituting a missing face. Face names and text
 * cross this interface in Shift-JIS, so the UTF-8 literals pass through the codec first. The tests
 * need the IPA Gothic family to be installed, and one of them needs it to be listed first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "platform/common/freetype_fonts.h"
#include "platform/common/iconv_codec.h"

namespace quill::platform {
namespace {

class Fonts : public ::testing::Test {
 protected:
  // Must stay declared before fonts: members are built in declaration order, and fonts is
  // constructed from the codec.
  IconvCodec codec;
  FreeTypeFonts fonts{codec};

  // At most 31 bytes of the name are copied and no terminator is written, so the end of the name
  // relies on the bytes a new LogFont starts with.
  LogFont Record(std::string_view faceUtf8, int height) {
    LogFont lf;
    lf.height = height;
    const std::string sjis = codec.Utf8ToSjis(faceUtf8);
    std::memcpy(lf.faceName, sjis.data(), std::min<std::size_t>(sjis.size(), 31));
    return lf;
  }
};

TEST_F(Fonts, EnumeratesInstalledJapaneseFamiliesInAStableOrder) {
  const std::vector<FontFamily> first = fonts.EnumFontFamilies(SHIFTJIS_CHARSET);
  ASSERT_FALSE(first.empty());
  std::set<std::string> names;
  for (const FontFamily& f : first) {
    EXPECT_EQ(f.fontType, TRUETYPE_FONTTYPE);
    EXPECT_EQ(f.logFont.charSet, SHIFTJIS_CHARSET);
    // A length below LF_FACESIZE proves there is a terminator inside the array, which the next
    // line needs to read the name as a C string.
    EXPECT_LT(strnlen(f.logFont.faceName, LF_FACESIZE), static_cast<std::size_t>(LF_FACESIZE));
    EXPECT_TRUE(names.insert(f.logFont.faceName).second) << "listed twice: " << f.logFont.faceName;
  }
  // The Japanese name of the family, as the system of a Japanese player lists it.
  EXPECT_TRUE(names.count(codec.Utf8ToSjis("IPAゴシック")));
  // A second, separate instance is asked, so the equal order cannot come from a list kept by the
  // first.
  FreeTypeFonts again(codec);
  const std::vector<FontFamily> second = again.EnumFontFamilies(SHIFTJIS_CHARSET);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    EXPECT_STREQ(first[i].logFont.faceName, second[i].logFont.faceName);
  EXPECT_TRUE(fonts.EnumFontFamilies(0).empty());
}

TEST_F(Fonts, DrawsBinaryInExactlyTheColourWithTheCellHeight) {
  auto font = fonts.CreateFont(Record("IPAゴシック", 24));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->CellHeight(), 24);
  // The buffer holds 64 by 32 pixels of three bytes. The fill 0x11 differs from every byte of the
  // text colour, so untouched pixels can be told from drawn ones.
  std::vector<std::uint8_t> px(64 * 32 * 3, 0x11);
  TextSurface s{px.data(), 64, 32};
  const std::string a = codec.Utf8ToSjis("あ");
  font->TextOut(s, 0, 0, a, 0x00336699);
  int drawn = 0;
  for (std::size_t i = 0; i < px.size(); i += 3) {
    if (px[i] == 0x11 && px[i + 1] == 0x11 && px[i + 2] == 0x11)
      continue;
    // A pixel that is not background must have the exact colour, so a blended edge fails.
    // 0x00336699 lands in memory as 0x33, 0x66, 0x99, its highest colour byte first.
    ASSERT_EQ(px[i], 0x33);
    ASSERT_EQ(px[i + 1], 0x66);
    ASSERT_EQ(px[i + 2], 0x99);
    ++drawn;
  }
  EXPECT_GT(drawn, 40);
  const TextExtent e = font->Extent(a + a);
  EXPECT_EQ(e.cy, 24);
  // Two full-width characters at height 24 should measure about 48, and the range 40 to 50 leaves
  // room for the face's own advance.
  EXPECT_GE(e.cx, 40);
  EXPECT_LE(e.cx, 50);
  // Clipped at every edge.
  font->TextOut(s, -10, -10, a, 0);
  // Starting at (60, 28), only 4 by 4 pixels of the 24-pixel cell fall inside the 64 by 32
  // surface; the rest must be cut off, as the buffer ends there.
  font->TextOut(s, 60, 28, a, 0);
}

TEST_F(Fonts, AMissingFaceIsSubstitutedByAJapaneseFont) {
  auto font = fonts.CreateFont(Record("ＭＳ ゴシック", 16));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->CellHeight(), 16);
  EXPECT_GT(font->Extent(codec.Utf8ToSjis("漢")).cx, 0);
}

// The window draws every character on one pitch, so the face it falls back to (the first listed,
// or the substitute for a face that is not installed) must give kana one advance.
TEST_F(Fonts, TheFirstListedFaceAndTheSubstituteAreFixedPitch) {
  const std::vector<FontFamily> listed = fonts.EnumFontFamilies(SHIFTJIS_CHARSET);
  ASSERT_FALSE(listed.empty());
  // IPAGothic is installed by the project's setup beside its proportional sibling.
  EXPECT_STREQ(listed.front().logFont.faceName, codec.Utf8ToSjis("IPAゴシック").c_str());
  std::vector<std::string> faces{listed.front().logFont.faceName,
                                 codec.Utf8ToSjis("ＭＳ ゴシック")};
  for (const std::string& face : faces) {
    LogFont lf;
    lf.height = 24;
    // There is no length limit here, unlike in Record: the listed name came out of an array of
    // this size and the other is short.
    std::memcpy(lf.faceName, face.data(), face.size());
    auto font = fonts.CreateFont(lf);
    ASSERT_NE(font, nullptr);
    // The full-size kana sets the pitch. The small kana, long-vowel mark and comma below are those
    // a proportional face would typically make narrower, so equal widths show a fixed pitch.
    const int wide = font->Extent(codec.Utf8ToSjis("あ")).cx;
    for (const char* narrow : {"っ", "ー", "、", "ィ"})
      EXPECT_EQ(font->Extent(codec.Utf8ToSjis(narrow)).cx, wide)
          << codec.SjisToUtf8(face) << narrow;
  }
}

}  // namespace
}  // namespace quill::platform
