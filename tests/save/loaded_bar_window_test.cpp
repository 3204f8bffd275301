// A game whose message window is a button bar, saved at its waits (a page, a page after a set
// staged to come on or to move, the right-click menu's popup, a map the menu opened) and loaded
// by a fresh engine: the loaded game goes on as the saved one, holds its pictures as it did, and
// shows the window transparency the player of the fresh engine has chosen.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/messages.h"
#include "save/save_image.h"
#include "save/saved_executive.h"
#include "support/bar_window_game.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Set 5 is staged to come on before the second page and revealed after it; staged to move to its
// second placement before the fourth page and revealed after it.
constexpr const char* kScript =
    "MsgWindowShow 9999\nClearMessage\n> あいう\nPageWait\n"
    "AnimationControl 5 1 0 0 9999 1\n> えお\nPageWait\nApplyTransition 1\n"
    "> かき\nPageWait\n"
    "AnimationControl 5 1 1 1 9999 1\n> くけ\nPageWait\nApplyTransition 1\n"
    "> こ\nPageWait\n@halt\nGotoLine @halt\n";
// The menu puts the page aside while its popup waits and gives it back on the way back.
constexpr const char* kMenu =
    "CheckpointPage\nBeginPopupList 9999 9999 9999\nBeginPopupChoice 1\n? 一\nShowPopup $3 0\n"
    "RebuildTextWindow\nReturnFromMenu\n";

class LoadedBarWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteBarWindowGame(folder.Str(), kScript, kMenu);
    saved = Start();
  }
  std::unique_ptr<test::HeadlessGame> Start() {
    auto g = std::make_unique<test::HeadlessGame>(folder.Str());
    EXPECT_TRUE(g->StartUp());
    Pass(*g, 60);
    return g;
  }
  static void Pass(test::HeadlessGame& g, int n) {
    for (int i = 0; i < n; ++i)
      g.Step(20);
  }
  static void Click(test::HeadlessGame& g, int x = 640, int y = 300) {
    g.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(x, y)});
  }
  static void NextPage(test::HeadlessGame& g) {
    Click(g);
    Pass(g, 100);
  }
  static Bytes ImageOf(MainExecutive& e) {
    e.savedGames.BuildImage();
    return {e.savedGames.Image().data(), e.savedGames.Image().data() + e.savedGames.Image().size()};
  }
  // A fresh engine at its first page, with the image loaded.
  std::unique_ptr<test::HeadlessGame> Loaded(
      const Bytes& image, const std::function<void(test::HeadlessGame&)>& before = nullptr) {
    std::unique_ptr<test::HeadlessGame> g = Start();
    if (before)
      before(*g);
    g->Engine().savedGames.SetImage(image);
    EXPECT_TRUE(g->Engine().ApplySaveImage());
    Pass(*g, 5);

    return g;
  }
  // The page's text up to its first line end.
  static std::string Page(test::HeadlessGame& g) {
    const std::string& text = g.Engine().textWin.PageText();
    return g.Engine().Platform().codec.SjisToUtf8(text.substr(0, text.find('\xFE')));
  }
  static std::uint32_t Shown(test::HeadlessGame& g, int x, int y) {
    return g.Platform().window.Surface().PixelAt(x, y);
  }
  // The cached pictures' use counts an image holds.
  static std::map<int, int> Counts(MainExecutive& e, const Bytes& image) {
    std::map<int, int> counts;
    const std::optional<SaveImageParts> parts = SplitSaveImage(image);
    if (!parts)
      return counts;
    if (const auto s = e.savedGames.ReadExecutive(parts->blobs[kExecutiveBlob])) {
      for (const SavedExecutive::Picture& p : s->pictures)
        counts[p.number] = p.refCount;
    }
    return counts;
  }

  test::TempDir folder;
  std::unique_ptr<test::HeadlessGame> saved;
};

// A save takes the bar's sprites off the scene for the renderer's blob and draws the bar again
// after it, and a load shows the bar again: neither holds the bar's panel (picture 0) and button
// (picture 1) once more. Saved twice, and saved again at once after a load, a game writes the
// counts it had.
TEST_F(LoadedBarWindow, ASaveAndALoadLeaveTheHoldsOfTheBarsPicturesAsTheyWere) {
  MainExecutive& e = saved->Engine();
  ASSERT_TRUE(e.textWin.WaitsForClick());
  const auto live = [](MainExecutive& g) {
    return std::pair(g.lzw.CachedPicture(0)->refCount, g.lzw.CachedPicture(1)->refCount);
  };
  const auto before = live(e);
  const Bytes image = ImageOf(e);
  EXPECT_EQ(live(e), before);
  const std::map<int, int> counts = Counts(e, image);
  EXPECT_EQ(std::pair(counts.at(0), counts.at(1)), before);
  EXPECT_EQ(Counts(e, ImageOf(e)), counts);
  const auto loaded = Loaded(image);
  EXPECT_EQ(live(loaded->Engine()), before);
  EXPECT_EQ(Counts(loaded->Engine(), ImageOf(loaded->Engine())), counts);
}

