// The levels the player sets in the settings: held to the range, the ducked level following the
// music's, the background voice's level waiting under a voice, and Cancel putting back what a
// preview changed.
#include <gtest/gtest.h>

#include "kit/sound_writer.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_sound.h"
#include "sound/sound.h"
#include "support/sound_fixtures.h"

namespace quill {
namespace {

class PlayerLevelsTest : public ::testing::Test {
 protected:
  PlayerLevelsTest() : sound(service, clock) {
    sound.CreateDevice();
    sound.CreateChannels(1);
    // A background voice is wanted, as a loaded save image says, so that a voice lowers it.
    const std::vector<std::int32_t> wanted = {0, -1, 0, 1};
    sound.LoadBlob(reinterpret_cast<const std::uint8_t*>(wanted.data()), 16);
    sound.SetBgVoiceVolume(-2000);
  }

  // 0.1 s of voice: the background voice is lowered while it plays.
  void StartVoice() {
    sound.SetClip(kit::ScrambledClip(test::MakeTones("tone 800 100 0.5").ogg));
    ASSERT_EQ(sound.LoadClip(soundChannelVoice), 1);
    sound.PlayVoice();
    ASSERT_TRUE(sound.BgVoiceLowered());
  }
  void EndVoice() {
    service.RenderMs(200);
    sound.Update();
    ASSERT_FALSE(sound.BgVoiceLowered());
  }

  platform::HeadlessSound service;
  platform::HeadlessClock clock;
  Sound sound;
};

TEST_F(PlayerLevelsTest, TheMusicLevelIsHeldToTheRangeAndTheDuckedLevelAndTheMusicFollowIt) {
  struct Case {
    int level, bgm, ducked;
  };
  // Ducked: 90 % of the range above silence, (bgm + 10000) * 0.9 - 10000.
  for (const Case& c : {Case{-2000, -2000, -2800}, Case{500, 0, -1000},
                        Case{-20000, -10000, -10000}, Case{-1234, -1234, -2110}}) {
    SCOPED_TRACE(c.level);
    StreamChannel& music = *sound.Channel(0);
    {
      const auto l = music.Lock();
      music.MakeCurrent(-6000);
    }
    sound.SetBgmLevel(c.level);
    EXPECT_EQ(sound.BgmVolume(), c.bgm);
    EXPECT_EQ(sound.DuckedVolume(), c.ducked);
    const auto l = music.Lock();
    EXPECT_EQ(music.Volume(), c.bgm);
  }
}

TEST_F(PlayerLevelsTest, UnderAVoiceTheBackgroundVoiceLevelWaitsForTheVoicesEnd) {
  for (const bool preview : {false, true}) {
    SCOPED_TRACE(preview ? "preview" : "applied");
    StartVoice();
    EXPECT_EQ(sound.BgVoiceVolume(), Sound::kLoweredBgVoiceVolume);
    if (preview)
      sound.PreviewBgVoiceLevel(-3000);
    else
      sound.SetBgVoiceLevel(-3000);
    EXPECT_EQ(sound.BgVoiceVolume(), Sound::kLoweredBgVoiceVolume);
    EXPECT_EQ(sound.BgVoiceLevel(), -3000);
    EndVoice();
    EXPECT_EQ(sound.BgVoiceVolume(), -3000);
    // With no voice the level is taken at once, held to the range.
    if (preview)
      sound.PreviewBgVoiceLevel(-20000);
    else
      sound.SetBgVoiceLevel(-20000);
    EXPECT_EQ(sound.BgVoiceVolume(), Sound::kSilentVolume);
    sound.SetBgVoiceLevel(-2000);
  }
}

TEST_F(PlayerLevelsTest, PuttingBackThePreviewedLevelsUndoesEachPreview) {
  sound.SetBgmLevel(-1500);
  sound.SetVoiceVolume(-500);
  const Sound::PreviewedLevels before = sound.MarkPreviewedLevels();
  sound.SetBgmLevel(-4000);
  sound.PreviewBgVoiceLevel(-4000);
  sound.SetVoiceVolume(-4000);
  EXPECT_TRUE(sound.PutBackPreviewedLevels(before));
  EXPECT_EQ(sound.BgmVolume(), -1500);
  EXPECT_EQ(sound.DuckedVolume(), -2350);
  EXPECT_EQ(sound.BgVoiceVolume(), -2000);
  EXPECT_EQ(sound.VoiceVolume(), -500);
  // Nothing previewed: the music's level did not go back.
  EXPECT_FALSE(sound.PutBackPreviewedLevels(sound.MarkPreviewedLevels()));

  // A level previewed under a voice goes back too: the voice's end restores the one before.
  StartVoice();
  const Sound::PreviewedLevels underVoice = sound.MarkPreviewedLevels();
  sound.PreviewBgVoiceLevel(-6000);
  EXPECT_EQ(sound.BgVoiceLevel(), -6000);
  EXPECT_FALSE(sound.PutBackPreviewedLevels(underVoice));
  EXPECT_EQ(sound.BgVoiceLevel(), -2000);
  EndVoice();
  EXPECT_EQ(sound.BgVoiceVolume(), -2000);
}

}  // namespace
}  // namespace quill
