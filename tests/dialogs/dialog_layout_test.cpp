// The dialogs' layout in the real window's dialog font (the installed Japanese font at 16 pixels;
// one dialog unit is 3/2 pixel): every text, the widest values of the labels set while the
// dialog runs included, fits its control, every control lies inside its dialog and its page's
// frame, and no two controls of a page overlap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/dialog_strings.h"
#include "dialogs/save_dialog.h"
#include "dialogs/settings_pages.h"
#include "dialogs/tab_dialog.h"
#include "platform/common/freetype_fonts.h"
#include "platform/common/iconv_codec.h"

namespace quill {
namespace {

using platform::ControlKind;
using platform::DialogControl;
using platform::DialogTemplate;
using platform::DialogUnitsToPixels;
using platform::Rect;
namespace s = dialog_strings;

// The real window's decorations around a control's text, in pixels: a frame is the font's
// height plus 3 pixels above and below, text stands 4 pixels inside a frame, and a check box or
// radio button puts its square (a frame's height) and a 4-pixel gap before its text.
constexpr int kFontPixels = 16;
constexpr int kFrameHeight = kFontPixels + 2 * 3;
constexpr int kFramePadding = 4;
constexpr int kCheckSquare = kFrameHeight + 4;

class DialogLayout : public ::testing::Test {
 protected:
  DialogLayout() {
    platform::LogFont lf;
    lf.height = -kFontPixels;
    font = fonts.CreateFont(lf);
  }

  int Width(const std::string& sjis) { return font ? font->Extent(sjis).cx : 0; }

  // The pixels a control's text and decoration need across.
  int Needed(ControlKind kind, const std::string& sjis) {
    switch (kind) {
      case ControlKind::kCheckBox:
      case ControlKind::kRadioButton:
        return kCheckSquare + Width(sjis);
      case ControlKind::kButton:
        return Width(sjis) + 2 * kFramePadding;
      case ControlKind::kDropList:  // the shown item, then the arrow's square
        return kFramePadding + Width(sjis) + kFramePadding + kFrameHeight;
      default:
        return Width(sjis);
    }
  }

  // Checks a template; `runtime` gives the widest texts of controls filled while it runs, by
  // page and id.
  struct RuntimeText {
    int page, id;
    std::vector<std::string> texts;
  };
  void Check(const DialogTemplate& t, const std::vector<RuntimeText>& runtime) {
    ASSERT_NE(font, nullptr) << "no Japanese font installed";
    for (std::size_t p = 0; p < t.pages.size(); ++p) {
      const platform::DialogPage& page = t.pages[p];
      std::vector<Rect> placed;
      for (const DialogControl& c : page.controls) {
        const Rect r{page.x + c.rect.left, page.y + c.rect.top, page.x + c.rect.right,
                     page.y + c.rect.bottom};
        SCOPED_TRACE("page " + std::to_string(p) + " control " + std::to_string(c.id) + " '" +
                     codec.SjisToUtf8(c.textSjis) + "'");
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= t.width && r.bottom <= t.height)
            << "outside the dialog";
        std::vector<std::string> texts{c.textSjis};
        for (const RuntimeText& rt : runtime)
          if (rt.page == static_cast<int>(p) && rt.id == c.id)
            texts.insert(texts.end(), rt.texts.begin(), rt.texts.end());
        const int room = DialogUnitsToPixels(c.rect.Width());
        if (c.kind == ControlKind::kTabs) {
          int row = 0;
          for (const std::string& tab : texts)
            row += tab.empty() ? 0 : Needed(ControlKind::kButton, tab) + 2;
          EXPECT_LE(row, room) << "the tabs do not fit their row";
          continue;  // the frame of the pages, which lie inside it
        }
        for (const std::string& text : texts)
          EXPECT_LE(Needed(c.kind, text), room)
              << "'" << codec.SjisToUtf8(text) << "' needs " << Needed(c.kind, text)
              << " pixels, the control has " << room;
        for (const Rect& o : placed)
          EXPECT_FALSE(r.left < o.right && o.left < r.right && r.top < o.bottom && o.top < r.bottom)
              << "overlaps the control at " << o.left << "," << o.top;
        placed.push_back(r);
      }
    }
  }