// A click target (opcode 122) and the note that no choice follows (opcode 118) of the game the
// load replaces are gone: the first click shows the loaded game's next page.
TEST_F(LoadedBarWindow, ALoadForgetsTheClickTargetAndTheNoMoreChoicesNoteOfTheGameItReplaces) {
  const Bytes image = ImageOf(saved->Engine());
  const auto loaded = Loaded(image, [](test::HeadlessGame& g) {
    g.Engine().inputJumps.SetClickTarget(0);
    g.Engine().fastForward.SetNoMoreChoices();
  });
  MainExecutive& e = loaded->Engine();
  EXPECT_EQ(e.inputJumps.ClickTarget(), -1);
  EXPECT_EQ(e.fastForward.NoMoreChoices(), 0);
  NextPage(*loaded);
  NextPage(*saved);
  EXPECT_EQ(Page(*loaded), Page(*saved));
  EXPECT_EQ(Page(*loaded).substr(0, 6), "えお");
}

// Saved while the right-click menu's popup waits, with the page put aside: leaving the menu in
// the loaded game gives the page back, waiting for its click, and the next page comes whole.
TEST_F(LoadedBarWindow, AGameSavedInTheRightClickMenuGetsItsPageBackWhenTheMenuReturns) {
  saved->Platform().window.Input({platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 300)});
  Pass(*saved, 30);
  ASSERT_EQ(saved->Engine().Mode(), ModeChoice);
  const Bytes image = ImageOf(saved->Engine());
  const auto loaded = Loaded(image);
  for (test::HeadlessGame* g : {saved.get(), loaded.get()}) {
    SCOPED_TRACE(g == saved.get() ? "the saved game" : "the loaded game");
    const Rect r = g->Engine().textWin.Choices().choiceRegions.rects.at(0);
    Click(*g, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Pass(*g, 30);
    EXPECT_EQ(Page(*g), "あいう");
    EXPECT_TRUE(g->Engine().textWin.WaitsForClick());
    NextPage(*g);
    EXPECT_EQ(Page(*g), "えお");
    EXPECT_TRUE(g->Engine().textWin.WaitsForClick());
  }
}

// Saved while a map that the right-click menu opened waits: its button, pressed in the loaded
// game, ends the menu, and the page comes back waiting for its click as in the saved game.
TEST(LoadedBarWindowMap, AGameSavedWhileTheMenusMapWaitsGetsItsPageBackWhenTheButtonIsPressed) {
  test::TempDir folder;
  test::WriteBarWindowGame(folder.Str(), kScript, "OpenMap 0 $3 0\nReturnFromMenu\n");
  const auto start = [&folder] {
    auto g = std::make_unique<test::HeadlessGame>(folder.Str());
    EXPECT_TRUE(g->StartUp());
    for (int i = 0; i < 60; ++i)
      g->Step(20);
    return g;
  };
  const auto pass = [](test::HeadlessGame& g, int n) {
    for (int i = 0; i < n; ++i)
      g.Step(20);
  };
  const auto click = [&pass](test::HeadlessGame& g, int x, int y) {
    g.Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(x, y)});
    pass(g, 60);
  };
  const auto page = [](test::HeadlessGame& g) {
    const std::string& text = g.Engine().textWin.PageText();
    return g.Engine().Platform().codec.SjisToUtf8(text.substr(0, text.find('\xFE')));
  };
  const std::unique_ptr<test::HeadlessGame> saved = start();
  saved->Platform().window.Input({platform::WM_RBUTTONUP, 0, platform::MakeLParam(640, 300)});
  pass(*saved, 30);
  ASSERT_NE(saved->Engine().clickableMaps.ActiveMap(), nullptr);
  saved->Engine().savedGames.BuildImage();
  const ByteBuffer& built = saved->Engine().savedGames.Image();
  const Bytes image(built.data(), built.data() + built.size());
  const std::unique_ptr<test::HeadlessGame> loaded = start();
  loaded->Engine().savedGames.SetImage(image);
  ASSERT_TRUE(loaded->Engine().ApplySaveImage());
  pass(*loaded, 5);
  for (test::HeadlessGame* g : {saved.get(), loaded.get()}) {
    SCOPED_TRACE(g == saved.get() ? "the saved game" : "the loaded game");
    ASSERT_NE(g->Engine().clickableMaps.ActiveMap(), nullptr);
    click(*g, 815, 305);
    EXPECT_EQ(g->Engine().cursor.ScriptNumber(), 0);
    EXPECT_EQ(g->Engine().clickableMaps.MapOpen(), 0);
    EXPECT_EQ(page(*g), "あいう");
    EXPECT_TRUE(g->Engine().textWin.WaitsForClick());
    click(*g, 640, 300);
    pass(*g, 40);
    EXPECT_EQ(page(*g), "えお");
  }
}

