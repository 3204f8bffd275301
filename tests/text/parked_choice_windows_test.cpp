#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/text_window_fixture.h"
#include "text/parked_choice_windows.h"

namespace quill {
namespace {

void FillList(CSelectWin& list, const std::string& item, std::int32_t value) {
  list.texts = {item + "\xFE"};
  list.values = {value};
  list.shown = 1;
  list.redraw = 0;
}

TEST(ParkedChoiceWindows, AParkedListComesBackWithItsItemsHighlightAndKind) {
  // Kind 3 and 4 bring back their own list as well as the window's; each is drawn again.
  for (const int kind : {1, 2, 3, 4}) {
    test::TextWindowFixture f;
    CTextWin& w = f.win;
    FillList(w.Choices().selectWin, "a", 10);
    FillList(w.Choices().popupWin, "b", 20);
    FillList(w.Choices().selectpopWin, "c", 30);
    w.SetChoiceKind(kind);
    w.Choices().highlightIndex = 1;
    ParkedChoiceWindows parked;
    parked.Park(w);
    ParkedChoiceWindows::EmptyWindowLists(w);
    EXPECT_TRUE(parked.Parked());
    EXPECT_EQ(parked.ParkedListShowsPicture(), kind >= 3) << kind;
    EXPECT_TRUE(w.Choices().selectWin.texts.empty());
    EXPECT_TRUE(w.Choices().popupWin.texts.empty());
    EXPECT_TRUE(w.Choices().selectpopWin.texts.empty());

    // A menu script may change the highlight and the kind; the return puts them back.
    w.Choices().highlightIndex = -1;
    w.SetChoiceKind(0);
    EXPECT_EQ(parked.Unpark(w), std::optional<int>{kind});
    EXPECT_FALSE(parked.Parked());
    EXPECT_EQ(w.ChoiceKind(), kind);
    EXPECT_EQ(w.Choices().highlightIndex, 1);
    EXPECT_EQ(w.Choices().selectWin.values, std::vector<std::int32_t>{10}) << kind;
    EXPECT_EQ(w.Choices().popupWin.values.size(), kind == 3 ? 1u : 0u) << kind;
    EXPECT_EQ(w.Choices().selectpopWin.values.size(), kind == 4 ? 1u : 0u) << kind;
    const CSelectWin& own = kind == 3   ? w.Choices().popupWin
                            : kind == 4 ? w.Choices().selectpopWin
                                        : w.Choices().selectWin;
    EXPECT_EQ(own.redraw, 1) << kind;
    EXPECT_EQ(parked.Unpark(w), std::nullopt);
  }
}

TEST(ParkedChoiceWindows, ParkingLetsTheBuiltPicturesGo) {
  test::TextWindowFixture f;
  CTextWin& w = f.win;
  w.Choices().popupWin.popupPicture = std::make_shared<CPicture>();
  w.Choices().popupWin.laidOut = 1;
  w.Choices().selectpopWin.listPicture = std::make_shared<CPicture>();
  w.Choices().selectpopWin.built = 1;
  w.SetChoiceKind(3);
  ParkedChoiceWindows parked;
  parked.Park(w);
  ParkedChoiceWindows::EmptyWindowLists(w);
  EXPECT_EQ(w.Choices().popupWin.popupPicture, nullptr);
  EXPECT_EQ(w.Choices().popupWin.laidOut, 0);
  EXPECT_EQ(w.Choices().selectpopWin.listPicture, nullptr);
  EXPECT_EQ(w.Choices().selectpopWin.built, 0);
  parked.Unpark(w);
  // The popup is built anew from the copy: no picture of the old showing comes back.
  EXPECT_EQ(w.Choices().popupWin.popupPicture, nullptr);
}

TEST(ParkedChoiceWindows, FrameTilesAreKeptWhileThePopupHoldsThemAndGivenBackOnce) {
  ParkedChoiceWindows parked;
  PopupWindow popup;
  const auto tile = std::make_shared<CPicture>();
  popup.tiles = {tile};
  parked.KeepFrameTiles(popup);
  EXPECT_EQ(popup.tiles.size(), 1u);  // the popup keeps its own
  popup.tiles.clear();
  parked.KeepFrameTiles(popup);
  ASSERT_EQ(popup.tiles.size(), 1u);
  EXPECT_EQ(popup.tiles[0], tile);
  popup.tiles.clear();
  parked.KeepFrameTiles(popup);
  EXPECT_TRUE(popup.tiles.empty());  // given back only once
}

TEST(ParkedChoiceWindows, DiscardedWindowsAreNotShownAgain) {
  test::TextWindowFixture f;
  FillList(f.win.Choices().selectWin, "a", 10);
  f.win.SetChoiceKind(1);
  ParkedChoiceWindows parked;
  parked.Park(f.win);
  parked.Discard();
  EXPECT_FALSE(parked.Parked());
  EXPECT_EQ(parked.Unpark(f.win), std::nullopt);

  parked.RequestRestore();
  EXPECT_TRUE(parked.RestorePending());
  parked.CancelRestore();
  EXPECT_FALSE(parked.RestorePending());
}

}  // namespace
}  // namespace quill
