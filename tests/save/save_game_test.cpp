#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "kit/game_build.h"
#include "platform/common/atomic_file_writer.h"
#include "platform/messages.h"
#include "resources/save_strings.h"
#include "support/file_bytes.h"
#include "support/game_state.h"
#include "support/golden.h"
#include "support/headless_game.h"
#include "support/temp_dir.h"

namespace quill {
namespace {

using platform::MakeLParam;
using platform::WM_LBUTTONUP;

using test::ExpectSame;
using test::GameState;
using test::StateOf;

// The demo, started on the headless backend and played to its first waiting page.
class DemoSave : public ::testing::Test {
 protected:
  DemoSave() {
    std::string error;
    EXPECT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
    game = std::make_unique<test::HeadlessGame>(out.Str());
    EXPECT_TRUE(game->StartUp());
    // The mixer plays along, so the first page's voice ends and its click-wait icon moves.
    for (int i = 0; i < 110; ++i) {
      game->Step(20);
      game->Platform().sound.RenderMs(20);
    }
    // A load draws the page again, and a page drawn again takes the normal text colour in place
    // of the one the game types in; the page at the save is shown as a redraw shows it.
    E().textScreen.RedrawPage();
  }
  MainExecutive& E() { return game->Engine(); }
  void Click() {
    game->Platform().window.Input({WM_LBUTTONUP, 0, MakeLParam(640, 200)});
    game->Step(20);
  }
  // Clicks through pages until the page text changes.
  void NextPage() {
    const std::string before = E().textWin.PageText();
    for (int i = 0; i < 400 && E().textWin.PageText() == before; ++i) {
      if (E().textWin.WaitsForClick())
        Click();
      else
        game->Step(20);
    }
    for (int i = 0; i < 200 && !E().textWin.WaitsForClick() && E().Mode() != ModeChoice; ++i)
      game->Step(20);
  }
  // The save/load screen's pick, carried out.
  void Pick(int mode, int entry) {
    ExecutiveMode before = E().Mode();
    E().savedGames.OpenScreen(mode, E().savedGames.ResultVariable());
    E().savedGames.ScanSlots();
    ASSERT_EQ(E().Mode(), before);
    E().EnterSystemMode();
    E().savedGames.Slots().currentTable = &E().savedGames.Slots().numberedSlots;
    E().savedGames.Slots().chosenEntry = entry;
    E().savedGames.Slots().choiceMade = 1;
    E().SaveOrLoadSlot();
  }
  const std::vector<platform::HeadlessMessageBox::Shown>& Boxes() {
    return game->Platform().messageBox.History();
  }

  test::TempDir out;
  std::unique_ptr<test::HeadlessGame> game;
};

TEST_F(DemoSave, ANumberedSlotLoadsTheGameAsItWasSaved) {
  ASSERT_TRUE(E().textWin.WaitsForClick());
  E().savedGames.OpenScreen(0, 7);
  E().savedGames.BuildImage();
  const GameState saved = StateOf(E());
  Pick(0, 3);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().text, resources::kSavedText);
  EXPECT_EQ(E().GetVariable(7), 1);
  E().SetVariable(7, 0);
  ExpectSame(StateOf(E()), saved);  // saving changes nothing the player sees
  EXPECT_TRUE(std::filesystem::exists(E().startup.SaveFolder() + "/save03.dat"));

