// The streamed-music commands: the cross-fade to a channel, the fade-out of the current one and
// the play-once switch with its hand-over. No two channel locks are ever held at once: the old
// channel's is let go before the new one's is taken.
#include "archive/lzw.h"
#include "sound/sound.h"

namespace quill {

int Sound::StartStream(LZW& lzw, int n, const std::function<void(StreamChannel&)>& setup) {
  std::vector<std::uint8_t> entry;
  if (lzw.ReadBgmStream(n, entry) == 0)
    return 0;
  return PrepareChannel(
      n, std::move(entry),
      [&](StreamChannel& c) {
        c.MakeCurrent(bgmVolume);
        setup(c);
      },
      true);
}

void Sound::CrossFadeTo(LZW& lzw, int n, int ms, bool skipping) {
  // A number that names no channel is refused before any channel is touched.
  if (n == -1 || !ValidChannel(n))
    return;
  if (bgmOn == 0) {
    CancelHandOver();
    currentChannel = n;
    return;
  }
  if (n == currentChannel || n == queuedChannel)
    return;
  const bool atOnce = ms == -1 || skipping;
  if (handOverPending == 1 && queuedChannel == -1) {
    std::vector<std::uint8_t> entry;
    if (lzw.ReadBgmStream(n, entry) == 1)
      QueueStream(n, std::move(entry));
    return;
  }
  CancelHandOver();
  if (StreamChannel* old = Channel(currentChannel)) {
    const auto l = old->Lock();
    old->Loop();
    if (atOnce || !old->Current())
      old->Stop();
    else
      SetCrossFadeOut(*old, ms);
    old->LowerPriority();
  }
  currentChannel = n;
  StreamChannel& c = *Channel(n);
  {
    const auto l = c.Lock();
    if (c.Active() && !c.Current()) {
      // Fading out: taken back at once at full level; the next fade step ends the fade.
      c.TakeBack(bgmVolume);
      return;
    }
  }
  // At once: the channel plays at the music level with no fade.
  StartStream(lzw, n, [&](StreamChannel& s) {
    if (!atOnce)
      SetCrossFadeIn(s, ms);
  });
}

void Sound::FadeOutCurrent(int ms, bool skipping) {
  if (currentChannel == -1)
    return;
  SwitchStream();
  StreamChannel* c = Channel(currentChannel);
  if (c == nullptr) {
    currentChannel = -1;
    return;
  }
  {
    // Either way the channel is no longer current.
    const auto l = c->Lock();
    if (!c->Active() || ms == 0 || skipping)
      c->Stop();
    else
      SetFadeOutCommand(*c, ms);
    c->LowerPriority();
  }
  currentChannel = -1;
}

void Sound::PlayOnceThenHandOver(LZW& lzw, int n) {
  if (n == -1 || bgmOn == 0 || n == currentChannel || !ValidChannel(n))
    return;
  // The queued channel becomes the track played once; nothing follows it twice.
  if (n == queuedChannel)
    queuedChannel = -1;
  StopChannel(currentChannel);
  currentChannel = n;
  StreamChannel& c = *Channel(n);
  bool takenBack = false;
  {
    const auto l = c.Lock();
    if (c.Active() && !c.Current()) {
      c.TakeBack(bgmVolume);
      takenBack = true;
    }
  }
  if (takenBack) {
    // Taken back as looping music: the play-once it cut hands over nothing.
    CancelHandOver();
    return;
  }
  std::vector<std::uint8_t> entry;
  if (lzw.ReadBgmStream(n, entry) == 1)
    PlayStreamOnce(n, std::move(entry));
}

int Sound::PlayStreamOnce(int n, std::vector<std::uint8_t>&& entry) {
  currentChannel = n;
  handOverPending = 1;
  return PrepareChannel(
      n, std::move(entry),
      [&](StreamChannel& s) {
        s.MakeCurrent(bgmVolume);
        s.PlayOnce();
      },
      true);
}

int Sound::QueueStream(int n, std::vector<std::uint8_t>&& entry) {
  queuedChannel = n;
  // Prepared now, heard at the hand-over; a channel still fading out is stopped first.
  return PrepareChannel(
      n, std::move(entry), [](StreamChannel&) {}, false);
}

}  // namespace quill