  platform::IconvCodec codec;
  platform::FreeTypeFonts fonts{codec};
  std::unique_ptr<platform::Font> font;
};

TEST_F(DialogLayout, TheSettingsPagesFitTheirTextsAndTheirFrame) {
  const DialogTemplate t = TabDialog::Template();
  Check(t, {{0, TabDialog::kTabs, {s::kTabText, s::kTabSound, s::kTabScreen}},
            {TextDialog::kPage, TextDialog::kSpeedLabel, {"0250 msec"}},
            {TextDialog::kPage, TextDialog::kWaitLabel, {"250 msec"}},
            {DrawDialog::kPage, DrawDialog::kRateCombo, {s::kDefaultRate, "144Hz"}},
            {DrawDialog::kPage, DrawDialog::kPercentLabel, {"100 \x81\x93"}}});
  // Each page lies inside the tab control's frame, below its row of tabs.
  const Rect frame = t.pages[0].controls[0].rect;
  for (std::size_t p = 1; p < t.pages.size(); ++p)
    for (const DialogControl& c : t.pages[p].controls) {
      SCOPED_TRACE("page " + std::to_string(p) + " control " + std::to_string(c.id));
      EXPECT_GE(t.pages[p].x + c.rect.left, frame.left);
      EXPECT_LE(t.pages[p].x + c.rect.right, frame.right);
      EXPECT_GE(DialogUnitsToPixels(t.pages[p].y + c.rect.top),
                DialogUnitsToPixels(frame.top) + kFrameHeight);
      EXPECT_LE(t.pages[p].y + c.rect.bottom, frame.bottom);
    }
}

// Each slider of the text page is headed by a text: the speed's by its label, the auto-mode
// wait's by the auto-mode switch, the nearest control above it.
TEST_F(DialogLayout, EachTextSliderHasATextAboveIt) {
  const platform::DialogPage page = TextDialog::Template();
  auto find = [&](int id) {
    for (const DialogControl& c : page.controls)
      if (c.id == id)
        return c;
    ADD_FAILURE() << "no control " << id;
    return DialogControl{};
  };
  // The control whose bottom lies nearest above the slider's top, among those over its span.
  auto heading = [&](const DialogControl& bar) {
    const DialogControl* best = nullptr;
    for (const DialogControl& c : page.controls)
      if (c.rect.bottom <= bar.rect.top && c.rect.left < bar.rect.right &&
          bar.rect.left < c.rect.right && (best == nullptr || c.rect.bottom > best->rect.bottom))
        best = &c;
    return best;
  };
  const struct {
    int bar, id;
  } cases[] = {{TextDialog::kSpeedBar, -1}, {TextDialog::kWaitBar, TextDialog::kAutoModeCheck}};
  for (const auto& c : cases) {
    SCOPED_TRACE("slider " + std::to_string(c.bar));
    const DialogControl* above = heading(find(c.bar));
    ASSERT_NE(above, nullptr);
    EXPECT_EQ(above->id, c.id);
    EXPECT_FALSE(above->textSjis.empty());
    EXPECT_NE(above->kind, ControlKind::kTrackbar);
    // Drawn as high as its text (a check box a frame high), it does not reach onto the slider.
    const int height = above->kind == ControlKind::kStatic ? kFontPixels : kFrameHeight;
    EXPECT_LE(DialogUnitsToPixels(above->rect.top) + height,
              DialogUnitsToPixels(find(c.bar).rect.top));
  }
}

TEST_F(DialogLayout, TheSaveScreenFitsItsTabsAndButton) {
  Check(CSDialog::Template(),
        {{0, SaveTab::kId, {s::kTab0, s::kTab1, s::kTab2, s::kTab3, s::kTab4}}});
}

}  // namespace
}  // namespace quill
