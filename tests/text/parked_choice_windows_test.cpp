/*
 * Checks how the choice windows of a text window are set aside while a menu script runs and
 * brought back after it. Park() takes a copy, EmptyWindowLists() then clears the window's own
 * lists, and Unpark() puts the copy back and returns its kind, or nothing when none is parked.
 * Frame tiles and the restore request are held by the same object but follow rules of their own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/choice_fixtures.h"
#include "support/picture_fixtures.h"
#include "support/text_window_fixture.h"
#include "text/parked_choice_windows.h"

namespace quill {
namespace {

// A shown list of one item, drawn.
void FillList(CSelectWin& list, const std::string& item, std::int32_t value) {
  test::LoadList(list, {.texts = {item + "\xFE"}, .values = {value}, .shown = 1});
  // Taking the redraw request here means that one found later was raised by the return and not by
  // this loading.
  list.TakeRedraw();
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
    w.Choices().highlight.Set(1);
    ParkedChoiceWindows parked;
    // The copy has to be taken before the lists are emptied, as emptying is a separate step that
    // would leave nothing to park.
    parked.Park(w);
    ParkedChoiceWindows::EmptyWindowLists(w);
    EXPECT_TRUE(parked.Parked());
    EXPECT_EQ(parked.ParkedListShowsPicture(), kind >= 3) << kind;
    EXPECT_TRUE(w.Choices().selectWin.Texts().empty());
    EXPECT_TRUE(w.Choices().popupWin.Texts().empty());
    EXPECT_TRUE(w.Choices().selectpopWin.Texts().empty());

    // A menu script may change the highlight and the kind; the return puts them back.
    w.Choices().highlight.Set(-1);
    w.SetChoiceKind(0);
    EXPECT_EQ(parked.Unpark(w), std::optional<int>{kind});
    EXPECT_FALSE(parked.Parked());
    EXPECT_EQ(w.ChoiceKind(), kind);
    EXPECT_EQ(w.Choices().highlight.Index(), 1);
    EXPECT_EQ(w.Choices().selectWin.Values(), std::vector<std::int32_t>{10}) << kind;
    // For kind 3 the window's list and the popup return while the third list stays empty; for kind
    // 4 the popup stays empty instead. Kinds 1 and 2 bring back the window's list alone.
    EXPECT_EQ(w.Choices().popupWin.Values().size(), kind == 3 ? 1u : 0u) << kind;
    EXPECT_EQ(w.Choices().selectpopWin.Values().size(), kind == 4 ? 1u : 0u) << kind;
    CSelectWin& own = kind == 3   ? w.Choices().popupWin
                      : kind == 4 ? w.Choices().selectpopWin
                                  : w.Choices().selectWin;
    EXPECT_TRUE(own.TakeRedraw()) << kind;
    EXPECT_EQ(parked.Unpark(w), std::nullopt);
  }
}

TEST(ParkedChoiceWindows, ParkingLetsTheBuiltPicturesGo) {
  test::TextWindowFixture f;
  CTextWin& w = f.win;
  PopupWindow& popup = w.Choices().popupWin;
  popup.TakeFramePicture(0, test::MakePicture(12, 12, 0, [](int, int) { return test::Pixel{}; }));
  popup.CutFrameTiles();
  test::LoadLayout(popup, {.popupWidth = 30, .popupHeight = 30, .laidOut = 1});
  popup.BuildPicture();
  // Without a picture built here, the null checks after parking would prove nothing.
  ASSERT_NE(popup.PopupPicture(), nullptr);
  w.Choices().selectpopWin.BuildListPicture(640, 480, -1, 24);
  ASSERT_NE(w.Choices().selectpopWin.ListPicture(), nullptr);
  w.SetChoiceKind(3);
  ParkedChoiceWindows parked;
  parked.Park(w);
  ParkedChoiceWindows::EmptyWindowLists(w);
  EXPECT_EQ(w.Choices().popupWin.PopupPicture(), nullptr);
  EXPECT_FALSE(w.Choices().popupWin.LaidOut());
  EXPECT_EQ(w.Choices().selectpopWin.ListPicture(), nullptr);
  EXPECT_FALSE(w.Choices().selectpopWin.Built());
  parked.Unpark(w);
  // The popup is built anew from the copy: no picture of the old showing comes back.
  EXPECT_EQ(w.Choices().popupWin.PopupPicture(), nullptr);
}

TEST(ParkedChoiceWindows, FrameTilesAreKeptWhileThePopupHoldsThemAndGivenBackOnce) {
  ParkedChoiceWindows parked;
  PopupWindow popup;
  popup.TakeFramePicture(0, test::MakePicture(12, 12, 0, [](int, int) { return test::Pixel{}; }));
  popup.CutFrameTiles();
  const std::vector<PicturePtr> tiles = popup.Tiles();
  parked.KeepFrameTiles(popup);
  EXPECT_EQ(popup.Tiles(), tiles);  // the popup keeps its own
  popup.ReleasePictures();
  // The same call now works the other way: the popup has no tiles, so it receives the kept ones.
  parked.KeepFrameTiles(popup);
  EXPECT_EQ(popup.Tiles(), tiles);
  popup.ReleasePictures();
  // No call was made while the popup held the returned tiles, so nothing was kept anew.
  parked.KeepFrameTiles(popup);
  EXPECT_TRUE(popup.Tiles().empty());  // given back only once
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

  // The restore request is separate from the parked copy: it can be pending although nothing is
  // parked.
  parked.RequestRestore();
  EXPECT_TRUE(parked.RestorePending());
  parked.CancelRestore();
  EXPECT_FALSE(parked.RestorePending());
}

}  // namespace
}  // namespace quill
