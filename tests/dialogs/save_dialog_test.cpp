// The save/load screen on the headless dialog host, with slot tables filled by hand and a font
// that records what is written where (16-pixel cells): the opening page and selection, the
// checks a pick passes, the keys and tabs, and the rows' pixels worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_strings.h"
#include "dialogs/save_dialog.h"
#include "graphics/c_picture.h"
#include "platform/common/freetype_fonts.h"
#include "platform/common/iconv_codec.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_dialogs.h"
#include "platform/headless/headless_message_box.h"
#include "platform/headless/headless_window.h"
#include "platform/messages.h"
#include "save/save_slots.h"

namespace quill {
namespace {

using platform::HeadlessDialogDriver;

struct Written {
  std::string text;
  int x, y;
  std::uint32_t colour;
};

class RecordingFont final : public platform::Font {
 public:
  explicit RecordingFont(std::vector<Written>& out) : out_(out) {}
  void TextOut(const platform::TextSurface&, int x, int y, std::string_view sjis,
               std::uint32_t colour) override {
    out_.push_back({std::string(sjis), x, y, colour});
  }
  platform::TextExtent Extent(std::string_view sjis) override {
    return {static_cast<int>(sjis.size()) / 2 * 16, 16};
  }
  int CellHeight() const override { return 16; }

 private:
  std::vector<Written>& out_;
};

class RecordingFonts final : public platform::FontService {
 public:
  std::vector<platform::FontFamily> EnumFontFamilies(std::uint8_t) override { return {}; }
  std::unique_ptr<platform::Font> CreateFont(const platform::LogFont&) override {
    return std::make_unique<RecordingFont>(written);
  }
  std::vector<Written> written;
};

constexpr std::uint32_t kEmptyThumb = 0x102030;  // red 0x30, green 0x20, blue 0x10
constexpr std::uint32_t kText = 0xFFFFFF;
constexpr std::uint32_t kNew = 0x0000FF;
constexpr std::uint32_t kRow = 0x404040;
constexpr std::uint32_t kHighlight = 0x806020;

class SaveDialogTest : public ::testing::Test {
 protected:
  SaveDialogTest() {
    for (SaveSlotTable* t : {&slots.numberedSlots, &slots.quickSlots}) {
      t->ParseDefinition(std::string("\xC9", 1));
      t->emptyThumbnailColour = kEmptyThumb;
      t->slotTextColour = kText;
      t->newMarkColour = kNew;
      t->rowColour = kRow;
      t->highlightColour = kHighlight;
    }
    for (int i = 0; i < 100; ++i)
      slots.numberedSlots.AddEntry(0, "----", {}, {}, std::string("n").append(std::to_string(i)),
                                   i);
    for (int i = 0; i < 50; ++i)
      slots.quickSlots.AddEntry(0, "----", {}, {}, std::string("q").append(std::to_string(i)), i);
  }

  // Opens the screen in the mode and runs the script in it.
  void Open(int mode, platform::HeadlessDialogs::Script script) {
    slots.numberedSlots.saveLoadMode = mode;
    dialogs.QueueScript(std::move(script));
    dialog.DoModal(dialogs);
  }
  void Fill(SaveSlotTable& t, int e, int state, std::string stamp, std::string description) {
    t.slotStates[static_cast<std::size_t>(e)] = state;
    t.stampTexts[static_cast<std::size_t>(e)] = std::move(stamp);
    t.slotDescriptions[static_cast<std::size_t>(e)] = std::move(description);
  }