// Saved at the page before the transition that reveals set 5, staged to come on: the loaded
// game's transition shows the panel as the saved game's does.
TEST_F(LoadedBarWindow, ASetStagedToComeOnBeforeTheSavedPageAppearsAtTheTransition) {
  NextPage(*saved);
  ASSERT_EQ(Page(*saved), "えお");
  ASSERT_NE(Shown(*saved, 501, 201), test::kBorder);
  const auto loaded = Loaded(ImageOf(saved->Engine()));
  for (test::HeadlessGame* g : {saved.get(), loaded.get()}) {
    SCOPED_TRACE(g == saved.get() ? "the saved game" : "the loaded game");
    EXPECT_NE(Shown(*g, 501, 201), test::kBorder);
    NextPage(*g);
    EXPECT_EQ(Page(*g), "かき");
    EXPECT_EQ(Shown(*g, 501, 201), test::kBorder);
    EXPECT_EQ(Shown(*g, 600, 250), test::kBodyAtZero);
  }
}

// The transparency the player has chosen holds after a load of a game saved at another one: the
// bar's marked body is left out at 100 %, on the loaded page and on the next.
TEST_F(LoadedBarWindow, ALoadedGameShowsTheTransparencyThePlayerHasNow) {
  const Bytes image = ImageOf(saved->Engine());
  ASSERT_EQ(Shown(*saved, 150, 650), test::kBodyAtZero);
  const auto loaded = Loaded(image, [](test::HeadlessGame& g) {
    test::ChooseTransparency(g.Platform(), 255);
    Pass(g, 3);
  });
  EXPECT_EQ(loaded->Engine().textWin.Transparency(), 255);
  EXPECT_EQ(Shown(*loaded, 150, 650), test::kWhite);
  EXPECT_EQ(Shown(*loaded, 101, 601), test::kBorder);
  NextPage(*loaded);
  EXPECT_EQ(Shown(*loaded, 150, 650), test::kWhite);
}

// The bar is read from the game's data when the window first comes on, after the settings gave
// the window the player's transparency: a new start shows the bar at it, and so does a game
// loaded before the window came on.
TEST_F(LoadedBarWindow, ANewStartAndALoadBeforeTheWindowCameOnShowTheTransparencyThePlayerHas) {
  const Bytes image = ImageOf(saved->Engine());
  test::ChooseTransparency(saved->Platform(), 255);
  Pass(*saved, 3);
  saved.reset();
  const std::unique_ptr<test::HeadlessGame> next = Start();
  EXPECT_EQ(next->Engine().textWin.Transparency(), 255);
  EXPECT_EQ(next->Engine().textWin.CurrentBar().Transparency(), 255);
  EXPECT_EQ(Shown(*next, 150, 650), test::kWhite);
  EXPECT_EQ(Shown(*next, 101, 601), test::kBorder);

  test::HeadlessGame fresh(folder.Str());
  ASSERT_TRUE(fresh.StartUp());
  ASSERT_FALSE(fresh.Engine().textWin.Shown());
  fresh.Engine().savedGames.SetImage(image);
  ASSERT_TRUE(fresh.Engine().ApplySaveImage());
  Pass(fresh, 5);
  EXPECT_EQ(Shown(fresh, 150, 650), test::kWhite);
  EXPECT_EQ(Shown(fresh, 101, 601), test::kBorder);
}

// A staged move of a set revealed after the player chose 100 %: the picture takes the byte the
// window has now, not the one it had when the move was staged; its marked body at its new place
// (540, 200) is left out.
TEST_F(LoadedBarWindow, AStagedChangeRevealedAfterANewTransparencyShowsThatTransparency) {
  for (int page = 0; page < 3; ++page)
    NextPage(*saved);
  ASSERT_EQ(Page(*saved), "くけ");
  ASSERT_EQ(Shown(*saved, 600, 250), test::kBodyAtZero);
  test::ChooseTransparency(saved->Platform(), 255);
  Pass(*saved, 3);
  EXPECT_EQ(Shown(*saved, 600, 250), test::kWhite);
  NextPage(*saved);
  ASSERT_EQ(Page(*saved), "こ");
  EXPECT_EQ(Shown(*saved, 541, 201), test::kBorder);
  EXPECT_EQ(Shown(*saved, 720, 250), test::kWhite);
}

}  // namespace
}  // namespace quill
