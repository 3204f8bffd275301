// Streamed music on its worker threads, against an independent decode of the same Ogg stream:
// what the headless mixer gives out over plain loops, loop points and a play-once hand-over;
// then fades, ducking and the stop, restart and shutdown of workers.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <thread>

#include "kit/sound_writer.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_sound.h"
#include "sound/sound.h"
#include "support/sound_fixtures.h"

namespace quill {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Samples = std::vector<std::int16_t>;

class StreamTest : public ::testing::Test {
 protected:
  StreamTest() : sound(service, clock) {
    sound.CreateDevice();
    sound.CreateChannels(3);
    sound.SetBgmVolume(0);
  }

  // A stream entry of tones; the track it plays comes from an independent decode.
  Bytes Entry(const std::string& tones, std::int32_t loopStart, std::int32_t loopEnd,
              std::int32_t bufferLength, bool scramble, Samples* track) {
    const test::Tones t = test::MakeTones(tones);
    if (track != nullptr)
      *track = test::DecodeOgg(t.ogg);
    return kit::StreamEntry(loopStart, loopEnd, bufferLength, t.ogg, scramble);
  }

  int Start(int n, Bytes entry) {
    return sound.PrepareChannel(
        n, std::move(entry), [&](StreamChannel& c) { c.MakeCurrent(0); }, true);
  }

  // One fade period: the step, the refills it wakes, the tick's update, 100 ms of output.
  Samples Period(std::uint32_t jitterMs = 0) {
    sound.TickFades();
    Samples out;
    if (jitterMs > 0) {
      // The workers wake late: the output runs on while they wait for their lock.
      std::vector<std::unique_lock<std::mutex>> held;
      for (int i = 0; i < sound.ChannelCount(); ++i)
        held.push_back(sound.Channel(i)->Lock());
      out = test::LeftOf(service.RenderMs(jitterMs));
    }
    sound.SettleStreams();
    sound.Update();
    const Samples rest = test::LeftOf(service.RenderMs(100 - jitterMs));
    out.insert(out.end(), rest.begin(), rest.end());
    return out;
  }

  Samples Run(int periods) {
    Samples out;
    for (int i = 0; i < periods; ++i) {
      const Samples p = Period();
      out.insert(out.end(), p.begin(), p.end());
    }
    return out;
  }

