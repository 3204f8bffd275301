#include <gtest/gtest.h>

#include "platform/common/iconv_codec.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_sound.h"
#include "resources/engine_strings.h"
#include "sound/movie_player.h"
#include "sound/sound.h"
#include "support/engine_texts.h"
#include "support/file_bytes.h"
#include "support/media_fixtures.h"
#include "support/script_game.h"

namespace quill {
namespace {

using namespace platform;

constexpr const char* kHalt = "@halt\nGotoLine @halt\n";
constexpr MediaTime kMs = 10'000;

// Music files 0 (300 ms) and 1 (500 ms) beside the game; file 2 is missing, file 3 holds no
// sound.
struct MusicGame {
  explicit MusicGame(const std::string& script) : game({{0, script + kHalt}}, Options()) {
    test::WriteMusicFile(game.folder.Str() + "/one.ogg", {.milliseconds = 300});
    test::WriteMusicFile(game.folder.Str() + "/two.wav",
                         {.format = kit::MusicSpec::Format::Wave, .milliseconds = 500});
    test::WriteFileBytes(game.folder.Str() + "/junk.ogg", std::vector<std::uint8_t>(300, 0x5A));
  }
  static test::ScriptGameOptions Options() {
    test::ScriptGameOptions o;
    o.musicFiles = {"one.ogg", "TWO.WAV", "missing.ogg", "junk.ogg"};
    return o;
  }
  MainExecutive& Engine() { return game.Engine(); }
  MusicFilePlayer& File() { return game.Engine().sound.MusicFile(); }
  void Pass(int n = 1) {
    for (int i = 0; i < n; ++i)
      game.game.Step(10);
  }
  MediaTime Position() {
    MediaTime current = -1, stop = -1;
    EXPECT_TRUE(File().GetBgmPositions(&current, &stop));
    return current;
  }

