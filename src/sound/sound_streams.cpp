// Preparing, stopping and handing over the streamed music channels.
#include "sound/sound.h"

namespace quill {

// Prepares a stream channel with its worker, and passes the music from a track played once to the
// queued channel. UpdateHandOver polls for that track's end and SwitchStream makes the change,
// sharing handOverPending, queuedChannel and currentChannel.
int Sound::PrepareChannel(int n, std::vector<std::uint8_t>&& entry,
                          const std::function<void(StreamChannel&)>& setup, bool play) {
  StreamChannel* c = Channel(n);
  if (c == nullptr)
    return 0;
  // A channel is never prepared over a worker that still runs: the old one closes first.
  StopAndJoinChannel(n);
  const auto l = c->Lock();
  c->Load(std::move(entry));
  // Runs between Load, which resets the end state, and Start, which reads it: a play-once set here
  // makes Start ignore the loop points.
  setup(*c);
  if (!c->Start(device))
    return 0;
  if (play)
    c->Play();
  return 1;
}

void Sound::StopChannel(int n) {
  StreamChannel* c = Channel(n);
  if (c == nullptr)
    return;
  const auto l = c->Lock();
  c->Stop();
  c->LowerPriority();
}

void Sound::StopAndJoinChannel(int n) {
  StopChannel(n);
  // Joined only once StopChannel has let the lock go, since the worker needs it to leave its loop.
  if (StreamChannel* c = Channel(n))
    c->Join();
}

void Sound::StartQueuedChannel(int n) {
  StreamChannel* c = Channel(n);
  if (c == nullptr)
    return;
  const auto l = c->Lock();
  c->TakeOver(bgmVolume);
}

void Sound::UpdateHandOver() {
  if (handOverPending != 1)
    return;
  if (StreamChannel* c = Channel(currentChannel)) {
    const auto l = c->Lock();
    if (c->PlayingOnce())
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
  // With nothing queued the music ends here and currentChannel stays -1.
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
  // Waits until each channel's worker has served its last wake-up or ended.
  for (auto& c : channels)
    c->WaitForRefill();
}

}  // namespace quill
