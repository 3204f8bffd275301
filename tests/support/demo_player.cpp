/*
 * Drives the demo the way a player would, by sending mouse messages aimed at rectangles the engine
 * holds at that moment. Time moves only in Pass, which renders sound and then steps the game by
 * the same amount. Run, Listen, PlayUntil and PlayToWait are loops around it that read the
 * engine's state between passes, while a click itself takes no time.
 */
#include "support/demo_player.h"

#include <gtest/gtest.h>

#include "kit/game_build.h"
#include "platform/messages.h"

namespace quill::test {

DemoPlayer::DemoPlayer() {
  std::string error;
  // EXPECT is used because fatal assertions cannot stand in a constructor; after a failed build
  // the start is still tried.
  EXPECT_TRUE(kit::BuildGame(QUILL_DEMO_SOURCE_DIR, out.Path(), error)) << error;
  game = std::make_unique<HeadlessGame>(out.Str());
  EXPECT_TRUE(game->StartUp());
}

DemoPlayer::DemoPlayer(const std::string& builtGame) {
  game = std::make_unique<HeadlessGame>(builtGame);
  EXPECT_TRUE(game->StartUp());
}

void DemoPlayer::Pass(std::vector<std::int16_t>* heard) {
  E().sound.SettleStreams();
  const std::vector<std::int16_t> mixed = Platform().sound.RenderMs(kPassMs);
  if (heard != nullptr)
    heard->insert(heard->end(), mixed.begin(), mixed.end());
  game->Step(kPassMs);
}

void DemoPlayer::Run(int passes) {
  for (int i = 0; i < passes; ++i)
    Pass();
}

std::vector<std::int16_t> DemoPlayer::Listen(std::uint32_t ms) {
  std::vector<std::int16_t> heard;
  do {
    Pass(&heard);
    // ms is unsigned, so the last step goes to 0 instead of wrapping: 50 runs three passes (50,
    // 30, 10), and 0 still runs one.
    ms = ms > kPassMs ? ms - kPassMs : 0;
  } while (ms > 0);
  return heard;
}

void DemoPlayer::Click(int x, int y) {
  Platform().window.Input({platform::WM_LBUTTONUP, 0, platform::MakeLParam(x, y)});
}

void DemoPlayer::ClickChoice(int i) {
  // at() throws when the list has no item i, so a wrong index ends the test rather than clicking
  // elsewhere.
  const Rect r = E().textWin.Choices().choiceRegions.rects.at(static_cast<std::size_t>(i));
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// The button's enum value is its index in the map, so a map must be open and its buttons must keep
// the enum's order.
void DemoPlayer::ClickButton(Button b) {
  const platform::Rect r =
      E().clickableMaps.ActiveMap()->Buttons().at(static_cast<std::size_t>(b))->rectangle;
  Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

int DemoPlayer::OpenMap() {
  MainExecutive& e = E();
  if (e.clickableMaps.MapOpen() == 0 || e.clickableMaps.ActiveMap() == nullptr)
    return -1;
  return e.clickableMaps.IndexOf(e.clickableMaps.ActiveMap());
}

bool DemoPlayer::PlayUntil(const std::function<bool()>& done, std::deque<int>& picks, int passes) {
  MainExecutive& e = E();
  for (int i = 0; i < passes; ++i) {
    if (done())
      return true;
    // At most one click is made per pass. Choice mode alone is not enough for ClickChoice, which
    // also needs the list's rectangles to be filled.
    if (OpenMap() == kRestMap) {
      ClickButton(kGoOn);
    } else if (e.Mode() == ModeChoice && e.clickableMaps.MapOpen() == 0 &&
               !e.textWin.Choices().choiceRegions.rects.empty()) {
      int pick = 0;
      if (!picks.empty()) {
        pick = picks.front();
        picks.pop_front();
      }
      ClickChoice(pick);
    } else if (e.textWin.WaitsForClick()) {
      Click(640, 300);
    }
    Pass();
  }
  // The last pass may have brought the condition about, so it is asked once more.
  return done();
}

bool DemoPlayer::PlayToWait() {
  MainExecutive& e = E();
  // 600 passes are 12 seconds of virtual time.
  for (int i = 0; i < 600; ++i) {
    if (e.textWin.WaitsForClick() || e.Mode() == ModeChoice)
      return true;
    Pass();
  }
  return false;
}

bool DemoPlayer::PageStartsWith(const char* utf8) {
  const std::string s = Sjis(utf8);
  // compare takes at most s.size() bytes of the page, so a page shorter than the prefix is simply
  // unequal.
  return E().textWin.PageText().compare(0, s.size(), s) == 0;
}

}  // namespace quill::test