  NextPage();
  NextPage();
  ASSERT_NE(E().textWin.PageText(), saved.page);
  Pick(1, 3);
  ExpectSame(StateOf(E()), saved);
  // The game goes on from the loaded page.
  NextPage();
  EXPECT_EQ(E().startup.Running(), 1);
}

TEST_F(DemoSave, TheThumbnailOfTheDemoScreenMatchesItsGolden) {
  E().savedGames.BuildImage();
  const ByteBuffer& t = E().draw.Thumbnail();
  ASSERT_EQ(t.capacity(), 160 * 90 * 3);
  DCDC surface;
  ASSERT_TRUE(surface.CreateDibSurface(160, 90, 24));
  std::copy_n(t.data(), t.capacity(), surface.Bits());
  EXPECT_TRUE(test::MatchesGolden("thumbnail_demo", surface, {0, 0, 160, 90}));
  // The image carries it as its second field, after the version.
  const std::uint8_t* image = E().savedGames.Image().data();
  EXPECT_EQ(std::memcmp(image + 4, "\xC0\xA8\x00\x00", 4), 0);  // 43200
  EXPECT_EQ(std::memcmp(image + 8, t.data(), 43200), 0);
}

TEST_F(DemoSave, AQuickSlotLoadsTheGameAsItWasSaved) {
  E().savedGames.BuildImage();
  const GameState saved = StateOf(E());
  E().QuickSave();
  EXPECT_TRUE(Boxes().empty());
  NextPage();
  ASSERT_NE(E().textWin.PageText(), saved.page);
  game->Platform().messageBox.QueueAnswer(platform::IDYES);
  E().QuickLoad();
  ExpectSame(StateOf(E()), saved);
}

TEST_F(DemoSave, AnInterruptedSaveLeavesTheOldSlotLoadable) {
  E().savedGames.BuildImage();
  const GameState first = StateOf(E());
  Pick(0, 0);
  const std::vector<std::uint8_t> old =
      test::ReadFileBytes(E().startup.SaveFolder() + "/save00.dat");
  NextPage();
  using Step = platform::AtomicFileWriter::Step;
  struct Case {
    Step step;
    std::size_t bytes;
    int reason;  // what the seam stands for: a folder that refuses the file, or a full disk
  };
  for (const Case& c : {Case{Step::Open, 0, EACCES},
                        {Step::Write, 0, ENOSPC},
                        {Step::Write, 4, ENOSPC},
                        {Step::Write, 30000, ENOSPC},
                        {Step::Flush, 0, ENOSPC},
                        {Step::Rename, 0, EACCES}}) {
    E().savedGames.BuildImage();
    game->Platform().folders.Writer().FailAt(c.step, c.bytes);
    const std::size_t shown = Boxes().size();
    Pick(0, 0);
    const std::string path = E().startup.SaveFolder() + "/save00.dat";
    ASSERT_EQ(Boxes().size(), shown + 1);
    // The usual text, then the file and the system's reason.
    EXPECT_EQ(Boxes().back().text, std::string(resources::kSaveFailedText) + "\n\"" + path +
                                       "\"\n" + std::strerror(c.reason));
    EXPECT_EQ(test::ReadFileBytes(E().startup.SaveFolder() + "/save00.dat"), old);
  }
  game->Platform().folders.Writer().FailAt(Step::None);
  Pick(1, 0);
  ExpectSame(StateOf(E()), first);
}

TEST_F(DemoSave, AGameSavedWhileAPopupWaitsComesBackWithThePopup) {
  for (int i = 0; i < 2000 && E().Mode() != ModeChoice; ++i) {
    if (E().textWin.WaitsForClick())
      Click();
    else
      game->Step(20);
  }
  ASSERT_EQ(E().Mode(), ModeChoice);
  ASSERT_EQ(E().textWin.ChoiceKind(), 3);
  E().savedGames.BuildImage();
  const GameState saved = StateOf(E());
  Pick(0, 1);
  // A pick takes the popup off and the story goes on.
  const Rect r = E().textWin.Choices().choiceRegions.rects.at(0);
  game->Platform().window.Input(
      {WM_LBUTTONUP, 0, MakeLParam((r.left + r.right) / 2, (r.top + r.bottom) / 2)});
  for (int i = 0; i < 60; ++i)
    game->Step(20);
  ASSERT_EQ(E().Mode(), ModeNormal);
  Pick(1, 1);
  EXPECT_EQ(E().Mode(), ModeChoice);
  ASSERT_NE(E().choiceList.Sprite().picture, nullptr);
  ExpectSame(StateOf(E()), saved);
}

TEST_F(DemoSave, TheQuickButtonsOfTheRestingPlaceSaveAndLoadTheGame) {
  // Played to the resting place half-way: the quick buttons wait at the top right, as at the end.
  for (int i = 0; i < 6000 && E().clickableMaps.MapOpen() == 0; ++i) {
    if (E().Mode() == ModeChoice && E().choiceList.Flag() == 1 &&
        !E().textWin.Choices().choiceRegions.rects.empty()) {
      const Rect r = E().textWin.Choices().choiceRegions.rects.front();
      game->Platform().window.Input(
          {WM_LBUTTONUP, 0, MakeLParam((r.left + r.right) / 2, (r.top + r.bottom) / 2)});
    } else if (E().textWin.WaitsForClick()) {
      game->Platform().window.Input({WM_LBUTTONUP, 0, MakeLParam(640, 300)});
    }
    game->Step(20);
  }
  ASSERT_EQ(E().clickableMaps.MapOpen(), 1);
  for (int i = 0; i < 20; ++i)
    game->Step(20);
  E().textScreen.RedrawPage();  // the page as a load draws it (see the fixture)
  const GameState atEnd = StateOf(E());
  const std::string quick = E().startup.SaveFolder() + "/Qsave00.dat";
  ASSERT_FALSE(std::filesystem::exists(quick));
  // The quick-save button: the game as it was at the press is written, without a box; a notice
  // shows for a moment, then the buttons wait again.
  game->Platform().window.Input({WM_LBUTTONUP, 0, MakeLParam(1160, 44)});
  for (int i = 0; i < 150; ++i)
    game->Step(20);
  EXPECT_TRUE(std::filesystem::exists(quick));
  EXPECT_TRUE(Boxes().empty());
  EXPECT_EQ(E().clickableMaps.MapOpen(), 1);
  // Something changes, then the quick-load button asks and puts the saved game back.
  E().SetVariable(1, 77);
  game->Platform().messageBox.QueueAnswer(platform::IDYES);
  game->Platform().window.Input({WM_LBUTTONUP, 0, MakeLParam(1160, 100)});
  for (int i = 0; i < 40; ++i)
    game->Step(20);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().text, resources::kLoadQuestion);
  EXPECT_EQ(E().clickableMaps.MapOpen(), 1);
  EXPECT_EQ(E().Mode(), ModeChoice);
  EXPECT_NE(E().GetVariable(1), 77);
  EXPECT_TRUE(StateOf(E()).screen == atEnd.screen);
  EXPECT_EQ(E().textWin.PageText(), atEnd.page);
}

}  // namespace
}  // namespace quill
