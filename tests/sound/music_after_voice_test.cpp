// The music a voice lowers comes back once no voice holds it down, whatever ended the voice:
// measured on the streamed music's buffer at the mixer and on the music file's volume.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "dialogs/tab_dialog.h"
#include "kit/sound_writer.h"
#include "support/media_fixtures.h"
#include "support/script_game.h"
#include "support/sound_fixtures.h"

namespace quill {
namespace {

using platform::HeadlessDialogDriver;
constexpr const char* kHalt = "@halt\nGotoLine @halt\n";
constexpr int kMusic = -2000;
constexpr int kLowered = -2800;

test::ScriptGameOptions VoiceData() {
  test::ScriptGameOptions o;
  // Voice 0, the settings' test voice, is empty; voice 1 plays 300 ms, voice 2 is no clip at
  // all, voice 3 plays 200 ms; there is no voice 9.
  o.entries[{'j', 0}] = {};
  o.entries[{'j', 1}] = kit::ScrambledClip(test::MakeTones("tone 600 300 0.4").ogg);
  o.entries[{'j', 2}] = std::vector<std::uint8_t>(400, 0x5A);
  o.entries[{'j', 3}] = kit::ScrambledClip(test::MakeTones("tone 700 200 0.4").ogg);
  o.entries[{'u', 0}] = kit::StreamEntry(0, 0, 0, test::MakeTones("tone 300 1500 0.3").ogg, true);
  o.musicFiles = {"long.ogg"};
  // The game starts on script 1; the title script 0 only waits.
  o.commandLine = "1";
  return o;
}

// The music file and the streamed music play, then voice 1 lowers them; then come the lines
// of the case.
struct VoiceGame {
  explicit VoiceGame(const std::string& after)
      : game({{0, kHalt},
              {1, std::string("PlayBgmFile 0\nBgmCrossFade 0 -1\nWait 100\nVoice 1 0\n") + after +
                      kHalt}},
             VoiceData()) {
    test::WriteMusicFile(game.folder.Str() + "/long.ogg", {.milliseconds = 6000});
    // Text that types: the voice plays at its command, not with the page.
    E().textWin.ChooseTextSpeed(50);
  }

  MainExecutive& E() { return game.Engine(); }
  // One pass after ms of game time, and as much output from the mixer.
  void Step(std::uint32_t ms) {
    game.game.Step(ms);
    E().sound.SettleStreams();
    game.game.Platform().sound.RenderMs(ms);
  }
  // The streamed music's level at the mixer; 1 when none plays.
  int StreamLevel() {
    for (const auto& b : game.game.Platform().sound.mixer.Buffers()) {
      if (b.kind == platform::SoundBufferKind::Streaming)
        return b.volume;
    }
    return 1;
  }

  test::ScriptGame game;
};

// The settings dialog, run as the player does from the menu, on its sound page.
void OnTheSoundPage(test::ScriptGame& game, std::function<void(HeadlessDialogDriver&)> act) {
  game.game.Platform().dialogs.QueueScript([act](HeadlessDialogDriver& d) {
    d.Choose(0, TabDialog::kTabs, 1);
    act(d);
    d.Click(0, TabDialog::kOk);
  });
  game.Dialogs().RunSettingsDialog();
}

struct EndCase {
  const char* name;
  // Script lines after the voice, and what the player does while it plays.
  const char* after;
  std::function<void(VoiceGame&)> meanwhile;
};

TEST(MusicAfterVoice, ComesBackWhateverEndedTheVoice) {
  const auto nothing = [](VoiceGame&) {};
  const auto uncheckLowering = [](VoiceGame& g) {
    OnTheSoundPage(g.game, [](HeadlessDialogDriver& d) {
      d.Click(CVolumeSet::kPage, CVolumeSet::kDuckCheck);
    });
    ASSERT_EQ(g.E().sound.DuckOn(), 0);
  };
  const EndCase cases[] = {
      {"its end", "", nothing},
      {"its end, lowering unchecked while it plays", "", uncheckLowering},
      {"a click with the voice skipped on page advance", "",
       [](VoiceGame& g) {
         g.E().sound.SetSkipVoiceOnPage(1);
         g.E().pageFlow.SkipPage(ModeNormal);
       }},
      {"the stop command", "StopVoice\n", nothing},
      {"a missing voice next", "Voice 9 0\n", nothing},
      {"an empty voice next", "Voice 0 0\n", nothing},
      {"a missing voice replayed from the backlog", "",
       [](VoiceGame& g) { g.E().sound.ReplayVoice(g.E().lzw, 9, false); }},
      {"a damaged voice next", "Voice 2 0\n", nothing},
      {"the next voice", "Voice 3 0\n", nothing},
      {"the next voice, lowering unchecked first", "Voice 3 0\n", uncheckLowering},
      {"a voice that does not lower the music next", "VoiceNoDucking 3\n", nothing},
      {"the settings' voice level tried with no test voice", "",
       [](VoiceGame& g) {
         OnTheSoundPage(g.game, [](HeadlessDialogDriver& d) {
           d.Drag(CVolumeSet::kPage, CVolumeSet::kVoiceBar, 2000);
         });
       }},
      {"a load", "",
       [](VoiceGame& g) {
         g.E().savedGames.BuildImage();
         ASSERT_TRUE(g.E().ApplySaveImage());
       }},
      {"a game reset", "ResetGame\n", nothing},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    VoiceGame g(c.after);
    for (int i = 0; i < 100 && !g.E().sound.HasVoiceBuffer(); ++i)
      g.Step(20);
    ASSERT_TRUE(g.E().sound.HasVoiceBuffer());
    ASSERT_EQ(g.StreamLevel(), kLowered);
    ASSERT_EQ(g.E().sound.MusicFile().Volume(), kLowered);
    c.meanwhile(g);
    // Every voice has ended and the music has had its second to climb back.
    for (int i = 0; i < 20; ++i)
      g.Step(100);
    EXPECT_FALSE(g.E().sound.VoiceAwaited());
    EXPECT_EQ(g.StreamLevel(), kMusic);
    // A reset stops the music file.
    if (g.E().sound.MusicFile().Playing()) {
      EXPECT_EQ(g.E().sound.MusicFile().Volume(), kMusic);
    }
  }
}

}  // namespace
}  // namespace quill
