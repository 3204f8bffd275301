// Preparing, stopping and handing over the streamed music channels.
#include "sound/sound.h"

namespace quill {

int Sound::PrepareChannel(int n, std::vector<std::uint8_t>&& entry,
                          const std::function<void(StreamChannel&)>& setup, bool play) {
  StreamChannel* c = Channel(n);
  if (c == nullptr)
    return 0;
  // A channel is never prepared over a worker that still runs: the old one closes first.
  StopAndJoinChannel(n);
  std::lock_guard l(c->lock);
  c->clip.Clear();
  c->clip.data = std::move(entry);
  c->endState = streamRunning;
  setup(*c);
  if (device == nullptr || !c->Start(*device)) {
    c->clip.Clear();
    c->active = 0;
    c->isCurrent = 0;
    // A play-once track that cannot start has played out: a pending hand-over goes on.
    c->endState = streamRunning;
    return 0;
  }
  if (play) {
    c->ApplyVolume();
    c->PlayLooped();
    c->RaisePriority();
  }
  return 1;
}

void Sound::StopChannel(int n) {
  StreamChannel* c = Channel(n);
  if (c == nullptr)
    return;
  std::lock_guard l(c->lock);
  c->StopLocked();
  c->LowerPriority();
}

void Sound::StopAndJoinChannel(int n) {
  StopChannel(n);
  if (StreamChannel* c = Channel(n))
    c->Join();
}

void Sound::StartQueuedChannel(int n) {
  StreamChannel* c = Channel(n);
  if (c == nullptr)
    return;
  std::lock_guard l(c->lock);
  // A queued channel whose preparation failed has nothing to play.
  if (c->buffer == nullptr) {
    c->active = 0;
    c->isCurrent = 0;
    return;
  }
  c->volume = bgmVolume;
  c->fadeStep = 0;
  c->active = 1;
  c->isCurrent = 1;
  c->ApplyVolume();
  c->PlayLooped();
  c->RaisePriority();
}

void Sound::UpdateHandOver() {
  if (handOverPending != 1)
    return;
  if (StreamChannel* c = Channel(currentChannel)) {
    std::lock_guard l(c->lock);
    if (c->endState != streamRunning)
      return;
  }
  SwitchStream();
}

void Sound::SwitchStream() {
  if (handOverPending != 1)
    return;
  handOverPending = 0;
  StopChannel(currentChannel);
  currentChannel = -1;
  if (queuedChannel != -1) {
    currentChannel = queuedChannel;
    queuedChannel = -1;
    StartQueuedChannel(currentChannel);
  }
}

void Sound::CancelHandOver() {
  if (queuedChannel != -1)
    StopChannel(queuedChannel);
  queuedChannel = -1;
  handOverPending = 0;
}

void Sound::SettleStreams() {
  for (auto& c : channels)
    c->WaitForRefill();
}

}  // namespace quill