  platform::HeadlessSound service;
  platform::HeadlessClock clock;
  Sound sound;
};

Samples Repeat(const Samples& track, std::size_t from, std::size_t to, std::size_t intro,
               std::size_t length) {
  Samples out(track.begin(), track.begin() + static_cast<std::ptrdiff_t>(intro));
  while (out.size() < length)
    out.insert(out.end(), track.begin() + static_cast<std::ptrdiff_t>(from),
               track.begin() + static_cast<std::ptrdiff_t>(to));
  out.resize(length);
  return out;
}

// The first place where got and want differ, or -1.
long FirstDifference(const Samples& got, const Samples& want) {
  const std::size_t n = std::min(got.size(), want.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (got[i] != want[i])
      return static_cast<long>(i);
  }
  return got.size() == want.size() ? -1 : static_cast<long>(n);
}

TEST_F(StreamTest, OutputFollowsTheTrackAcrossLoops) {
  struct Case {
    const char* name;
    const char* tones;
    std::int32_t loopStart, loopEnd, bufferLength;
    bool scramble;
    // Expected: the track up to intro, then [from, to) again and again.
    std::size_t intro, from, to;
    int periods;
  };
  const Case cases[] = {
      // Plain mode: a track shorter than the buffer loops as a whole, seamlessly.
      {"plain, short track", "tone 300 1300 0.4\ntone 500 700 0.3", 0, 0, 0, true, 0, 0, 0, 70},
      {"plain, unscrambled", "tone 350 4200 0.4", 0, 0, 0, false, 0, 0, 0, 100},
      // Loop points: the opening once, then the loop; the buffer length of 0.5 s counts as 1 s.
      {"loop points", "tone 300 1000 0.4\ntone 450 1500 0.3\ntone 600 500 0.2", 44100, 110250,
       22050, true, 110250, 44100, 110250, 80},
      // A loop far shorter than half the buffer, with a loop end inside the first fill.
      {"short loop", "tone 300 600 0.4\ntone 700 900 0.3", 22050, 35280, 88200, true, 35280, 22050,
       35280, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Samples track;
    Bytes entry = Entry(c.tones, c.loopStart, c.loopEnd, c.bufferLength, c.scramble, &track);
    ASSERT_EQ(Start(0, std::move(entry)), 1);
    const Samples got = Run(c.periods);
    const std::size_t to = c.to == 0 ? track.size() : c.to;
    const Samples want =
        Repeat(track, c.from, to, c.intro == 0 ? track.size() : c.intro, got.size());
    EXPECT_EQ(FirstDifference(got, want), -1);
    sound.StopAndJoinChannel(0);
    service.RenderMs(100);
  }
}

TEST_F(StreamTest, PlayedOnceTrackIsHeardWholeBeforeTheQueuedOne) {
  for (const char* tones : {"tone 330 4400 0.4", "tone 330 900 0.4"}) {
    SCOPED_TRACE(tones);
    Samples once, next;
    Bytes first = Entry(tones, 0, 0, 0, true, &once);
    Bytes second = Entry("tone 550 2000 0.3", 0, 0, 0, true, &next);
    ASSERT_EQ(sound.PlayStreamOnce(0, std::move(first)), 1);
    ASSERT_EQ(sound.QueueStream(1, std::move(second)), 1);
    const Samples got = Run(80);
    ASSERT_GT(got.size(), once.size());
    EXPECT_EQ(
        FirstDifference(Samples(got.begin(), got.begin() + static_cast<long>(once.size())), once),
        -1);
    // Silence after the last sample, then the queued channel from its start.
    const Samples head(next.begin() + 4410, next.begin() + 8820);
    const auto at = std::search(got.begin() + static_cast<long>(once.size()), got.end(),
                                head.begin(), head.end());
    ASSERT_NE(at, got.end());
    const long start = (at - got.begin()) - 4410;
    EXPECT_GE(start, static_cast<long>(once.size()));
    EXPECT_LT(start, static_cast<long>(once.size()) + 44100 / 2);
    EXPECT_TRUE(std::all_of(got.begin() + static_cast<long>(once.size()), got.begin() + start,
                            [](std::int16_t s) { return s == 0; }));
    EXPECT_EQ(sound.CurrentChannel(), 1);
    EXPECT_FALSE(sound.HandOverPending());
    sound.StopAndJoinChannel(1);
    sound.StopAndJoinChannel(0);
    service.RenderMs(100);
  }
}

TEST_F(StreamTest, PlayedOnceWithoutFollowerEndsTheMusic) {
  Samples once;
  ASSERT_EQ(sound.PlayStreamOnce(0, Entry("tone 330 1000 0.4", 0, 0, 0, true, &once)), 1);
  Run(30);
  EXPECT_EQ(sound.CurrentChannel(), -1);
  EXPECT_FALSE(sound.HandOverPending());
  // The same channel plays again when asked.
  EXPECT_EQ(Start(0, Entry("tone 330 1000 0.4", 0, 0, 0, true, nullptr)), 1);
}

TEST_F(StreamTest, EntriesThatCannotPlayLeaveTheChannelIdle) {
  const test::Tones t = test::MakeTones("tone 330 500 0.4");
  Bytes cut = kit::StreamEntry(0, 0, 0, t.ogg, true);
  cut.resize(40);
  struct Case {
    const char* name;
    Bytes entry;
  };
  const Case cases[] = {
      {"empty", {}},
      {"header only", {0, 0, 0, 0, 0, 0, 0, 0}},
      {"cut Ogg", cut},
      {"plain Ogg magic missing", Bytes(200, 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Start(0, c.entry), 0);
    StreamChannel& ch = *sound.Channel(0);
    const auto l = ch.Lock();
    EXPECT_FALSE(ch.Active());
    EXPECT_FALSE(ch.HasWorker());
  }
  // Loop points that are negative, inverted or past the end play the entry plainly.
  for (const auto& [s, e] : {std::pair{-5, 100}, std::pair{2000, 1000}, std::pair{0, 9000000}}) {
    Samples track;
    ASSERT_EQ(Start(0, Entry("tone 330 1200 0.4", s, e, 0, true, &track)), 1);
    const Samples got = Run(30);
    EXPECT_EQ(FirstDifference(got, Repeat(track, 0, track.size(), track.size(), got.size())), -1);
  }
}

TEST_F(StreamTest, SixtySecondsOfLateWakeUpsNeverUnderrun) {
  Samples track;
  ASSERT_EQ(Start(0, Entry("tone 300 2500 0.4\ntone 420 1700 0.3", 44100, 160000, 0, true, &track)),
            1);
  std::mt19937 random(7);
  std::uniform_int_distribution<std::uint32_t> jitter(0, 50);
  Samples got;
  for (int i = 0; i < 600; ++i) {
    const Samples p = Period(jitter(random));
    got.insert(got.end(), p.begin(), p.end());
  }
  EXPECT_EQ(got.size(), 60u * 44100u);
  EXPECT_EQ(FirstDifference(got, Repeat(track, 44100, 160000, 160000, got.size())), -1);
}

TEST_F(StreamTest, StopsAndRestartsInConsecutiveTicksLeaveOneWorker) {
  const Bytes entry = Entry("tone 330 800 0.4", 0, 0, 0, true, nullptr);
  for (int i = 0; i < 20; ++i) {
    ASSERT_EQ(Start(i % 2, Bytes(entry)), 1);
    Period();
    sound.StopChannel(i % 2);
    if (i % 3 == 0)
      Period();
  }
  ASSERT_EQ(Start(2, Bytes(entry)), 1);
  // Shut down while it plays: every worker ends before the channels go.
  sound.ShutDown();
  for (int i = 0; i < sound.ChannelCount(); ++i)
    EXPECT_FALSE(sound.Channel(i)->HasWorker());
  EXPECT_TRUE(service.mixer.Buffers().empty());
}

// Fades on a channel without a worker, its volume and state as the channel reports them.
struct FadeCase {
  const char* name;
  int bgmVolume;
  int ms;
  bool command;  // the fade-out command's set-up, else the cross-fade's
  int stopTick;
};

TEST_F(StreamTest, FadeOutsStopAfterTheirNumberOfSteps) {
  const FadeCase cases[] = {
      {"cross-fade 2000", -2000, 2000, false, 20}, {"cross-fade 0", -2000, 0, false, 1},
      {"command 500", -2000, 500, true, 5},        {"command 800", -2000, 800, true, 8},
      {"command 1500", -2000, 1500, true, 15},     {"command 2500", -2000, 2500, true, 25},
      {"command 3000", -2000, 3000, true, 30},     {"command 999", -2000, 999, true, 10},
  };
  for (const FadeCase& f : cases) {
    SCOPED_TRACE(f.name);
    sound.SetBgmVolume(f.bgmVolume);
    StreamChannel& c = *sound.Channel(0);
    c.MakeCurrent(f.bgmVolume);
    if (f.command)
      sound.SetFadeOutCommand(c, f.ms);
    else
      sound.SetCrossFadeOut(c, f.ms);
    EXPECT_FALSE(c.Current());
    int tick = 0;
    while (c.Active() && tick < 100) {
      sound.TickFades();
      ++tick;
    }
    EXPECT_EQ(tick, f.stopTick);
  }
  // 1500 ms: two steps of 800 in every three ticks.
  StreamChannel& c = *sound.Channel(1);
  sound.SetBgmVolume(-2000);
  c.MakeCurrent(-2000);
  sound.SetFadeOutCommand(c, 1500);
  std::vector<int> volumes;
  for (int i = 0; i < 6; ++i) {
    sound.TickFades();
    volumes.push_back(static_cast<int>(c.Volume()));
  }
  EXPECT_EQ(volumes, (std::vector<int>{-2000, -2800, -3600, -3600, -4400, -5200}));
}

TEST_F(StreamTest, FadeInsEndExactlyAtTheMusicVolume) {
  struct Case {
    int bgmVolume, ms, ticks, firstVolume;
  };
  // Steps of 8000 / 2 / 10 = 400, and of 9999 / 1 / 10 = 999.9 (full volume counts as -1).
  for (const Case& f :
       {Case{-2000, 2000, 20, -9600}, Case{0, 1000, 11, -9000}, Case{-2000, 0, 1, 0}}) {
    sound.SetBgmVolume(f.bgmVolume);
    StreamChannel& c = *sound.Channel(0);
    c.MakeCurrent(0);
    sound.SetCrossFadeIn(c, f.ms);
    EXPECT_EQ(c.Volume(), -10000);
    EXPECT_TRUE(c.Current());
    sound.TickFades();
    if (f.firstVolume != 0) {
      EXPECT_EQ(static_cast<int>(c.Volume()), f.firstVolume);
    }
    int tick = 1;
    while (c.Fading() && tick < 100) {
      sound.TickFades();
      ++tick;
    }
    EXPECT_EQ(tick, f.ticks);
    EXPECT_EQ(c.Volume(), f.bgmVolume);
    c.Stop();
  }
  // A channel taken back while fading out ends its fade at the next step.
  StreamChannel& c = *sound.Channel(1);
  sound.SetBgmVolume(-2000);
  c.MakeCurrent(-5000);
  sound.SetCrossFadeOut(c, 2000);
  c.TakeBack(-2000);
  EXPECT_TRUE(c.Current());
  EXPECT_TRUE(c.Fading());
  sound.TickFades();
  EXPECT_FALSE(c.Fading());
  EXPECT_EQ(c.Volume(), -2000);
}

TEST_F(StreamTest, TheFadesRunAStepPerTenMillisecondsWhileTheSecondThreadRuns) {
  // A cross-fade of 2000 ms from -2000 loses 400 a step; the second thread ends once it has
  // seen three steps, so at least three ran, each a whole period.
  sound.SetBgmVolume(-2000);
  StreamChannel& c = *sound.Channel(0);
  c.MakeCurrent(-2000);
  sound.SetCrossFadeOut(c, 2000);
  const int steps = sound.TickFadesWhileRunning([&] {
    for (;;) {
      {
        const auto l = c.Lock();
        if (c.Volume() <= -3200)
          return 1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  EXPECT_GE(steps, 3);
  EXPECT_EQ(static_cast<int>(c.Volume()), -2000 - 400 * steps);
  // A thread that ends at once leaves the fade where it was, or a step or so on.
  const double before = c.Volume();
  const int none = sound.TickFadesWhileRunning([] { return 1; });
  EXPECT_EQ(c.Volume(), before - 400 * none);
}

TEST_F(StreamTest, VoiceDucksTheMusicAndTheBackgroundVoice) {
  // 0.1 s of voice.
  const test::Tones voice = test::MakeTones("tone 800 100 0.5");
  struct Case {
    int duckOn, bgVoiceActive;
    int duringMusic, duringBgVoice;
  };
  for (const Case& k : {Case{1, 0, -2800, -2000}, Case{1, 1, -2800, -9000},
                        Case{0, 1, -2000, -9000}, Case{0, 0, -2000, -2000}}) {
    SCOPED_TRACE(testing::Message() << k.duckOn << " " << k.bgVoiceActive);
    // The background voice is wanted (or not), as a loaded save image says.
    const std::vector<std::int32_t> wanted = {0, -1, 0, k.bgVoiceActive};
    sound.LoadBlob(reinterpret_cast<const std::uint8_t*>(wanted.data()), 16);
    sound.SetBgmVolume(-2000);
    sound.UpdateDuckedVolume();
    sound.SetDuckOn(k.duckOn);
    StreamChannel& c = *sound.Channel(0);
    c.MakeCurrent(-2000);
    sound.SetBgVoiceVolume(-2000);
    sound.SetClip(kit::ScrambledClip(voice.ogg));
    ASSERT_EQ(sound.LoadClip(soundChannelVoice), 1);
    sound.PlayVoice();
    EXPECT_EQ(c.Volume(), k.duringMusic);
    EXPECT_EQ(sound.BgVoiceVolume(), k.duringBgVoice);
    service.RenderMs(200);
    sound.Update();
    EXPECT_FALSE(sound.VoiceAwaited());
    EXPECT_EQ(sound.BgVoiceVolume(), -2000);
    std::vector<int> volumes;
    for (int i = 0; i < 10; ++i) {
      sound.TickFades();
      volumes.push_back(static_cast<int>(c.Volume()));
    }
    const std::vector<int> climb = {-2720, -2640, -2560, -2480, -2400,
                                    -2320, -2240, -2160, -2080, -2000};
    EXPECT_EQ(volumes, k.duckOn == 1 ? climb : std::vector<int>(10, -2000));
    c.Stop();
  }
}

}  // namespace
}  // namespace quill
