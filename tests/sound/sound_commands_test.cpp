// The sound commands run from scripts on the headless engine, checked against the sound
// object's state and the mixer's buffers: voices with their skipping rules, effects, the
// background voice, the music state machine, the switches and the save blob.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "kit/sound_writer.h"
#include "shell/input_reactions.h"
#include "support/script_game.h"
#include "support/sound_fixtures.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr const char* kHalt = "@halt\nGotoLine @halt\n";

Bytes Clip(const char* tones) {
  return kit::ScrambledClip(test::MakeTones(tones).ogg);
}

Bytes Stream(const char* tones) {
  return kit::StreamEntry(0, 0, 0, test::MakeTones(tones).ogg, true);
}

test::ScriptGameOptions SoundData() {
  test::ScriptGameOptions o;
  o.entries[{'j', 0}] = Clip("tone 600 300 0.4");
  o.entries[{'k', 0}] = Clip("tone 900 100 0.4");
  o.entries[{'k', 1}] = Clip("tone 200 400 0.2");
  o.entries[{'u', 0}] = Stream("tone 300 1500 0.3");
  o.entries[{'u', 1}] = Stream("tone 400 1500 0.3");
  o.entries[{'u', 2}] = Stream("tone 500 1200 0.3");
  return o;
}

struct VoiceCase {
  const char* name;
  const char* line;
  int skip, fastForward, voiceOn, instant;
  bool buffer;
  int voiceSkipped, voiceDeferred, voicePlaying, noDucking;
};

TEST(SoundCommands, VoicesFollowTheirSkipRules) {
  const VoiceCase cases[] = {
      {"plays", "Voice 0 3", 0, 0, 1, 0, true, 0, 0, 1, 0},
      {"skip mode", "Voice 0 3", 1, 0, 1, 0, false, 1, 0, 0, 0},
      {"fast-forward", "Voice 0 3", 0, 1, 1, 0, false, 0, 0, 0, 0},
      {"voices off", "Voice 0 3", 0, 0, 0, 0, false, 1, 0, 0, 0},
      {"instant text defers", "Voice 0 3", 0, 0, 1, 1, false, 0, 1, 0, 0},
      {"no such character", "Voice 0 99", 0, 0, 1, 0, true, 0, 0, 1, 0},
      // Awaited without a buffer, and the wait ended by the tick after.
      {"missing voice", "Voice 5 0", 0, 0, 1, 0, false, 0, 0, 0, 0},
      {"109 plays and holds", "VoiceNoDucking 0", 0, 0, 1, 1, true, 0, 0, 1, 1},
      {"109 skip mode", "VoiceNoDucking 0", 1, 0, 1, 0, false, 1, 0, 0, 0},
      {"109 ignores fast-forward", "VoiceNoDucking 0", 0, 1, 1, 0, true, 0, 0, 1, 1},
  };
  for (const VoiceCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptGame game({{0, std::string(c.line) + "\n" + kHalt}}, SoundData());
    MainExecutive& e = game.Engine();
    e.textWin.SetSkip(c.skip);
    if (c.fastForward != 0)
      e.fastForward.StartToChoice();
    e.sound.SetVoiceEnabled(c.voiceOn);
    // Text shown instantly: the player's instant speed.
    e.textWin.ChooseTextSpeed(c.instant != 0 ? 0 : 50);
    game.Run(2);
    EXPECT_EQ(e.textWin.PageVoice(), std::atoi(std::strchr(c.line, ' ') + 1));
    EXPECT_EQ(e.sound.HasVoiceBuffer(), c.buffer);
    EXPECT_EQ(e.sound.VoiceSkipped(), c.voiceSkipped);
    EXPECT_EQ(e.sound.VoiceDeferred(), c.voiceDeferred);
    EXPECT_EQ(e.sound.VoiceNoDucking(), c.noDucking);
    EXPECT_EQ(e.sound.VoiceAwaited(), c.voicePlaying == 1);
  }
}

TEST(SoundCommands, VoiceThatCannotBeReadEndsItsWaitAtTheNextTick) {
  test::ScriptGame game({{0, std::string("Voice 5 0\n") + kHalt}}, SoundData());
  MainExecutive& e = game.Engine();
  e.textWin.ChooseTextSpeed(50);
  game.Run(1);
  EXPECT_TRUE(e.sound.VoiceAwaited());
  EXPECT_TRUE(e.sound.VoiceAwaited());
  game.Run(1);
  EXPECT_FALSE(e.sound.VoiceAwaited());
}