  test::ScriptGame game;
};

TEST(MusicFile, StartsSilentIsRaisedAfterHalfAMillisecondAndLoopsSilentAgain) {
  MusicGame g("PlayBgmFile 0\n");
  MusicFilePlayer& f = g.File();
  g.Engine().sound.SetBgmVolume(-1500);
  g.game.Run(1);
  ASSERT_TRUE(f.Playing());
  ASSERT_EQ(f.RememberedFile(), 0);
  EXPECT_EQ(f.Volume(), -10000);
  EXPECT_FALSE(f.Raised());
  // The first update that finds more than 5000 units played raises it.
  g.game.game.Platform().clock.AdvanceMicros(500);
  g.game.Run(1);
  EXPECT_EQ(f.Volume(), -10000);
  g.game.game.Platform().clock.AdvanceMicros(1);
  g.game.Run(1);
  EXPECT_EQ(f.Volume(), -1500);
  EXPECT_TRUE(f.Raised());
  // The level reaches the mixer's buffer of the file.
  const auto buffers = g.game.game.Platform().sound.mixer.Buffers();
  ASSERT_EQ(buffers.size(), 1u);
  EXPECT_EQ(buffers[0].volume, -1500);

  // At its end (300 ms) it is rewound, runs again silent and is raised again.
  g.game.game.Platform().clock.AdvanceMicros(300'000 - 501 - 10'000);
  g.game.Run(1);
  EXPECT_EQ(g.Position(), 290 * kMs);
  g.Pass();
  EXPECT_EQ(g.Position(), 0);
  EXPECT_EQ(f.Volume(), -10000);
  EXPECT_FALSE(f.Raised());
  g.Pass();
  EXPECT_EQ(g.Position(), 10 * kMs);
  EXPECT_EQ(f.Volume(), -1500);
}

TEST(MusicFile, TheSameNumberDoesNothingAnotherRebuildsStopReleases) {
  MusicGame g(
      "PlayBgmFile 0\nWait 100\nPlayBgmFile 0\nWait 100\nPlayBgmFile 1\nWait 100\n"
      "StopBgmFile\n");
  MusicFilePlayer& f = g.File();
  g.Pass(15);  // into the second wait: file 0 went on
  EXPECT_EQ(f.RememberedFile(), 0);
  EXPECT_GT(g.Position(), 100 * kMs);
  g.Pass(10);  // into the third: file 1 from its start
  EXPECT_EQ(f.RememberedFile(), 1);
  EXPECT_LT(g.Position(), 100 * kMs);
  MediaTime current = 0, stop = 0;
  ASSERT_TRUE(f.GetBgmPositions(&current, &stop));
  EXPECT_EQ(stop, 500 * kMs);
  g.Pass(12);
  EXPECT_FALSE(f.HasGraph());
  EXPECT_FALSE(f.Playing());
  EXPECT_EQ(f.RememberedFile(), -1);
}

TEST(MusicFile, AFileThatDoesNotOpenIsNotPlayingButRememberedAndNamedOnce) {
  MusicGame g(
      "PlayBgmFile 0\nPlayBgmFile 2\nPlayBgmFile 3\nPlayBgmFile 0\nPlayBgmFile 2\n"
      "PlayBgmFile 3\nPlayBgmFile 9\nPlayBgmFile 2\n");
  g.game.Run(10);
  MusicFilePlayer& f = g.File();
  EXPECT_EQ(f.RememberedFile(), 2);
  EXPECT_FALSE(f.Playing());
  EXPECT_TRUE(f.HasGraph());  // the graph stays built
  EXPECT_EQ(f.CheckBgmEnd(), 0);
  // The missing file and the one without sound, each once, as warnings; the script went on.
  const auto& boxes = g.game.Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text, test::CannotOpenText(g.game.folder.Str() + "/missing.ogg"));
  EXPECT_EQ(boxes[1].text, test::CannotOpenText(g.game.folder.Str() + "/junk.ogg"));
  for (const auto& box : boxes)
    EXPECT_EQ(box.style, MB_ICONWARNING);
  EXPECT_EQ(g.Engine().startup.Running(), 1);
}

TEST(MusicFile, ANameThatLeadsOutOfTheGameFolderIsNamedOnceOnStandardError) {
  test::ScriptGameOptions o;
  // ..\秘密.ogg and ..\..\動画.mpg in Shift-JIS, and a second music name out of the folder.
  o.musicFiles = {"..\\\x94\xE9\x96\xA7.ogg", "/etc/passwd"};
  o.movieFiles = {"..\\..\\\x93\xAE\x89\xE6.mpg"};
  test::ScriptGame game({{0, std::string("PlayBgmFile 0\nPlayBgmFile 1\nPlayBgmFile 0\n"
                                         "PlayMovie 0 0\nPlayMovie 0 0\nSetVar $1 1\n") +
                                 kHalt}},
                        o);
  testing::internal::CaptureStderr();
  game.Run(8);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(game.Engine().GetVariable(1), 1);
  const char* kNotPlayed = ": a music file or movie named outside the game folder is not played\n";
  EXPECT_EQ(err, std::string("quill: ..\\\xE7\xA7\x98\xE5\xAF\x86.ogg") + kNotPlayed +
                     "quill: /etc/passwd" + kNotPlayed +
                     "quill: ..\\..\\\xE5\x8B\x95\xE7\x94\xBB.mpg" + kNotPlayed);
  // Nothing the player could mend from the game: no box.
  EXPECT_TRUE(game.Boxes().empty());
}

TEST(MusicFile, FadeOutLowersOneDecibelPer25MsStopsAtTheFiftiethStepAndHoldsTheScript) {
  MusicGame g("PlayBgmFile 1\nFadeOutBgmFile\nSetVar $1 1\n");
  MusicFilePlayer& f = g.File();
  g.game.Run(2);
  ASSERT_TRUE(f.Fading());
  EXPECT_EQ(f.RememberedFile(), -1);
  // The steps by hand: the frame time is collected to 25 ms, the rest dropped.
  f.SetVolume(-2000);
  f.StepBgmFadeOut(24);
  EXPECT_EQ(f.Volume(), -2000);
  f.StepBgmFadeOut(30);
  EXPECT_EQ(f.Volume(), -2100);
  // The 5 ms over were dropped: 24 more are not yet a step (and the next 25 are one).
  f.StepBgmFadeOut(24);
  EXPECT_EQ(f.Volume(), -2100);
  for (int i = 2; i <= 49; ++i)
    f.StepBgmFadeOut(25);
  EXPECT_EQ(f.Volume(), -6900);
  EXPECT_TRUE(f.Fading());
  EXPECT_EQ(g.Engine().GetVariable(1), 0);
  // No raise while it fades.
  ASSERT_FALSE(f.Raised());
  EXPECT_EQ(f.CheckBgmEnd(), 0);
  EXPECT_EQ(f.Volume(), -6900);
  f.StepBgmFadeOut(25);
  EXPECT_FALSE(f.Fading());
  const MediaTime stoppedAt = g.Position();
  g.Pass(3);
  EXPECT_EQ(g.Position(), stoppedAt);  // stopped, not released
  EXPECT_EQ(g.Engine().GetVariable(1), 1);
  // The stop counted the steps anew: the next fade-out again takes fifty.
  f.PlayBgm(1);
  f.SetVolume(-2000);
  f.StartFadeOut(-2000);
  for (int i = 1; i <= 49; ++i)
    f.StepBgmFadeOut(25);
  EXPECT_EQ(f.Volume(), -6900);
  EXPECT_TRUE(f.Fading());
  f.StepBgmFadeOut(25);
  EXPECT_FALSE(f.Fading());
}

TEST(MusicFile, FadeOutInSkipModeOrSkippingToUnreadStopsAtOnce) {
  for (int which : {0, 1}) {
    MusicGame g("PlayBgmFile 1\nWait 30\nFadeOutBgmFile\nSetVar $1 1\n");
    g.Pass(2);
    // Skip mode stays on unread lines only when unread text may be skipped.
    g.Engine().fastForward.SetSkipUnread(1);
    if (which == 0)
      g.Engine().fastForward.StartSkipMode();
    else
      g.Engine().fastForward.StartToUnread();
    g.Pass(6);
    EXPECT_FALSE(g.File().HasGraph()) << which;
    EXPECT_EQ(g.File().RememberedFile(), -1);
    EXPECT_EQ(g.Engine().GetVariable(1), 1);
  }
}

TEST(MusicFile, TheSwitchOffStopsAndKeepsTheNumberOnPlaysItAnew) {
  MusicGame g("PlayBgmFile 0\n");
  MainExecutive& e = g.Engine();
  MusicFilePlayer& f = g.File();
  g.Pass(10);
  // Off: stopped, the number kept; on: played anew from its start.
  e.sound.SetBgmEnabled(e.lzw, 0);
  EXPECT_EQ(f.RememberedFile(), 0);
  const MediaTime held = g.Position();
  g.Pass(3);
  EXPECT_EQ(g.Position(), held);
  EXPECT_EQ(f.CheckBgmEnd(), 0);
  e.sound.SetBgmEnabled(e.lzw, 1);
  EXPECT_EQ(g.Position(), 0);
  EXPECT_TRUE(f.Playing());
}

TEST(MusicFile, TheTimerKeepsItsSoundFedWhileTheGameLoopIsHeld) {
  MusicGame g("PlayBgmFile 1\n");
  g.game.Run(1);
  ASSERT_TRUE(g.File().Playing());
  // No passes, as under a dialog: only the 100 ms timer runs.
  for (int i = 0; i < 4; ++i) {
    g.game.game.Platform().clock.Advance(100);
    g.Engine().OnTimer();
  }
  // The ring holds the file's sound past what the start wrote (a quarter of a second): here
  // 450 ms in, a tone that is never silent for long.
  const auto buffers = g.game.game.Platform().sound.mixer.Buffers();
  ASSERT_EQ(buffers.size(), 1u);
  const std::size_t at = 44100 * 45 / 100 * 4;
  int nonZero = 0;
  for (std::size_t i = at; i < at + 400; ++i)
    nonZero += buffers[0].bytes[i] != 0;
  EXPECT_GT(nonZero, 300);
  EXPECT_EQ(g.Position(), 400 * kMs);
}

TEST(MusicFile, UnderADialogTheTimerStartsItAgainAtItsEnd) {
  MusicGame g("PlayBgmFile 0\n");
  MusicFilePlayer& f = g.File();
  g.Engine().sound.SetBgmVolume(-1500);
  g.game.Run(1);
  g.game.game.Platform().clock.AdvanceMicros(501);
  g.game.Run(1);
  ASSERT_EQ(f.Volume(), -1500);
  // No passes from here, as under a dialog: the 300 ms file ends at the third timer, starts
  // again there and is raised at the fourth.
  for (int i = 0; i < 5; ++i) {
    g.game.game.Platform().clock.Advance(100);
    g.Engine().OnTimer();
  }
  EXPECT_GT(g.Position(), 150 * kMs);
  EXPECT_LT(g.Position(), 250 * kMs);
  EXPECT_EQ(f.Volume(), -1500);
  EXPECT_TRUE(f.Playing());
}

// A file asked for while fast-forwarding is only remembered; the end of the fast-forward plays
// it from its start.
TEST(MusicFile, PlayBgmFileDuringAFastForwardOnlyRemembers) {
  MusicGame g("PlayBgmFile 1\n");
  g.Engine().fastForward.StartToUnread();
  g.game.Run(2);
  EXPECT_EQ(g.File().RememberedFile(), 1);
  EXPECT_FALSE(g.File().HasGraph());
  g.Engine().pageFlow.EndFastForward();
  EXPECT_TRUE(g.File().Playing());
  EXPECT_EQ(g.Position(), 0);
}

// A media service that cannot start.
class NoMedia final : public MediaService {
 public:
  std::unique_ptr<MediaGraph> CreateGraph() override {
    ++asked;
    return nullptr;
  }
  int asked = 0;
};

class CountingBox final : public MessageBoxService {
 public:
  int Show(std::string_view text, std::string_view caption, unsigned style) override {
    shown.push_back(std::string(text));
    EXPECT_EQ(caption, "");
    EXPECT_EQ(style, MB_OK | kReportOnStderr);  // an error without an icon
    return IDOK;
  }
  std::vector<std::string> shown;
};

TEST(MediaFailure, TheMessageComesOncePerPlayerAndNothingIsTriedAgain) {
  NoMedia media;
  CountingBox box;
  HeadlessSound service;
  HeadlessClock clock;
  Sound sound(service, clock);
  IconvCodec codec;
  sound.MusicFile().UseServices(media, box, codec);
  sound.MusicFile().SetPaths({{"/a.ogg", "a.ogg"}, {"/b.ogg", "b.ogg"}});
  sound.MusicFile().PlayBgm(0);
  sound.MusicFile().PlayBgm(1);
  EXPECT_TRUE(sound.MusicFile().MediaFailed());
  EXPECT_FALSE(sound.MusicFile().Playing());
  sound.MusicFile().Update();
  sound.MusicFile().StopBgm();
  sound.MusicFile().StepBgmFadeOut(100);

  MoviePlayer movies;
  movies.UseServices(media, box, codec);
  movies.SetPaths({{"/a.mpg", "a.mpg"}});
  EXPECT_EQ(movies.Play(0, {0, 0, 10, 10}), 0);
  EXPECT_EQ(movies.Play(0, {0, 0, 10, 10}), 0);
  EXPECT_TRUE(movies.MediaFailed());
  EXPECT_EQ(movies.Poll(), 0);

  EXPECT_EQ(media.asked, 2);
  ASSERT_EQ(box.shown.size(), 2u);
  for (const std::string& text : box.shown)
    EXPECT_EQ(text, resources::kMediaFailedText);
}

}  // namespace
}  // namespace quill
