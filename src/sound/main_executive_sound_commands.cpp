// The sound commands of the script (voices, effects, the background voice and the streamed
// music), the button sounds of clickable maps, and the sound steps of the tick.
#include <algorithm>

#include "script/main_executive.h"

namespace quill {

namespace {

constexpr int kCharacterVoices = 24;

}  // namespace

int MainExecutive::StartVoice(std::int32_t n) {
  sound.voiceIndex = n;
  if (lzw.ReadVoice(n, sound.clip.data) == 0) {
    // A voice that cannot be read ends its wait at the next tick.
    sound.StopVoice();
    sound.voicePlaying = 1;
    return 0;
  }
  sound.clip.position = 0;
  if (sound.LoadClip(soundChannelVoice) == 0)
    return 0;
  sound.PlayVoice();
  return 1;
}

void MainExecutive::CmdVoice() {
  ReadNumberArg("Voice");
  ReadNumberArg("Voice");
  const std::int32_t n = operands.numberArgs[0];
  const std::int32_t character = operands.numberArgs[1];
  textWin.page.voiceNumber = n;
  if (Fastforwarding() || n == -1)
    return;
  if (sound.voiceOn == 0 || textWin.skip != 0) {
    sound.voiceSkipped = 1;
    return;
  }
  // A character without a switch of its own counts as switched on.
  if (character >= 0 && character < kCharacterVoices && sound.characterVoiceOn[character] == 0)
    return;
  if (textWin.instant != 0 || textWin.textSpeed == 0) {
    sound.voiceIndex = n;
    sound.voiceDeferred = 1;
    return;
  }
  sound.voiceSkipped = 0;
  if (StartVoice(n) == 1)
    sound.voiceByCommand = 1;
}

void MainExecutive::CmdVoiceNoDucking() {
  ReadNumberArg("VoiceNoDucking");
  const std::int32_t n = operands.numberArgs[0];
  textWin.page.voiceNumber = n;
  if (n == -1)
    return;
  if (sound.voiceOn == 0 || textWin.skip != 0) {
    sound.voiceSkipped = 1;
    return;
  }
  sound.voiceSkipped = 0;
  sound.voiceIndex = n;
  if (lzw.ReadVoice(n, sound.clip.data) == 0) {
    sound.StopVoice();
    sound.voicePlaying = 1;
    return;
  }
  sound.clip.position = 0;
  if (sound.LoadClip(soundChannelVoice) == 0)
    return;
  const int duckOn = sound.duckOn;
  sound.duckOn = 0;
  sound.PlayVoice();
  sound.duckOn = duckOn;
  // The script waits for this voice only while it has a buffer to end.
  if (sound.HasVoiceBuffer())
    sound.voiceNoDucking = 1;
}

bool MainExecutive::NoDuckingVoiceHolds() {
  return sound.voiceNoDucking == 1 && sound.IsVoicePlaying() == 1;
}

void MainExecutive::CmdStopVoice() {
  sound.StopVoice();
  sound.SetBgmVolume(sound.bgmVolume);
}

void MainExecutive::CmdStopSe() {
  sound.ReleaseSe();
}

void MainExecutive::CmdPlaySe() {
  // The operand is not read while fast-forwarding: the line is dropped anyway.
  if (Fastforwarding())
    return;
  ReadNumberArg("PlaySe");
  const std::int32_t n = operands.numberArgs[0];
  if (n == -1 || sound.effectOn == 0)
    return;
  if (LoadEffectClip(n, soundChannelEffect) == 1)
    sound.PlaySe();
}

int MainExecutive::LoadEffectClip(std::int32_t n, int kind) {
  if (lzw.ReadSoundEffect(n, sound.clip.data) == 0)
    return 0;
  sound.clip.position = 0;
  return sound.LoadClip(kind);
}

void MainExecutive::StartBgVoice() {
  if (LoadEffectClip(sound.bgVoiceIndex, soundChannelBgVoice) == 1)
    sound.RestartBgVoice();
}

void MainExecutive::PlaySystemSe(std::int32_t n) {
  if (sound.effectOn != 0 && LoadEffectClip(n, soundChannelEffect2) == 1)
    sound.PlaySe2();
}

void MainExecutive::CmdBgVoice() {
  ReadNumberArg("BgVoice");
  const std::int32_t n = operands.numberArgs[0];
  if (n == -1) {
    sound.ReleaseBgVoice();
    sound.bgVoiceIndex = -1;
    sound.bgVoiceActive = 0;
    return;
  }
  sound.bgVoiceIndex = n;
  sound.bgVoiceActive = 1;
  if (sound.bgVoiceOn == 1)
    StartBgVoice();
}

void MainExecutive::CmdReplayBacklogVoice() {
  const std::int32_t v = textWin.backlog.VoiceAtScroll();
  if (v == -1)
    return;
  if (sound.voiceOn == 0 || textWin.skip != 0) {
    sound.voiceSkipped = 1;
    return;
  }
  sound.voiceSkipped = 0;
  if (StartVoice(v) == 0 && !sound.HasVoiceBuffer())
    return;
  if (textWin.page.pageText.empty()) {
    textWin.page.pageText = textWin.backlog.TextAtScroll();
    RedrawTextWindow();
  }
}

void MainExecutive::PlayDeferredVoice() {
  if (sound.voiceDeferred == 0)
    return;
  // Played once, when the page is shown.
  sound.voiceDeferred = 0;
  if (StartVoice(sound.voiceIndex) == 1)
    sound.voiceByCommand = 1;
}

void MainExecutive::TickSound() {
  if (sound.Update() == 1 && sound.voicePlaying == 1) {
    if (textWin.page.lineCount != 0)
      textWin.BeginClickWait();
    sound.voicePlaying = 0;
    sound.voiceSkipped = 0;
  }
  if (sound.bgVoiceActive != 0)
    sound.UpdateBgVoice();
}

void MainExecutive::StopVoiceOnAdvance() {
  if (sound.skipVoiceOnPage != 0 && sound.voicePlaying == 1) {
    sound.StopVoice();
    sound.SetBgmVolume(sound.bgmVolume);
  }
}

void MainExecutive::StopNoDuckingVoice() {
  if (NoDuckingVoiceHolds()) {
    sound.StopVoice();
    sound.SetBgmVolume(sound.bgmVolume);
  }
}

// Streamed music.

namespace {

// Every negative duration but -1 would give a fade that never ends: all of them mean at once.
std::int32_t FadeMs(std::int32_t ms) {
  return ms < 0 ? -1 : ms;
}

}  // namespace

void MainExecutive::CmdBgmCrossFade() {
  ReadNumberArg("BgmCrossFade");
  ReadNumberArg("BgmCrossFade");
  const std::int32_t n = operands.numberArgs[0];
  const std::int32_t ms = FadeMs(operands.numberArgs[1]);
  // A number that names no channel is refused before any channel is touched.
  if (n == -1 || !sound.ValidChannel(n))
    return;
  if (sound.bgmOn == 0) {
    sound.CancelHandOver();
    sound.currentChannel = n;
    return;
  }
  if (n == sound.currentChannel || n == sound.queuedChannel)
    return;
  const bool atOnce = ms == -1 || textWin.skip != 0;
  if (sound.handOverPending == 1 && sound.queuedChannel == -1) {
    std::vector<std::uint8_t> entry;
    if (lzw.ReadBgmStream(n, entry) == 0)
      return;
    sound.queuedChannel = n;
    // Prepared now, heard at the hand-over; a channel still fading out is stopped first.
    sound.PrepareChannel(
        n, std::move(entry), [](StreamChannel&) {}, false);
    return;
  }
  sound.CancelHandOver();
  if (StreamChannel* old = sound.Channel(sound.currentChannel)) {
    std::lock_guard l(old->lock);
    old->endState = streamRunning;
    if (atOnce || old->isCurrent == 0)
      old->StopLocked();
    else
      sound.SetCrossFadeOut(*old, ms);
    old->LowerPriority();
  }
  sound.currentChannel = n;
  StreamChannel& c = *sound.Channel(n);
  {
    std::lock_guard l(c.lock);
    if (c.active == 1 && c.isCurrent == 0) {
      // Fading out: taken back at once at full level; the next fade step ends the fade.
      c.isCurrent = 1;
      c.fadeElapsedMs = 0;
      c.fadeTickMs = 0;
      c.volume = sound.bgmVolume;
      c.ApplyVolume();
      c.RaisePriority();
      return;
    }
  }
  std::vector<std::uint8_t> entry;
  if (lzw.ReadBgmStream(n, entry) == 0)
    return;
  sound.PrepareChannel(
      n, std::move(entry),
      [&](StreamChannel& s) {
        if (atOnce) {
          s.volume = sound.bgmVolume;
          s.fadeStep = 0;
        } else {
          sound.SetCrossFadeIn(s, ms);
        }
        s.active = 1;
        s.isCurrent = 1;
      },
      true);
}

void MainExecutive::CmdBgmFadeOut() {
  ReadNumberArg("BgmFadeOut");
  const std::int32_t ms = std::max<std::int32_t>(operands.numberArgs[0], 0);
  if (sound.currentChannel == -1)
    return;
  sound.SwitchStream();
  StreamChannel* c = sound.Channel(sound.currentChannel);
  if (c == nullptr) {
    sound.currentChannel = -1;
    return;
  }
  {
    std::lock_guard l(c->lock);
    if (c->active == 0 || ms == 0 || textWin.skip != 0)
      c->StopLocked();
    else
      sound.SetFadeOutCommand(*c, ms);
    c->isCurrent = 0;
    c->LowerPriority();
  }
  sound.currentChannel = -1;
}

void MainExecutive::CmdBgmSwitch() {
  ReadNumberArg("BgmSwitch");
  const std::int32_t n = operands.numberArgs[0];
  if (n == -1 || sound.bgmOn == 0 || n == sound.currentChannel || !sound.ValidChannel(n))
    return;
  // The queued channel becomes the track played once; nothing follows it twice.
  if (n == sound.queuedChannel)
    sound.queuedChannel = -1;
  sound.StopChannel(sound.currentChannel);
  sound.currentChannel = n;
  StreamChannel& c = *sound.Channel(n);
  bool takenBack = false;
  {
    std::lock_guard l(c.lock);
    if (c.active == 1 && c.isCurrent == 0) {
      c.fadeElapsedMs = 0;
      c.fadeTickMs = 0;
      c.isCurrent = 1;
      c.volume = sound.bgmVolume;
      c.ApplyVolume();
      c.RaisePriority();
      takenBack = true;
    }
  }
  if (takenBack) {
    // Taken back as looping music: the play-once it cut hands over nothing.
    sound.CancelHandOver();
    return;
  }
  std::vector<std::uint8_t> entry;
  if (lzw.ReadBgmStream(n, entry) == 0)
    return;
  sound.handOverPending = 1;
  sound.PrepareChannel(
      n, std::move(entry),
      [&](StreamChannel& s) {
        s.active = 1;
        s.isCurrent = 1;
        s.volume = sound.bgmVolume;
        s.endState = streamPlayOnce;
      },
      true);
}

void MainExecutive::CmdWaitSoundFades() {
  // A second thread that ends at once: every fade moves on one period per 10 ms it takes.
  sound.TickFadesWhileRunning([] { return 1; });
}

}  // namespace quill
