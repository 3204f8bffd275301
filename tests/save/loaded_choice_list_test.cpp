#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "platform/messages.h"
#include "support/demo_player.h"
#include "support/game_state.h"

namespace quill {
namespace {

using platform::MakeLParam;
using platform::WM_KEYDOWN;
using platform::WM_LBUTTONUP;
using test::DemoPlayer;

// The demo played to the list inside the message window that decides the ending, and the game
// saved there; then each pick is made in a fresh engine that loaded the save.
class LoadedWindowList : public ::testing::Test {
 protected:
  LoadedWindowList() {
    MainExecutive& e = saved.E();
    EXPECT_TRUE(saved.PlayUntil(
        [&] { return e.Mode() == ModeChoice && e.textWin.ChoiceKind() == 1; }, picks));
    e.savedGames.BuildImage();
    image.assign(e.savedGames.Image().data(),
                 e.savedGames.Image().data() + e.savedGames.Image().size());
    state = test::StateOf(e);
    items = e.textWin.Choices().choiceRegions.rects;
  }
  // A fresh engine at its first wait, the save loaded into it.
  std::unique_ptr<DemoPlayer> Load() {
    auto p = std::make_unique<DemoPlayer>();
    EXPECT_TRUE(p->PlayToWait());
    p->E().savedGames.SetImage(image);
    EXPECT_TRUE(p->E().ApplySaveImage());
    return p;
  }

  DemoPlayer saved;
  std::deque<int> picks;  // the first item of every list before this one
  std::vector<std::uint8_t> image;
  test::GameState state;
  std::vector<platform::Rect> items;
};

TEST_F(LoadedWindowList, TheListIsShownAsItWasSaved) {
  ASSERT_EQ(items.size(), 2u);
  const std::unique_ptr<DemoPlayer> p = Load();
  test::ExpectSame(test::StateOf(p->E()), state);
  EXPECT_EQ(p->E().textWin.Choices().choiceRegions.rects, items);
  EXPECT_TRUE(p->E().textWin.WaitsForClick());
}

TEST_F(LoadedWindowList, AClickOrANumberKeyPicksItsItemAndTheItemsBranchRuns) {
  ASSERT_EQ(items.size(), 2u);
  struct Case {
    int item;
    bool byKey;
    int value;         // what the list gives variable 2
    const char* next;  // the page of the branch that value takes
  };
  for (const Case& c : {Case{0, false, 1, "空は高く"}, Case{1, false, 2, "道はまだ"},
                        Case{0, true, 1, "空は高く"}, Case{1, true, 2, "道はまだ"}}) {
    SCOPED_TRACE(testing::Message() << "item " << c.item << (c.byKey ? " by key" : " by click"));
    const std::unique_ptr<DemoPlayer> p = Load();
    MainExecutive& e = p->E();
    e.SetVariable(2, 0);
    if (c.byKey) {
      p->Platform().window.Input({WM_KEYDOWN, static_cast<platform::WParam>('1' + c.item), 0});
    } else {
      const platform::Rect& r = items[static_cast<std::size_t>(c.item)];
      p->Platform().window.Input(
          {WM_LBUTTONUP, 0, MakeLParam((r.left + r.right) / 2, (r.top + r.bottom) / 2)});
    }
    p->Run(1);
    EXPECT_EQ(e.GetVariable(2), c.value);
    EXPECT_EQ(e.choiceList.Flag(), 0);
    EXPECT_TRUE(p->PlayToWait());
    EXPECT_TRUE(p->PageStartsWith(c.next)) << e.textWin.PageText();
  }
}

}  // namespace
}  // namespace quill
