#include <gtest/gtest.h>

#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// Starts a game whose "T:" is t (-1: the key without a value) with one 1280×200 window picture, or
// a damaged entry in its place.
CTextWin& StartWith(test::TempDir& folder, std::unique_ptr<test::HeadlessGame>& game, int t,
                    bool damaged = false) {
  test::KitGame kit;
  kit.system.keys.push_back({"T:", t});
  kit::RgbaImage image{1280, 200, std::vector<std::uint8_t>(1280 * 200 * 4, 0x80)};
  kit.archives.Add('b', 0,
                   damaged ? std::vector<std::uint8_t>{0x01, 0x02}
                           : kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kOpaque));
  kit.Write(folder.Str());
  game = std::make_unique<test::HeadlessGame>(folder.Str());
  EXPECT_TRUE(game->StartUp());
  return game->Engine().textWin;
}

TEST(WindowGraphics, APictureWindowStandsOnTheBottomEdge) {
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  CTextWin& win = StartWith(folder, game, 0);
  EXPECT_EQ(win.windowKind, 0);
  EXPECT_EQ(win.windowRect, (platform::Rect{0, 520, 1280, 720}));
  ASSERT_NE(win.windowPicture, nullptr);
  EXPECT_EQ(win.windowPicture->y, 520);
}

TEST(WindowGraphics, NoUsablePictureLeavesTheWindowWithoutGraphics) {
  for (const auto& [t, damaged] : {std::pair{-1, false}, {1, false}, {0, true}}) {
    test::TempDir folder;
    std::unique_ptr<test::HeadlessGame> game;
    CTextWin& win = StartWith(folder, game, t, damaged);
    EXPECT_EQ(win.windowKind, -1) << t << damaged;
    EXPECT_EQ(win.windowPicture, nullptr) << t << damaged;
  }
}

}  // namespace
}  // namespace quill
