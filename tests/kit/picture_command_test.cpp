/*
 * Converts small PNG images to the engine's picture items and checks that its decoder accepts
 * them. The first test calls the picture command directly and decodes the file it wrote; the
 * second goes through a manifest build and loads the pictures from the archives. In both, the
 * flags of the decoded picture show which kind was stored, so each table of kinds must stay in
 * step with its expected flags.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "archive/lzw.h"
#include "graphics/c_picture.h"
#include "kit/commands.h"
#include "kit/file_io.h"
#include "kit/game_build.h"
#include "kit/picture_writer.h"
#include "platform/headless/headless_platform.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// The command takes writable char pointers, so args is passed by value: the strings own the
// buffers that argv points into, and they live until the call returns. The picture kind comes
// first, with no program name before it.
int RunPicture(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args)
    argv.push_back(a.data());
  return kit::PictureCommand(argv);
}

TEST(PictureCommandTest, EveryKindWritesAnItemTheDecoderReads) {
  test::TempDir dir;
  platform::HeadlessOptions options;
  options.exeFolder = dir.Str();
  platform::HeadlessPlatform platform(options);
  // The alphas are 255, 128, 0 and 255, so the image has solid, half-clear and clear pixels for
  // the kinds to treat differently.
  const kit::RgbaImage image{2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 9, 9, 9, 255}};
  const std::string source = dir.Str() + "/source.png";
  ASSERT_TRUE(kit::WriteFile(source, kit::WritePng(image, true)));
  const std::string item = dir.Str() + "/item";
  const std::pair<const char*, int> kinds[] = {
      {"opaque", 0}, {"masked", 3}, {"alpha", 7}, {"rule", 0}, {"png", 7}};
  for (const auto& [kind, flags] : kinds) {
    SCOPED_TRACE(kind);
    // All kinds write to the same item path. Stopping on a failure matters, because the previous
    // kind's item would otherwise be decoded in its place.
    ASSERT_EQ(RunPicture({kind, source, item}), 0);
    const auto bytes = kit::ReadFile(item);
    ASSERT_TRUE(bytes);
    const PicturePtr p = DecodePicture(*bytes, 0, platform.images, platform.messageBox);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->flags, flags);
    EXPECT_EQ(p->width, 2);
    EXPECT_EQ(p->height, 2);
  }
  EXPECT_NE(RunPicture({"opaque", dir.Str() + "/missing.png", item}), 0);
  EXPECT_NE(RunPicture({"sideways", source, item}), 0);
  // The loop's last item serves as the source here: the file exists and can be read, so the
  // refusal comes from its content, unlike the missing file above.
  EXPECT_NE(RunPicture({"png", item, item}), 0);  // not a PNG file
}

TEST(PictureCommandTest, ManifestPictureKindsLoadThroughTheArchives) {
  test::TempDir src;
  test::TempDir out;
  // A clear pixel keeps the masked kind masked (an opaque picture is kept as flags 0).
  const kit::RgbaImage image{3, 1, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0}};
  ASSERT_TRUE(kit::WriteFile(src.Str() + "/p.png", kit::WritePng(image, true)));
  const std::string system = "caption T\nkey W: 64\nkey H: 48\nkey BV: 10\n";
  // Pictures b 0 to b 4 follow the order of the flags table below. The rule picture under n is
  // built too, but the loop does not load it.
  const std::string manifest =
      "system system.txt\na 0 empty -\n"
      "b 0 picture-opaque p.png\nb 1 picture-masked p.png\nb 2 picture-alpha p.png\n"
      "b 3 picture-png p.png\nb 4 picture-window p.png\nn 0 picture-rule p.png\n";
  ASSERT_TRUE(kit::WriteFile(src.Str() + "/system.txt",
                             std::vector<std::uint8_t>(system.begin(), system.end())));
  ASSERT_TRUE(kit::WriteFile(src.Str() + "/game.manifest",
                             std::vector<std::uint8_t>(manifest.begin(), manifest.end())));
  std::string error;
  ASSERT_TRUE(kit::BuildGame(src.Path(), out.Path(), error)) << error;
  platform::HeadlessOptions options;
  options.exeFolder = out.Str();
  platform::HeadlessPlatform platform(options);
  LZW lzw(platform.images, platform.messageBox);
  lzw.OpenArchivesAndStartScript(out.Str());
  const int flags[] = {0, 3, 7, 7, 7};
  for (int n = 0; n < 5; ++n) {
    // A picture must be loaded before it is fetched from the cache, so a failed load ends the test
    // before the pointer is used.
    ASSERT_EQ(lzw.LoadPicture(n, 0, 0), 1) << n;
    EXPECT_EQ(lzw.GetCachedPicture(n)->flags, flags[n]) << n;
    EXPECT_EQ(lzw.GetCachedPicture(n)->width, 3);
  }
  // The window panel's half-clear pixel (alpha 128, the second of the row) keeps 128 in its third
  // alpha byte, which the blend uses, and marks itself for the transparency setting with 127 in the
  // other two.
  const CPicture& panel = *lzw.GetCachedPicture(4);
  // With three alpha bytes a pixel, the second pixel takes indexes 3 to 5, so at least six bytes
  // must be there before they are read.
  ASSERT_GE(panel.alphaPlane.capacity(), 6);
  EXPECT_EQ(panel.alphaPlane.data()[3], 127);
  EXPECT_EQ(panel.alphaPlane.data()[4], 127);
  EXPECT_EQ(panel.alphaPlane.data()[5], 128);
}

}  // namespace
}  // namespace quill
