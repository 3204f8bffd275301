// The streamed-music commands: the cross-fade to a channel, the fade-out of the current one and
// the play-once switch with its hand-over. No two channel locks are ever held at once: the old
// channel's is let go before the new one's is taken.
#include "archive/lzw.h"
#include "sound/sound.h"

namespace quill {

void Sound::TakeBack(StreamChannel& c) const {
  c.isCurrent = 1;
  c.fadeElapsedMs = 0;
  c.fadeTickMs = 0;
  c.volume = bgmVolume;
  c.ApplyVolume();
  c.RaisePriority();
}

int Sound::StartStream(LZW& lzw, int n, const std::function<void(StreamChannel&)>& setup) {
  std::vector<std::uint8_t> entry;
  if (lzw.ReadBgmStream(n, entry) == 0)
    return 0;
  return PrepareChannel(
      n, std::move(entry),
      [&](StreamChannel& c) {
        c.volume = bgmVolume;
        c.active = 1;
        c.isCurrent = 1;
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
    std::lock_guard l(old->lock);
    old->endState = streamRunning;
    if (atOnce || old->isCurrent == 0)
      old->StopLocked();
    else
      SetCrossFadeOut(*old, ms);
    old->LowerPriority();
  }
  currentChannel = n;
  StreamChannel& c = *Channel(n);
  {
    std::lock_guard l(c.lock);
    if (c.active == 1 && c.isCurrent == 0) {
      // Fading out: taken back at once at full level; the next fade step ends the fade.
      TakeBack(c);
      return;
    }
  }
  StartStream(lzw, n, [&](StreamChannel& s) {
    if (atOnce)
      s.fadeStep = 0;
    else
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
    std::lock_guard l(c->lock);
    if (c->active == 0 || ms == 0 || skipping)
      c->StopLocked();
    else
      SetFadeOutCommand(*c, ms);
    c->isCurrent = 0;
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
    std::lock_guard l(c.lock);
    if (c.active == 1 && c.isCurrent == 0) {
      TakeBack(c);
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
        s.active = 1;
        s.isCurrent = 1;
        s.volume = bgmVolume;
        s.endState = streamPlayOnce;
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