  platform::HeadlessClock clock{1000};
  platform::HeadlessWindow window{clock};
  platform::HeadlessMessageBox box{clock, window};
  platform::HeadlessDialogs dialogs{clock, window};
  RecordingFonts fonts;
  SaveSlots slots;
  CSDialog dialog{slots, fonts, box};
};

constexpr int kList = CSListCtrl::kId;
constexpr int kTabs = SaveTab::kId;

// Pixel (x, y from the top) of a row image as 0xRRGGBB... in the table's order (red low).
std::uint32_t Pixel(const std::vector<std::uint8_t>& row, int width, int x, int yTop) {
  const int height = static_cast<int>(row.size() / 3 / static_cast<std::size_t>(width));
  const std::size_t at = (static_cast<std::size_t>(height - 1 - yTop) * width + x) * 3;
  return row[at + 2] | row[at + 1] << 8 | static_cast<std::uint32_t>(row[at]) << 16;
}

TEST_F(SaveDialogTest, OpensOnThePageOfTheNewestSaveWithOnlyItsRowMarkedNew) {
  struct Case {
    int newest;
    int tab, rows, selected, pageStart;
    bool quick;
  };
  for (const Case c : {Case{-1, 0, 20, -1, 0, false}, Case{47, 2, 20, 7, 40, false},
                       Case{103, -1, 50, 3, 0, true}}) {
    SCOPED_TRACE(c.newest);
    slots.newestSlot = c.newest;
    if (c.newest >= 100)
      slots.quickSlots.latestIndex = 3;
    else if (c.newest >= 0)
      slots.numberedSlots.latestIndex = c.newest;
    Open(1, [&](HeadlessDialogDriver& d) {
      // No tab names the quick page: the caption does.
      EXPECT_EQ(d.Caption(), c.quick ? "Data Load (Quick Save)" : "Data Load");
      EXPECT_EQ(d.Items(0, kTabs).size(), 5u);
      EXPECT_EQ(d.Items(0, kTabs)[2], dialog_strings::kTab2);
      EXPECT_EQ(d.Selection(0, kTabs), c.tab);
      EXPECT_EQ(d.RowCount(0, kList), c.rows);
      EXPECT_EQ(d.Selection(0, kList), c.selected);
      EXPECT_EQ(dialog.list.pageStart, c.pageStart);
      EXPECT_EQ(dialog.list.quickPage, c.quick ? 1 : 0);
      EXPECT_EQ(slots.currentTable, c.quick ? &slots.quickSlots : &slots.numberedSlots);
      if (c.quick) {  // a tab leaves the quick page, and its mark
        d.Choose(0, kTabs, 1);
        EXPECT_EQ(d.Caption(), "Data Load");
      }
    });
    int marks = 0;
    for (const Written& w : fonts.written)
      marks += w.text == "New";
    EXPECT_EQ(marks, c.newest < 0 ? 0 : 2) << "drawn twice, one pixel apart, on one row";
    fonts.written.clear();
  }
}

TEST_F(SaveDialogTest, APickIsCheckedAgainstTheModeAndTheSlotBeforeItIsTaken) {
  Fill(slots.numberedSlots, 1, 1, "[09:05 2011,03/07]", {});
  Fill(slots.numberedSlots, 2, -1, "other", {});
  struct Case {
    const char* name;
    int mode;
    int row;     // -1: no row selected
    bool quick;  // on the quick page
    int answer;  // to the question, if one is asked
    bool doubleClick;
    const char* box;  // the message shown, or null
    int choiceMade;
    bool closed;
  };
  const Case cases[] = {
      {"no row selected", 0, -1, false, 0, false, nullptr, 0, false},
      {"save into an empty slot", 0, 0, false, 0, false, nullptr, 1, true},
      {"save over a save, OK", 0, 1, false, platform::IDOK, false,
       dialog_strings::kOverwriteQuestion, 1, true},
      {"save over a save, Cancel by Enter closes", 0, 1, false, platform::IDCANCEL, false,
       dialog_strings::kOverwriteQuestion, 0, true},
      {"save over a save, Cancel by double click stays", 0, 1, false, platform::IDCANCEL, true,
       dialog_strings::kOverwriteQuestion, 0, false},
      {"save over another version", 0, 2, false, platform::IDOK, false,
       dialog_strings::kOverwriteOtherVersionQuestion, 1, true},
      {"save on the quick page", 0, 0, true, 0, false, dialog_strings::kQuickSaveRefused, 0, false},
      {"load an empty slot", 1, 0, false, 0, false, nullptr, 0, false},
      {"load another version", 1, 2, false, 0, false, nullptr, 0, false},
      {"load a save", 1, 1, false, 0, true, nullptr, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slots.newestSlot = c.quick ? 100 : -1;
    slots.chosenEntry = 0;
    if (c.answer != 0)
      box.QueueAnswer(c.answer);
    box.ClearHistory();
    bool closed = false;
    Open(c.mode, [&](HeadlessDialogDriver& d) {
      if (c.row >= 0)
        d.ClickRow(0, kList, c.row);
      if (c.doubleClick)
        d.DoubleClickRow(0, kList, c.row);
      else
        d.Key(platform::VK_RETURN);
      closed = d.Ended();
    });
    EXPECT_EQ(closed, c.closed);
    EXPECT_EQ(slots.choiceMade, c.choiceMade);
    if (c.choiceMade == 1) {
      EXPECT_EQ(slots.chosenEntry, c.row);
    }
    if (c.box == nullptr) {
      EXPECT_TRUE(box.History().empty());
    } else {
      ASSERT_EQ(box.History().size(), 1u);
      EXPECT_EQ(box.History()[0].text, c.box);
    }
  }
}

TEST_F(SaveDialogTest, KeysStopAtThePageEndAndATabKeepsTheRowOnTheNewPage) {
  slots.newestSlot = 15;
  Open(0, [&](HeadlessDialogDriver& d) {
    for (int i = 0; i < 8; ++i)
      d.Key(platform::VK_DOWN);
    EXPECT_EQ(d.Selection(0, kList), 19);
    EXPECT_EQ(dialog.list.cursorRow, 19);
    d.Key(platform::VK_UP);
    d.Key(platform::VK_UP);
    d.Key(platform::VK_UP);
    d.Key(platform::VK_UP);
    EXPECT_EQ(dialog.list.cursorRow, 15);
    d.Choose(0, kTabs, 3);
    EXPECT_EQ(dialog.list.pageStart, 60);
    EXPECT_EQ(d.Selection(0, kList), 15);
    d.Key(platform::VK_RETURN);
  });
  EXPECT_EQ(slots.choiceMade, 1);
  EXPECT_EQ(slots.chosenEntry, 75);

  slots.newestSlot = 148;
  Open(0, [&](HeadlessDialogDriver& d) {
    EXPECT_EQ(d.Selection(0, kList), 48);
    for (int i = 0; i < 4; ++i)
      d.Key(platform::VK_DOWN);
    EXPECT_EQ(dialog.list.cursorRow, 49);
    // A tab leaves the quick page for good: its row is kept on the numbered page.
    d.Choose(0, kTabs, 1);
    EXPECT_EQ(dialog.list.quickPage, 0);
    EXPECT_EQ(d.RowCount(0, kList), 20);
    EXPECT_EQ(d.Selection(0, kList), 19);
  });
}

TEST_F(SaveDialogTest, RowsAreComposedAsLaidOut) {
  // A thumbnail shorter than 160 × 90: its bytes as far as they go, then the empty colour.
  ByteBuffer& thumb = *slots.numberedSlots.Thumbnail(1);
  thumb.SetCapacity(160 * 3 + 6);
  for (int i = 0; i < thumb.capacity(); ++i)
    thumb.data()[i] = static_cast<std::uint8_t>(i % 3 == 0 ? 0x11 : i % 3 == 1 ? 0x22 : 0x33);
  // Nine lines' worth of characters, a choice end, and the full-width space a title ends with.
  std::string description;
  for (int i = 0; i < 200; ++i)
    description += "\x82\xA0";
  description = "\x82\xA0\xFE\xFE" + description + "\x81\x40";
  Fill(slots.numberedSlots, 1, 1, "[09:05 2011,03/07]", description);
  slots.numberedSlots.latestIndex = 1;
  slots.newestSlot = 1;
  std::vector<std::uint8_t> selected, plain;
  int width = 0;
  Open(1, [&](HeadlessDialogDriver& d) {
    width = d.RowWidth(0, kList);
    selected = d.Row(0, kList, 1);
    plain = d.Row(0, kList, 0);
  });
  // 418 dialog units are 627 pixels; less the scroll bar, 611, rounded down to 608.
  ASSERT_EQ(width, 608);
  ASSERT_EQ(selected.size(), 608u * 140 * 3);
  // Background: the row colour, the highlight colour on the highlighted row.
  EXPECT_EQ(Pixel(plain, width, 300, 70), kRow);
  EXPECT_EQ(Pixel(selected, width, 300, 70), kHighlight);
  // The bottom pixel row in the row colour, also under the thumbnail.
  EXPECT_EQ(Pixel(selected, width, 50, 139), kRow);
  // The thumbnail's first stored row is its lowest, 10 pixels above the bottom edge: stored
  // pixels (blue 0x11, green 0x22, red 0x33), two on the next row, then the empty colour.
  EXPECT_EQ(Pixel(selected, width, 8, 129), 0x112233u);
  EXPECT_EQ(Pixel(selected, width, 167, 129), 0x112233u);
  EXPECT_EQ(Pixel(selected, width, 9, 128), 0x112233u);
  EXPECT_EQ(Pixel(selected, width, 10, 128), kEmptyThumb);
  EXPECT_EQ(Pixel(selected, width, 8, 40), kEmptyThumb);
  EXPECT_EQ(Pixel(selected, width, 8, 39), kHighlight);  // above the 90 rows
  EXPECT_EQ(Pixel(selected, width, 168, 100), kHighlight);
  EXPECT_EQ(Pixel(selected, width, 7, 100), kHighlight);
  // An empty slot has no thumbnail: the empty colour.
  EXPECT_EQ(Pixel(plain, width, 100, 100), kEmptyThumb);

  // What row 1 wrote, in order (each row was drawn at least once; take row 1's last drawing).
  std::size_t first = fonts.written.size();
  for (std::size_t i = 0; i < fonts.written.size(); ++i)
    if (fonts.written[i].text == "No.001" && fonts.written[i].x == 175)
      first = i;
  std::vector<Written> row1;
  for (std::size_t i = first; i < fonts.written.size(); ++i) {
    if (i > first && fonts.written[i].x == 175 && fonts.written[i].text.rfind("No.", 0) == 0)
      break;
    row1.push_back(fonts.written[i]);
  }
  ASSERT_GE(row1.size(), 6u);
  // Label twice, stamp after (6 / 2) × 16 + 196; "New" not at ((6 + 18) / 2) × 16 + 195, a
  // pixel inside the stamp's end (244 + 18 × 8), but half a character after it, and 1 on.
  EXPECT_EQ(row1[0].x, 175);
  EXPECT_EQ(row1[1].x, 176);
  EXPECT_EQ(row1[1].text, "No.001");
  EXPECT_EQ(row1[2].text, "[09:05 2011,03/07]");
  EXPECT_EQ(row1[2].x, 244);
  EXPECT_EQ(row1[3].text, "New");
  EXPECT_EQ(row1[3].x, 244 + 18 * 8 + 8);
  EXPECT_EQ(row1[4].x, 244 + 18 * 8 + 9);
  EXPECT_EQ(row1[3].colour, kNew);
  // Description cells: from (176, 26); 0xFE 0xFE takes no cell; a line ends where the next cell
  // would reach the row's width; lines go on at x 173; line 7 (y 122) is the last.
  EXPECT_EQ(row1[5].x, 176);
  EXPECT_EQ(row1[5].y, 26);
  EXPECT_EQ(row1[6].x, 192);
  std::vector<int> lineYs;
  int perLine = 0;
  for (std::size_t i = 5; i < row1.size(); ++i) {
    if (lineYs.empty() || lineYs.back() != row1[i].y) {
      lineYs.push_back(row1[i].y);
      if (lineYs.size() == 2) {
        EXPECT_EQ(row1[i].x, 173);
      }
    }
    if (lineYs.size() == 1)
      ++perLine;
    EXPECT_NE(row1[i].text, "\x81\x40") << "the last two bytes are not drawn";
  }
  EXPECT_EQ(lineYs, (std::vector<int>{26, 42, 58, 74, 90, 106, 122}));
  // (608 - 176) / 16 cells fit before x + 16 reaches 608.
  EXPECT_EQ(perLine, 26);
}

TEST_F(SaveDialogTest, APatternBackgroundIsBlendedHalfWithTheHighlight) {
  // A 2 × 1 picture: blue 0x10, green 0x20, red 0x30, then white.
  auto picture = std::make_shared<CPicture>();
  picture->width = 2;
  picture->height = 1;
  picture->colourPlane.SetCapacity(6);
  const std::uint8_t px[6] = {0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF};
  std::copy(std::begin(px), std::end(px), picture->colourPlane.data());
  slots.numberedSlots.backgroundPicture = 5;
  dialog.list.patternPicture = picture;
  slots.newestSlot = 0;
  std::vector<std::uint8_t> selected, plain;
  int width = 0;
  Open(1, [&](HeadlessDialogDriver& d) {
    width = d.RowWidth(0, kList);
    selected = d.Row(0, kList, 0);
    plain = d.Row(0, kList, 1);
  });
  EXPECT_EQ(Pixel(plain, width, 300, 70), 0x102030u);
  EXPECT_EQ(Pixel(plain, width, 301, 70), 0xFFFFFFu);
  // (0x10 + 0x80) / 2, (0x20 + 0x60) / 2, (0x30 + 0x20) / 2; (0xFF + c) / 2 rounded down.
  EXPECT_EQ(Pixel(selected, width, 300, 70), 0x484028u);
  EXPECT_EQ(Pixel(selected, width, 301, 70), 0xBFAF8Fu);
}

// The rows in the installed Japanese font, as the real window draws them: the "New" mark stands
// after the time stamp's closing bracket, a space apart, neither over it nor touching it.
TEST(SaveDialogFont, TheNewMarkStandsAfterTheTimeStamp) {
  platform::HeadlessClock clock{1000};
  platform::HeadlessWindow window{clock};
  platform::HeadlessMessageBox box{clock, window};
  platform::HeadlessDialogs dialogs{clock, window};
  platform::IconvCodec codec;
  platform::FreeTypeFonts fonts{codec};
  SaveSlots slots;
  CSDialog dialog{slots, fonts, box};
  SaveSlotTable& t = slots.numberedSlots;
  t.ParseDefinition(std::string("\xC9", 1));
  t.slotTextColour = kText;
  t.newMarkColour = kNew;
  t.rowColour = kRow;
  t.highlightColour = kHighlight;
  for (int i = 0; i < 100; ++i)
    t.AddEntry(0, "----", {}, {}, std::string("n").append(std::to_string(i)), i);
  t.slotStates[0] = 1;
  t.stampTexts[0] = "[12:00 2026,12/19]";
  t.latestIndex = 0;
  slots.newestSlot = 0;
  t.saveLoadMode = 1;
  std::vector<std::uint8_t> row;
  int width = 0;
  dialogs.QueueScript([&](HeadlessDialogDriver& d) {
    width = d.RowWidth(0, kList);
    row = d.Row(0, kList, 0);
  });
  dialog.DoModal(dialogs);
  ASSERT_GT(width, 0);
  int stampRight = -1, markLeft = width;
  for (int y = 0; y < 20; ++y)
    for (int x = 240; x < width; ++x) {
      const std::uint32_t p = Pixel(row, width, x, y);
      if (p == kText)
        stampRight = std::max(stampRight, x);
      else if (p == kNew)
        markLeft = std::min(markLeft, x);
    }
  ASSERT_GE(stampRight, 0) << "no time stamp drawn";
  ASSERT_LT(markLeft, width) << "no mark drawn";
  // Four blank columns at least: the half-width space less the glyphs' side bearings.
  EXPECT_GT(markLeft - stampRight, 4) << "the mark touches the stamp";
}

}  // namespace
}  // namespace quill
