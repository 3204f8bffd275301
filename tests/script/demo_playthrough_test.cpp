// The demo played through as a player plays it, on the virtual clock: every route to each of its
// endings, a save at the resting place half-way loaded back at the end, the settings dialog, full
// screen, and what the mixer gives out where sound plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "dialogs/save_list_ctrl.h"
#include "dialogs/settings_pages.h"
#include "dialogs/tab_dialog.h"
#include "platform/messages.h"
#include "resources/save_strings.h"
#include "sound/stream_channel.h"
#include "support/demo_player.h"
#include "support/game_state.h"

namespace quill {
namespace {

using test::DemoPlayer;

// What a route showed on its way, gathered pass by pass.
struct Seen {
  std::set<int> transitions;
  bool movie = false;
  bool effect = false;
  bool selectpop = false;

  void Note(MainExecutive& e) {
    if (e.draw.TransitionRunning())
      transitions.insert(e.draw.Transition().transitionCode);
    movie = movie || e.moviePlayer.Playing();
    effect = effect || e.draw.ScreenEffectRunning();
    selectpop = selectpop || (e.Mode() == ModeChoice && e.textWin.ChoiceKind() == 4);
  }
};

// The loudness of interleaved samples.
double Rms(const std::vector<std::int16_t>& s) {
  double sum = 0;
  for (const std::int16_t v : s)
    sum += static_cast<double>(v) * v;
  return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
}

// The volume the walking music's channel plays at.
double MusicVolume(MainExecutive& e) {
  StreamChannel* c = e.sound.Channel(0);
  const auto l = c->Lock();
  return c->Volume();
}

struct Route {
  const char* name;
  std::deque<int> picks;  // the popup, the list on the hill (left only), the ending's list
  int way;                // variable 2: 1 the sky, 2 walking on
  int hill;               // variable 5 after the hill, 0 on the right-hand way
  const char* hillLine;   // a page only the hill's pick shows
  const char* ending;     // the ending's last page
};

TEST(DemoPlaythrough, EveryRouteReachesItsEnding) {
  const Route routes[] = {
      {"right, the sky", {0, 0}, 1, 0, nullptr, "雲が晴れて"},
      {"right, walking on", {0, 1}, 2, 0, nullptr, "歩き続けるうちに"},
      {"left, the view, the sky", {1, 0, 0}, 1, 1, "丘の上から", "雲が晴れて"},
      {"left, a flower, walking on", {1, 1, 1}, 2, 2, "小さな白い花", "歩き続けるうちに"},
  };
  for (const Route& route : routes) {
    SCOPED_TRACE(route.name);
    DemoPlayer p;
    MainExecutive& e = p.E();
    Seen seen;
    std::deque<int> picks = route.picks;
    double restingVolume = 0;
    ASSERT_TRUE(p.PlayUntil(
        [&] {
          seen.Note(e);
          if (p.OpenMap() == DemoPlayer::kRestMap)
            restingVolume = MusicVolume(e);
          return p.OpenMap() == DemoPlayer::kEndMap;
        },
        picks));
    // The first page's voice ended long before the resting place, and the walking music came
    // back up from under it.
    EXPECT_FALSE(e.sound.VoiceAwaited());
    EXPECT_EQ(restingVolume, e.sound.BgmVolume());
    EXPECT_TRUE(picks.empty());
    EXPECT_EQ(e.GetVariable(2), route.way);
    EXPECT_EQ(e.GetVariable(5), route.hill);
    // Each page of the way went to the backlog; the last page stays while the buttons wait.
    const auto& pages = e.textWin.History().Texts();
    const auto shown = [&](const char* utf8) {
      const std::string s = p.Sjis(utf8);
      return std::any_of(pages.begin(), pages.end(),
                         [&](const std::string& t) { return t.compare(0, s.size(), s) == 0; });
    };
    EXPECT_TRUE(shown(route.ending));
    EXPECT_EQ(shown("丘の上から") || shown("小さな白い花"), route.hillLine != nullptr);
    if (route.hillLine != nullptr) {
      EXPECT_TRUE(shown(route.hillLine));
    }
    EXPECT_TRUE(p.PageStartsWith("デモはここまでです。"));
    EXPECT_EQ(seen.selectpop, route.hill != 0);
    EXPECT_TRUE(seen.movie);
    EXPECT_TRUE(seen.effect);
    // The opening's dissolve, the resting place's buttons going in a mosaic, dusk by the rule, the
    // day back by a zoom from the sky or as a page turning, and the stamps that bring the end's
    // buttons.
    EXPECT_EQ(seen.transitions, (std::set<int>{1, 13, 1001, route.way == 1 ? 2000 : 23, 2001}));
    // The sky cross-faded to the evening music; walking on plays the theme file.
    EXPECT_EQ(e.sound.CurrentChannel(), route.way == 1 ? 1 : -1);
    EXPECT_EQ(e.sound.MusicFile().Playing(), route.way != 1);
    EXPECT_GT(Rms(p.Listen(300)), 100.0);
    EXPECT_TRUE(p.Platform().messageBox.History().empty());
  }
}

using platform::HeadlessDialogDriver;

// The mixer's buffers that play now, oldest first.
std::vector<platform::SoftwareMixer::BufferState> Playing(DemoPlayer& p) {
  std::vector<platform::SoftwareMixer::BufferState> out;
  for (auto& b : p.Platform().sound.mixer.Buffers()) {
    if ((b.status & platform::SoundBuffer::kStatusPlaying) != 0)
      out.push_back(std::move(b));
  }
  return out;
}

// The buffer holds sound, not silence.
bool Audible(const platform::SoftwareMixer::BufferState& b) {
  return std::any_of(b.bytes.begin(), b.bytes.end(), [](std::uint8_t v) { return v != 0; });
}

// The mouse moved to a place over no button, so no button shows its hover picture.
void MouseAway(DemoPlayer& p) {
  p.Platform().window.Input({platform::WM_MOUSEMOVE, 0, platform::MakeLParam(640, 100)});
  p.Run(5);
}

TEST(DemoPlaythrough, AGameSavedAtTheRestingPlaceThroughTheSaveScreenComesBackAtTheEnd) {
  DemoPlayer p;
  MainExecutive& e = p.E();
  std::deque<int> picks{1, 1};  // the left-hand way, a flower
  ASSERT_TRUE(p.PlayUntil([&] { return p.OpenMap() == DemoPlayer::kRestMap; }, picks));
  MouseAway(p);
  // The mouse over a button chimes.
  const std::size_t sounds = Playing(p).size();
  p.Platform().window.Input({platform::WM_MOUSEMOVE, 0, platform::MakeLParam(1160, 156)});
  p.Run(2);
  ASSERT_EQ(Playing(p).size(), sounds + 1);
  EXPECT_TRUE(Audible(Playing(p).back()));
  MouseAway(p);

  // The save button takes the game as it is and opens the save screen; slot 2 is picked.
  std::string caption;
  p.Platform().dialogs.QueueScript([&](HeadlessDialogDriver& d) {
    caption = d.Caption();
    d.ClickRow(0, CSListCtrl::kId, 2);
    d.Key(platform::VK_RETURN);
  });
  p.ClickButton(DemoPlayer::kSave);
  p.Run(2);
  ASSERT_TRUE(p.PlayUntil(
      [&] { return e.cursor.ScriptNumber() == 0 && p.OpenMap() == DemoPlayer::kRestMap; }, picks,
      100));
  EXPECT_EQ(caption, "Data Save");
  EXPECT_TRUE(std::filesystem::exists(e.savedGames.SlotPath(false, 2)));
  EXPECT_EQ(e.GetVariable(6), 1);
  ASSERT_EQ(p.Platform().messageBox.History().size(), 1u);
  EXPECT_EQ(p.Platform().messageBox.History()[0].text, resources::kSavedText);
  // The game as the save holds it: the result of the save screen comes after the snapshot, and a
  // load draws the page again in the normal text colour.
  e.SetVariable(6, 0);
  MouseAway(p);
  e.textScreen.RedrawPage();
  const test::GameState saved = test::StateOf(e);

  // Played on to the end by walking on: the theme music file plays there.
  picks = {1};
  ASSERT_TRUE(p.PlayUntil([&] { return p.OpenMap() == DemoPlayer::kEndMap; }, picks));
  ASSERT_TRUE(e.sound.MusicFile().Playing());
  ASSERT_NE(test::StateOf(e).page, saved.page);

  // The load button's screen loads slot 2: the resting place is back as it was saved, with its
  // walking music.
  p.Platform().dialogs.QueueScript([&](HeadlessDialogDriver& d) {
    caption = d.Caption();
    d.DoubleClickRow(0, CSListCtrl::kId, 2);
  });
  p.ClickButton(DemoPlayer::kLoad);
  p.Run(2);
  ASSERT_TRUE(p.PlayUntil([&] { return p.OpenMap() == DemoPlayer::kRestMap; }, picks, 100));
  EXPECT_EQ(caption, "Data Load");
  MouseAway(p);
  test::ExpectSame(test::StateOf(e), saved);
  EXPECT_EQ(e.sound.CurrentChannel(), 0);
  EXPECT_FALSE(e.sound.MusicFile().Playing());

  // The loaded game goes on: the sky this time.
  picks = {0};
  ASSERT_TRUE(p.PlayUntil([&] { return p.OpenMap() == DemoPlayer::kEndMap; }, picks));
  EXPECT_EQ(e.GetVariable(2), 1);
  EXPECT_EQ(e.GetVariable(5), 2);
  EXPECT_EQ(e.sound.CurrentChannel(), 1);
}

TEST(DemoPlaythrough, TheSettingsDialogAndFullScreenOnTheFirstPagesAndWhatTheMixerGivesOut) {
  DemoPlayer p;
  MainExecutive& e = p.E();
  // The first page's voice lowers the walking music while it speaks. It plays out while the
  // game runs on by itself; the music is still down when it ends, then comes back over a second.
  ASSERT_TRUE(p.PlayUntil([&] { return e.sound.VoiceAwaited(); }));
  p.Run(5);
  EXPECT_EQ(MusicVolume(e), e.sound.DuckedVolume());
  EXPECT_GT(Rms(p.Listen(100)), 100.0);
  for (int i = 0; i < 100 && e.sound.VoiceAwaited(); ++i)
    p.Run(1);
  ASSERT_FALSE(e.sound.VoiceAwaited());
  const double ducked = Rms(p.Listen(DemoPlayer::kPassMs));
  for (int i = 0; i < 100 && MusicVolume(e) != e.sound.BgmVolume(); ++i)
    p.Run(1);
  EXPECT_EQ(MusicVolume(e), e.sound.BgmVolume());
  ASSERT_TRUE(p.PlayToWait());
  const int level = e.sound.BgmVolume();
  const double loud = Rms(p.Listen(500));
  EXPECT_GT(loud, 300.0);
  // The mix follows the level in hundredths of a decibel (the phrases differ a little in level).
  const auto expectLevel = [&](double rms, int volume) {
    EXPECT_NEAR(rms / loud, std::pow(10.0, (volume - level) / 2000.0), 0.1);
  };
  expectLevel(ducked, e.sound.DuckedVolume());

  // Tab opens the settings: the music 10 dB down and the text typed at 50 ms a character,
  // taken by OK.
  const auto settings = [&](platform::HeadlessDialogs::Script script) {
    p.Platform().dialogs.QueueScript(std::move(script));
    p.Platform().window.Input({platform::WM_KEYUP, platform::VK_TAB, 0});
    p.Run(2);
  };
  settings([](HeadlessDialogDriver& d) {
    d.Drag(TextDialog::kPage, TextDialog::kSpeedBar, 200);
    d.Choose(0, TabDialog::kTabs, 1);
    d.Drag(CVolumeSet::kPage, CVolumeSet::kBgmBar, 2000);
    d.Click(0, TabDialog::kOk);
  });
  EXPECT_EQ(e.sound.BgmVolume(), -3000);
  EXPECT_EQ(e.textWin.Speed().chosenMs, 50);
  expectLevel(Rms(p.Listen(500)), -3000);
  // Cancel puts back what a preview changed.
  settings([](HeadlessDialogDriver& d) {
    d.Choose(0, TabDialog::kTabs, 1);
    d.Drag(CVolumeSet::kPage, CVolumeSet::kBgmBar, 5000);
    d.Click(0, TabDialog::kCancel);
  });
  EXPECT_EQ(e.sound.BgmVolume(), -3000);
  expectLevel(Rms(p.Listen(500)), -3000);

  // The next page is typed a character each 50 ms, no longer at once.
  p.Click(640, 300);
  for (int i = 0; i < 100 && !p.PageStartsWith("句"); ++i)
    p.Run(1);
  int passes = 0;
  for (; passes < 1000 && !e.textWin.WaitsForClick(); ++passes)
    p.Run(1);
  const auto characters = static_cast<int>(e.textWin.PageText().size() / 2);
  // The waits after full stops come on top.
  EXPECT_GE(passes * static_cast<int>(DemoPlayer::kPassMs), characters * 50);
  EXPECT_LE(passes * static_cast<int>(DemoPlayer::kPassMs), characters * 50 * 3 / 2);

  // Alt+Enter puts the game on the full screen and back; the story goes on there.
  p.Platform().window.SendMessage({platform::WM_SYSKEYUP, platform::VK_RETURN, 0});
  EXPECT_EQ(e.playerSettings.FullScreen(), 1);
  p.Run(2);
  const std::size_t before = Playing(p).size();
  ASSERT_TRUE(p.PlayUntil([&] { return e.moviePlayer.Playing(); }));
  p.Platform().window.SendMessage({platform::WM_SYSKEYUP, platform::VK_RETURN, 0});
  EXPECT_EQ(e.playerSettings.FullScreen(), 0);
  // The movie's sound plays in a buffer of its own beside the music, at the music's level, and
  // goes with the movie.
  p.Run(5);
  const auto playing = Playing(p);
  ASSERT_EQ(playing.size(), before + 1);
  EXPECT_TRUE(Audible(playing.back()));
  EXPECT_EQ(playing.back().volume, -3000);
  for (int i = 0; i < 300 && e.moviePlayer.Playing(); ++i)
    p.Run(1);
  EXPECT_FALSE(e.moviePlayer.Playing());
  EXPECT_EQ(Playing(p).size(), before);
}

}  // namespace
}  // namespace quill
