#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "kit/picture_writer.h"
#include "support/headless_game.h"
#include "support/kit_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

// Picture 1: a digit strip of ten 4 × 6 digits, digit k of red 20 + 20k. Picture 2: a 100 × 10
// gauge whose column x has red x + 100. Picture 3: a strip too narrow for ten digits.
std::vector<std::uint8_t> ColumnPicture(int w, int h, int (*red)(int)) {
  kit::RgbaImage image{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w * h * 4), 255)};
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = &image.rgba[static_cast<std::size_t>((y * w + x) * 4)];
      p[0] = static_cast<std::uint8_t>(red(x));
      p[1] = p[2] = 0;
    }
  }
  return kit::WriteOwnFormatItem(image, kit::OwnFormatKind::kMasked);
}

struct NumberGame {
  explicit NumberGame(const std::string& script) {
    test::KitGame kit;
    kit.scripts[0] = script + "@halt\nGotoLine @halt\n";
    kit.system.keys.push_back({"NV:", 10});
    kit.archives.Add('b', 0, test::OpaquePicture(4, 4, 0, 0, 0));
    kit.archives.Add('b', 1, ColumnPicture(40, 6, [](int x) { return 20 + 20 * (x / 4); }));
    kit.archives.Add('b', 2, ColumnPicture(100, 10, [](int x) { return x + 100; }));
    kit.archives.Add('b', 3, ColumnPicture(9, 6, [](int) { return 7; }));
    kit.Write(folder.Str());
    game = std::make_unique<test::HeadlessGame>(folder.Str());
    EXPECT_TRUE(game->StartUp());
  }
  MainExecutive& Engine() { return game->Engine(); }
  // Runs passes until the script has set variable 9 to n.
  void RunTo(int n) {
    for (int pass = 0; pass < 50 && Engine().GetVariable(9) != n; ++pass)
      game->Step(16);
    ASSERT_EQ(Engine().GetVariable(9), n);
  }
  int Red(int x, int y) {
    const CDraw& d = Engine().draw;
    return d.Bits()[((d.Height() - 1 - y) * d.Width() + x) * 3 + 2];
  }
  // The reds of columns x0 to x1 − 1 of row y, one per run of equal reds: (first column, red).
  std::vector<std::pair<int, int>> Runs(int x0, int x1, int y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = x0; x < x1; ++x) {
      if (runs.empty() || runs.back().second != Red(x, y))
        runs.emplace_back(x, Red(x, y));
    }
    return runs;
  }
  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> game;
};

using Runs = std::vector<std::pair<int, int>>;

TEST(NumberDisplay, ANumberEndsAtItsXAndAShorterOneClearsTheWiderArea) {
  NumberGame g(
      "SetVar $1 1203\nShowNumber 200 50 $1 1\nSetVar $9 1\n"
      "SetVar $1 5\nShowNumber 200 50 $1 1\nSetVar $9 2\n"
      "SetVar $1 -5\nShowNumber 200 50 $1 1\nSetVar $9 3\n"
      "ShowNumber 200 50 $-1 1\nSetVar $9 4\n");
  g.RunTo(1);
  EXPECT_EQ(g.Runs(180, 204, 52),
            (Runs{{180, 255}, {184, 40}, {188, 60}, {192, 20}, {196, 80}, {200, 255}}));
  g.RunTo(2);
  EXPECT_EQ(g.Runs(180, 204, 52), (Runs{{180, 255}, {196, 120}, {200, 255}}));
  EXPECT_EQ(g.Engine().draw.NumberDisplays().numbers.size(), 1u);
  g.RunTo(3);
  EXPECT_EQ(g.Runs(180, 204, 52), (Runs{{180, 255}, {196, 20}, {200, 255}}));
  g.RunTo(4);
  EXPECT_EQ(g.Runs(180, 204, 52), (Runs{{180, 255}}));
  EXPECT_TRUE(g.Engine().draw.NumberDisplays().numbers.empty());
}

TEST(NumberDisplay, GaugesShowTheirValueInThousandthsOfThePicture) {
  NumberGame g(
      "SetVar $1 250\nShowNumber2 300 100 $1 2\nSetVar $9 1\n"
      "SetVar $1 1500\nShowNumber2 300 100 $1 2\nSetVar $9 2\n"
      "SetVar $1 500\nShowNumber3 300 100 $1 2\nSetVar $9 3\n"
      "SetVar $1 0\nShowNumber3 300 100 $1 2\nSetVar $9 4\n");
  g.RunTo(1);
  // The right quarter of the picture, ending at x: its columns 75 to 99.
  EXPECT_EQ(g.Runs(198, 302, 105).front(), (std::pair<int, int>{198, 255}));
  EXPECT_EQ(g.Red(274, 105), 255);
  EXPECT_EQ(g.Red(275, 105), 175);
  EXPECT_EQ(g.Red(299, 105), 199);
  EXPECT_EQ(g.Red(300, 105), 255);
  g.RunTo(2);
  EXPECT_EQ(g.Red(200, 105), 100);
  EXPECT_EQ(g.Red(299, 105), 199);
  // The left-hand gauge at the same place takes over the display: its left half from x.
  g.RunTo(3);
  EXPECT_EQ(g.Engine().draw.NumberDisplays().gauges.size(), 1u);
  EXPECT_EQ(g.Red(299, 105), 255);
  EXPECT_EQ(g.Red(300, 105), 100);
  EXPECT_EQ(g.Red(349, 105), 149);
  EXPECT_EQ(g.Red(350, 105), 255);
  g.RunTo(4);
  EXPECT_TRUE(g.Engine().draw.NumberDisplays().gauges.empty());
  EXPECT_EQ(g.Red(300, 105), 255);
}

