/*
 * Checks how the "T:" key gives the message window its graphics: a picture on the bottom edge, an
 * animation set, or nothing when the choice cannot be used. Helpers build a small game, write it
 * to a temporary folder and start a headless engine on it, so keys and archives have to be
 * complete before start-up. The tests then look at the window's state and, for pictures, at single
 * pixels and sprites of the drawing buffer.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "animation/animation_set.h"
#include "kit/definition_records.h"
#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// Writes the kit game and starts the engine on it.
CTextWin& Start(const test::KitGame& kit, test::TempDir& folder,
                std::unique_ptr<test::HeadlessGame>& game) {
  kit.Write(folder.Str());
  game = std::make_unique<test::HeadlessGame>(folder.Str());
  // EXPECT rather than ASSERT: a failing ASSERT returns without a value, which a function
  // returning a reference cannot do.
  EXPECT_TRUE(game->StartUp());
  // The window lives in the engine that game owns, so the caller has to keep game alive while
  // using the result. The tests declare the folder before the game, so the folder is destroyed
  // last.
  return game->Engine().textWin;
}

// Starts a game whose "T:" is t (-1: the key without a value) with one 1280×200 window picture, or
// a damaged entry in its place.
CTextWin& StartWith(test::TempDir& folder, std::unique_ptr<test::HeadlessGame>& game, int t,
                    bool damaged = false, const std::string& script = {}) {
  test::KitGame kit;
  if (!script.empty())
    kit.scripts[0] = script;
  kit.system.keys.push_back({"T:", t});
  // All bytes are 0x80, so a drawn window pixel can be told from the white screen's 0xFF.
  kit::RgbaImage image{1280, 200, std::vector<std::uint8_t>(1280 * 200 * 4, 0x80)};
  kit.archives.Add('b', 0,
                   damaged ? std::vector<std::uint8_t>{0x01, 0x02}
                           : kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kOpaque));
  return Start(kit, folder, game);
}

TEST(WindowGraphics, APictureWindowStandsOnTheBottomEdge) {
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  CTextWin& win = StartWith(folder, game, 0);
  EXPECT_EQ(win.WindowKind(), 0);
  // The 200-pixel picture on the 720-pixel screen starts at 720 - 200 = 520.
  EXPECT_EQ(win.WindowRect(), (platform::Rect{0, 520, 1280, 720}));
  ASSERT_NE(win.WindowPicture(), nullptr);
  EXPECT_EQ(win.WindowPicture()->y, 520);
}

TEST(WindowGraphics, APictureWindowIsDrawnUnderTheTextUntilItIsHidden) {
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  CTextWin& win = StartWith(folder, game, 0);
  MainExecutive& e = game->Engine();
  const auto grey = [&e](int x, int y) {
    const CDraw& d = e.draw;
    // Rows are stored bottom-up with three bytes a pixel: on the 720-pixel screen y = 519, just
    // above the picture, is row 720 - 1 - 519 = 200. One byte is enough, since the screen and the
    // picture are both grey levels.
    return d.Bits()[((d.Height() - 1 - y) * d.Width() + x) * 3];
  };
  EXPECT_EQ(grey(640, 600), 0xFF);
  e.CmdMsgWindowShow();
  EXPECT_EQ(grey(640, 600), 0x80);
  EXPECT_EQ(grey(640, 519), 0xFF);
  // A new page starts on the picture, not over the old text.
  win.SetTextArea({100, 560, 1100, 700});
  // The black block plays the part of old text. It lies inside the text area just set, so clearing
  // the message has to bring the picture back there.
  e.draw.FillRect({200, 600, 220, 620}, 0);
  e.CmdClearMessage();
  EXPECT_EQ(grey(210, 610), 0x80);
  // Shown again, the picture is not put twice; hidden, it goes.
  e.textWin.ShowOnScreen(e.draw, e.lzw, e.updateRects, e.playerSettings.TextStyleSetting());
  EXPECT_EQ(std::count_if(e.draw.Sprites().begin(), e.draw.Sprites().end(),
                          [](const auto& entry) { return entry.second.owner == kNoOwner; }),
            1);
  e.CmdMsgWindowHide();
  EXPECT_FALSE(win.Shown());
  EXPECT_EQ(grey(640, 600), 0xFF);
}

TEST(WindowGraphics, APictureWindowShownAgainDuringAStagedSceneChangeStaysOnTheNewScene) {
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  // The second show falls between Transition and ApplyTransition, while the new scene is still
  // staged. The @halt loop keeps the script busy for the rest of the 20 passes.
  CTextWin& win = StartWith(folder, game, 0, false,
                            "MsgWindowShow\nTransition 9999\nMsgWindowShow\nApplyTransition 0\n"
                            "> あ\n@halt\nGotoLine @halt\n");
  game->RunPasses(20);
  const CDraw& d = game->Engine().draw;
  EXPECT_TRUE(win.Shown());
  EXPECT_EQ(d.Bits()[((d.Height() - 1 - 715) * d.Width() + 5) * 3], 0x80);
  // The pixel shows only that the picture was drawn; the sprite's record shows that it also left
  // the staged state.
  const SpriteRecord window = d.FindSprite(0, kNoOwner);
  EXPECT_NE(window.picture, nullptr);
  EXPECT_EQ(window.stage, kStageSettled);
}

TEST(WindowGraphics, NoUsablePictureLeavesTheWindowWithoutGraphics) {
  // In turn: the key without a value, 1 while the archive holds only picture 0, and picture 0 with
  // damaged data.
  for (const auto& [t, damaged] : {std::pair{-1, false}, {1, false}, {0, true}}) {
    test::TempDir folder;
    std::unique_ptr<test::HeadlessGame> game;
    CTextWin& win = StartWith(folder, game, t, damaged);
    EXPECT_EQ(win.WindowKind(), -1) << t << damaged;
    EXPECT_EQ(win.WindowPicture(), nullptr) << t << damaged;
  }
}

// A game with a 4×4 picture 0, a 1280×200 picture 1 and the sets given in the kit's text form;
// "T:" is t.
CTextWin& StartWithSets(test::TempDir& folder, std::unique_ptr<test::HeadlessGame>& game, int t,
                        std::initializer_list<std::string_view> sets) {
  test::KitGame kit;
  kit.system.keys.push_back({"T:", t});
  kit.archives.Add('b', 0,
                   kit::WriteOwnFormatItem({4, 4, std::vector<std::uint8_t>(4 * 4 * 4, 0x80)},
                                           kit::OwnFormatKind::kOpaque));
  kit.archives.Add(
      'b', 1,
      kit::WriteOwnFormatItem({1280, 200, std::vector<std::uint8_t>(1280 * 200 * 4, 0x80)},
                              kit::OwnFormatKind::kOpaque));
  std::uint32_t n = 0;
  for (const std::string_view text : sets) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(kit::WriteAnimationSet(text, bytes, error)) << error;
    // Sets are numbered from 0 in the order given.
    kit.archives.Add('f', n++, std::move(bytes));
  }
  return Start(kit, folder, game);
}

TEST(WindowGraphics, ASetWindowShowsStateOneAtPlacementOne) {
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
  // Here 3 selects set 1. Its state 1 shows the 1280×200 picture 1, and placement 1 puts that at
  // (0, 500), so the window's bottom is 500 + 200 = 700.
  CTextWin& win = StartWithSets(folder, game, 3,
                                {"pictures 0 0\n",
                                 "pictures 0 1\nplacement 0 0 1 0\n"
                                 "placement 0 500 5 0\n"});
  AnimationSet& set = *game->Engine().draw.Animations().sets[1];
  EXPECT_EQ(win.WindowKind(), 1);
  EXPECT_EQ(win.WindowSet(), &set);
  EXPECT_EQ(game->Engine().lzw.System().textWindowKind, 1);
  EXPECT_EQ(win.WindowRect(), (platform::Rect{0, 500, 1280, 700}));
  EXPECT_EQ(set.state, 1);
  EXPECT_EQ(set.placement, 1);
  EXPECT_EQ(set.pictureUseCounts[1], 1);
  ASSERT_NE(win.WindowPicture(), nullptr);
  EXPECT_EQ(win.WindowPicture()->number, 1);
}

TEST(WindowGraphics, NoSetOrNoFirstStateLeavesTheWindowWithoutGraphics) {
  // Past the last set; a set whose only picture is no state.
  for (const int t : {3, 2}) {
    test::TempDir folder;
    std::unique_ptr<test::HeadlessGame> game;
    // The only set is number 0. A value of 3 asks for set 1, which does not exist; 2 finds set 0,
    // whose single entry leaves no state 1 to show.
    CTextWin& win = StartWithSets(folder, game, t, {"pictures 1\n"});
    EXPECT_EQ(win.WindowKind(), -1) << t;
    EXPECT_EQ(win.WindowSet(), nullptr) << t;
    EXPECT_EQ(game->Engine().draw.Animations().sets[0]->state, -1) << t;
  }
}

}  // namespace
}  // namespace quill