TEST(SoundCommands, NoDuckingVoiceHoldsTheScriptUntilItEnds) {
  test::ScriptGame game({{0, std::string("VoiceNoDucking 0\nSetVar $1 1\n") + kHalt}}, SoundData());
  MainExecutive& e = game.Engine();
  game.Run(4);
  EXPECT_EQ(e.GetVariable(1), 0);
  game.game.Platform().sound.RenderMs(400);
  game.Run(4);
  EXPECT_EQ(e.GetVariable(1), 1);
  // Without a device nothing holds.
  test::ScriptGameOptions silent = SoundData();
  silent.soundDevice = false;
  test::ScriptGame quiet({{0, std::string("VoiceNoDucking 0\nSetVar $1 1\n") + kHalt}}, silent);
  quiet.Run(4);
  EXPECT_EQ(quiet.Engine().GetVariable(1), 1);
}

TEST(SoundCommands, AClickOnABacklogLineInAChoiceHearsThePagesVoiceAgain) {
  struct Case {
    const char* name;
    int backlogView, voiceOn, x;
    int voicePlaying, voiceSkipped;
  };
  const Case cases[] = {
      {"on a line", 1, 1, 150, 1, 0},
      {"voices off", 1, 0, 150, 0, 1},
      {"beside the lines", 1, 1, 400, 0, 0},
      {"live page", 0, 1, 150, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScriptGame game({{0, kHalt}}, SoundData());
    MainExecutive& e = game.Engine();
    CTextWin& w = e.textWin;
    w.History().Append("\x82\xA0", 30);
    w.History().AppendVoice(0);
    w.BacklogBack();
    if (c.backlogView == 0)
      w.LeaveBacklogView();
    w.Choices().choiceRegions.Add({100, 100, 300, 140});
    e.SetMode(ModeChoice);
    e.sound.SetVoiceEnabled(c.voiceOn);
    InputReactions(e).OnChoiceClick(c.x, 120);
    EXPECT_EQ(e.sound.VoiceAwaited(), c.voicePlaying == 1);
    EXPECT_EQ(e.sound.HasVoiceBuffer(), c.voicePlaying == 1);
    EXPECT_EQ(e.sound.VoiceSkipped(), c.voiceSkipped);
  }
}

TEST(SoundCommands, WaitSoundFadesMovesTheFadesOnInWholeStepsAndGoesOn) {
  test::ScriptGame game(
      {{0, std::string("BgmCrossFade 0 2000\nWaitSoundFades\nSetVar $1 1\n") + kHalt}},
      SoundData());
  game.Run(4);
  MainExecutive& e = game.Engine();
  EXPECT_EQ(e.GetVariable(1), 1);
  // From silence by 400 a step.
  const auto l = e.sound.Channel(0)->Lock();
  EXPECT_EQ(static_cast<int>(e.sound.Channel(0)->Volume()) % 400, 0);
}

TEST(SoundCommands, EffectsAndTheBackgroundVoice) {
  test::ScriptGame game({{0, std::string("PlaySe 0\nBgVoice 1\n") + kHalt}}, SoundData());
  MainExecutive& e = game.Engine();
  game.Run(3);
  auto& mixer = game.game.Platform().sound.mixer;
  ASSERT_EQ(mixer.Buffers().size(), 2u);
  for (const auto& b : mixer.Buffers())
    EXPECT_EQ(b.status, platform::SoundBuffer::kStatusPlaying);
  EXPECT_EQ(e.sound.BgVoiceActive(), 1);
  // The background voice starts again once it has played out.
  game.game.Platform().sound.RenderMs(500);
  game.Run(1);
  auto buffers = mixer.Buffers();
  std::sort(buffers.begin(), buffers.end(),
            [](const auto& x, const auto& y) { return x.size < y.size; });
  EXPECT_EQ(buffers[0].status, 0u);  // the 100 ms effect played out
  EXPECT_EQ(buffers[1].status, platform::SoundBuffer::kStatusPlaying);  // the 400 ms voice again
  e.sound.SetBgVoiceEnabled(e.lzw, 0);
  EXPECT_EQ(mixer.Buffers().size(), 1u);
  e.sound.SetBgVoiceEnabled(e.lzw, 1);
  EXPECT_EQ(mixer.Buffers().size(), 2u);
  e.sound.SetEffectsEnabled(0);
  EXPECT_EQ(mixer.Buffers().size(), 2u);  // a playing effect goes on; the background voice too

  // In skip mode an effect plays; while fast-forwarding it does not.
  test::ScriptGame skipping({{0, std::string("PlaySe 0\n") + kHalt}}, SoundData());
  skipping.Engine().textWin.SetSkip(1);
  skipping.Run(2);
  EXPECT_EQ(skipping.game.Platform().sound.mixer.Buffers().size(), 1u);
  test::ScriptGame ff({{0, std::string("PlaySe 0\n") + kHalt}}, SoundData());
  ff.Engine().fastForward.StartToChoice();
  ff.Run(2);
  EXPECT_TRUE(ff.game.Platform().sound.mixer.Buffers().empty());
}

// The music state machine: (current, queued, pending) after each command.
struct MusicState {
  int current, queued, pending;
  bool operator==(const MusicState&) const = default;
};

std::ostream& operator<<(std::ostream& o, const MusicState& m) {
  return o << "(" << m.current << ", " << m.queued << ", " << m.pending << ")";
}

// Channel i active and current: 2; active and fading out: 1; idle: 0.
std::vector<int> Channels(MainExecutive& e) {
  std::vector<int> states;
  for (int i = 0; i < e.sound.ChannelCount(); ++i) {
    StreamChannel* c = e.sound.Channel(i);
    const auto l = c->Lock();
    states.push_back(!c->Active() ? 0 : c->Current() ? 2 : 1);
  }
  return states;
}

struct MusicStep {
  const char* line;
  MusicState after;
  std::vector<int> channels;
};

void RunMusic(const std::vector<MusicStep>& steps) {
  std::string script;
  for (const MusicStep& s : steps)
    script += std::string(s.line) + "\n";
  test::ScriptGame game({{0, script + kHalt}}, SoundData());
  MainExecutive& e = game.Engine();
  for (const MusicStep& s : steps) {
    SCOPED_TRACE(s.line);
    game.Run(1);
    const MusicState now{e.sound.CurrentChannel(), e.sound.QueuedChannel(),
                         e.sound.HandOverPending()};
    EXPECT_EQ(now, s.after);
    EXPECT_EQ(Channels(e), s.channels);
  }
}

TEST(SoundCommands, MusicStateMachine) {
  // Cross-fade, play once, queue a follower.
  RunMusic({{"BgmCrossFade 0 1000", {0, -1, 0}, {2, 0, 0}},
            {"BgmSwitch 1", {1, -1, 1}, {0, 2, 0}},
            {"BgmCrossFade 2 1000", {1, 2, 1}, {0, 2, 0}}});
  // A second cross-fade during the hand-over cancels it: the queued channel stops, the
  // played-once one fades out.
  RunMusic({{"BgmSwitch 1", {1, -1, 1}, {0, 2, 0}},
            {"BgmCrossFade 0 500", {1, 0, 1}, {0, 2, 0}},
            {"BgmCrossFade 2 500", {2, -1, 0}, {0, 1, 2}}});
  // Taken back while it fades out; numbers past the channels are refused.
  RunMusic({{"BgmCrossFade 0 1000", {0, -1, 0}, {2, 0, 0}},
            {"BgmCrossFade 1 1000", {1, -1, 0}, {1, 2, 0}},
            {"BgmCrossFade 0 1000", {0, -1, 0}, {2, 1, 0}},
            {"BgmCrossFade 7 1000", {0, -1, 0}, {2, 1, 0}},
            {"BgmSwitch -4", {0, -1, 0}, {2, 1, 0}}});
  // A fade-out during a hand-over makes the follower current first; at once, or in skip time.
  RunMusic({{"BgmSwitch 1", {1, -1, 1}, {0, 2, 0}},
            {"BgmCrossFade 0 500", {1, 0, 1}, {0, 2, 0}},
            {"BgmFadeOut 800", {-1, -1, 0}, {1, 0, 0}}});
  RunMusic(
      {{"BgmCrossFade 2 -1", {2, -1, 0}, {0, 0, 2}}, {"BgmFadeOut -50", {-1, -1, 0}, {0, 0, 0}}});
}

TEST(SoundCommands, HandOverHappensWhenThePlayedOnceTrackHasBeenHeard) {
  test::ScriptGame game({{0, std::string("BgmSwitch 2\nBgmCrossFade 0 1000\n") + kHalt}},
                        SoundData());
  MainExecutive& e = game.Engine();
  game.Run(3);
  ASSERT_EQ(e.sound.QueuedChannel(), 0);
  auto& audio = game.game.Platform().sound;
  // 1.2 s of track: each 100 ms the timer's fade step wakes the workers. After a second it
  // still plays; within the next it has been heard and the queued channel follows.
  for (int i = 0; i < 10; ++i) {
    game.game.Step(100);
    e.sound.SettleStreams();
    audio.RenderMs(100);
  }
  EXPECT_EQ(e.sound.CurrentChannel(), 2);
  for (int i = 0; i < 10 && e.sound.CurrentChannel() != 0; ++i) {
    game.game.Step(100);
    e.sound.SettleStreams();
    audio.RenderMs(100);
  }
  EXPECT_EQ(e.sound.CurrentChannel(), 0);
  EXPECT_EQ(Channels(e), (std::vector<int>{2, 0, 0}));
}

TEST(SoundCommands, MusicSwitchOffAndOnRestartsTheCurrentChannel) {
  test::ScriptGame game({{0, std::string("BgmCrossFade 1 -1\n") + kHalt}}, SoundData());
  MainExecutive& e = game.Engine();
  game.Run(2);
  EXPECT_EQ(Channels(e), (std::vector<int>{0, 2, 0}));
  e.sound.SetBgmEnabled(e.lzw, 0);
  EXPECT_EQ(e.sound.CurrentChannel(), 1);
  EXPECT_EQ(Channels(e), (std::vector<int>{0, 0, 0}));
  e.sound.SetBgmEnabled(e.lzw, 7);
  EXPECT_EQ(e.sound.BgmOn(), 0);
  e.sound.SetBgmEnabled(e.lzw, 1);
  EXPECT_EQ(Channels(e), (std::vector<int>{0, 2, 0}));
  StreamChannel& c = *e.sound.Channel(1);
  const auto l = c.Lock();
  EXPECT_EQ(c.Volume(), e.sound.BgmVolume());
}

TEST(SoundCommands, SaveBlobLayout) {
  test::ScriptGame game({{0, std::string("BgmSwitch 1\nBgmCrossFade 2 1000\nBgVoice 1\n") + kHalt}},
                        SoundData());
  MainExecutive& e = game.Engine();
  game.Run(4);
  e.sound.Save();
  const ByteBuffer& b = e.sound.Buffer();
  ASSERT_EQ(e.sound.BytesWritten(), 44);
  std::vector<std::int32_t> values(11);
  std::memcpy(values.data(), b.data(), 44);
  // No music file; background voice 1; during the hand-over the played-once channel 1 is
  // saved as over and the queued channel 2 as the music.
  EXPECT_EQ(values, (std::vector<std::int32_t>{0, -1, 1, 1, 0, 0, 0, 0, 1, 1, 2}));

  struct LoadCase {
    const char* name;
    std::vector<std::int32_t> blob;
    int current;
  };
  for (const LoadCase& c :
       {LoadCase{"whole", {0, 3, 1, 1, 0, 0, 1, 1, 0, 0, 1}, 1},
        LoadCase{"channel past the list", {0, 3, 1, 1, 0, 0, 1, 1, 0, 0, 9}, -1},
        LoadCase{"negative channel", {0, 3, 1, 1, 0, 0, 1, 1, 0, 0, -7}, -1}}) {
    SCOPED_TRACE(c.name);
    e.sound.LoadBlob(reinterpret_cast<const std::uint8_t*>(c.blob.data()), c.blob.size() * 4);
    EXPECT_EQ(e.sound.CurrentChannel(), c.current);
    EXPECT_EQ(e.sound.MusicFile().RememberedFile(), 3);
    EXPECT_FALSE(e.sound.HandOverPending());
    EXPECT_EQ(e.sound.QueuedChannel(), -1);
  }
  // A blob cut after the fourth value keeps the channel number.
  e.sound.CrossFadeTo(e.lzw, 2, -1, false);
  ASSERT_EQ(e.sound.CurrentChannel(), 2);
  const std::vector<std::int32_t> cut = {1, 5, 2, 0};
  e.sound.LoadBlob(reinterpret_cast<const std::uint8_t*>(cut.data()), 16);
  EXPECT_EQ(e.sound.CurrentChannel(), 2);
  EXPECT_EQ(e.sound.BgVoiceIndex(), 2);
}

TEST(SoundCommands, LoadedImageRestartsItsMusicAndBackgroundVoice) {
  test::ScriptGame game({{0, std::string("BgmCrossFade 2 -1\nBgVoice 1\n") + kHalt}}, SoundData());
  MainExecutive& e = game.Engine();
  game.Run(3);
  e.sound.Save();
  const ByteBuffer saved = e.sound.Buffer();
  const std::int32_t size = e.sound.BytesWritten();
  e.sound.SilenceForLoad();
  EXPECT_TRUE(game.game.Platform().sound.mixer.Buffers().empty());
  e.sound.LoadBlob(saved.data(), static_cast<std::size_t>(size));
  e.sound.RestartAfterLoad(e.lzw);
  EXPECT_EQ(e.sound.CurrentChannel(), 2);
  EXPECT_EQ(Channels(e), (std::vector<int>{0, 0, 2}));
  // The stream and the background voice play again.
  EXPECT_EQ(game.game.Platform().sound.mixer.Buffers().size(), 2u);
}

}  // namespace
}  // namespace quill