TEST(NumberDisplay, DisplaysWithCollidingKeysOrASharedPictureStayApart) {
  // (404, 0) and (4, 300) give the same made-up picture number; two gauges share picture 2.
  NumberGame g(
      "SetVar $1 7\nShowNumber 404 0 $1 1\nShowNumber 4 300 $1 1\n"
      "SetVar $2 300\nShowNumber2 500 400 $2 2\nSetVar $3 600\nShowNumber3 600 500 $3 2\n"
      "SetVar $1 8\nShowNumber 404 0 $1 1\nSetVar $9 1\n");
  g.RunTo(1);
  EXPECT_EQ(g.Red(401, 2), 180);  // 8 ending at 404
  EXPECT_EQ(g.Red(1, 302), 160);  // 7 still ending at 4
  // The first gauge shows 30 columns ending at 500, the second 60 from 600.
  EXPECT_EQ(g.Red(469, 402), 255);
  EXPECT_EQ(g.Red(470, 402), 170);
  EXPECT_EQ(g.Red(659, 502), 159);
  EXPECT_EQ(g.Red(660, 502), 255);
}

TEST(NumberDisplay, BadPicturesShowNothingAndResetTakesEveryDisplayOff) {
  NumberGame g(
      "SetVar $1 3\nShowNumber 100 100 $1 3\nShowNumber2 100 100 $1 77\n"
      "ShowNumber 200 200 $1 1\nSetVar $9 1\n");
  g.RunTo(1);
  const NumberDisplayList& list = g.Engine().draw.NumberDisplays();
  EXPECT_EQ(list.numbers.size(), 1u);
  EXPECT_TRUE(list.gauges.empty());
  EXPECT_EQ(g.Red(197, 202), 80);
  g.Engine().draw.ResetNumberDisplays(g.Engine().updateRects);
  EXPECT_TRUE(list.numbers.empty());
  EXPECT_EQ(g.Red(197, 202), 255);
  // A game reset ends the displays with the rest of the scene.
  g.Engine().SetVariable(1, 4);
  NumberDisplay shown;
  shown.kind = NumberDisplayList::kNumber;
  shown.x = shown.y = 200;
  shown.variable = 1;
  shown.pictureNumber = 1;
  g.Engine().draw.ShowNumberDisplay(g.Engine().lzw, g.Engine().updateRects, shown, 4);
  ASSERT_EQ(list.numbers.size(), 1u);
  g.Engine().ResetGameState();
  EXPECT_TRUE(list.numbers.empty());
}

TEST(NumberDisplay, TheDisplaysSaveAsTheirCommandsAndComeBackFromTheirVariables) {
  NumberGame g(
      "SetVar $1 42\nShowNumber 200 50 $1 1\nSetVar $2 250\nShowNumber2 300 100 $2 2\n"
      "SetVar $9 1\n");
  g.RunTo(1);
  MainExecutive& e = g.Engine();
  const NumberDisplayList& list = e.draw.NumberDisplays();
  // The renderer's blob ends with the displays: the count, then kind, x, y, variable and
  // picture of each, numbers first.
  e.draw.Save();
  const std::optional<CDraw::SavedScene> saved = e.draw.ReadSavedScene(
      {e.draw.Buffer().data(), static_cast<std::size_t>(e.draw.Buffer().size())});
  ASSERT_TRUE(saved);
  const std::int32_t expected[] = {2, 140, 200, 50, 1, 1, 141, 300, 100, 2, 2};
  ASSERT_EQ(saved->numberDisplays.size(), sizeof expected);
  EXPECT_EQ(std::memcmp(saved->numberDisplays.data(), expected, sizeof expected), 0);
  e.draw.ResetNumberDisplays(e.updateRects);
  e.SetVariable(1, 9);
  e.draw.ApplySavedScene(*saved);
  ASSERT_EQ(list.numbers.size(), 1u);
  e.draw.RestoreNumberDisplays(e.lzw, e.updateRects,
                               [&e](std::int32_t v) { return e.GetVariable(v); });
  EXPECT_EQ(g.Red(197, 52), 200);  // 9 now
  EXPECT_EQ(g.Red(276, 102), 176);
  // A cut blob ends the list where its data ends.
  CDraw::SavedScene cut = *saved;
  cut.numberDisplays.resize(30);
  e.draw.ApplySavedScene(cut);
  EXPECT_EQ(list.numbers.size(), 1u);
  EXPECT_TRUE(list.gauges.empty());
}

}  // namespace
}  // namespace quill
