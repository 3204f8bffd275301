// One streamed music channel: a streaming buffer of three segments that a worker thread refills
// half by half from PCM decoded out of the channel's stream entry. Plain entries loop as a whole;
// entries with loop points play their opening once and then loop between the points; a channel
// may also play its track once and then hand over to another (Sound::Update).
//
// Threads: the worker and the user-interface thread share the channel's state, and touch it only
// while holding its lock (Lock). The worker wakes when the fade step sets its event (Wake) or after
// a second, and refills only on the event. It ends on a quit request that cannot be lost (a flag
// under the lock, not a message), closing the channel on its way out; whoever prepares the
// channel again, or frees it, joins the worker first (Sound::PrepareChannel, the destructor).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

#include "platform/sound.h"
#include "sound/memory_ogg_source.h"

namespace quill {

enum StreamEndState : int {
  streamRunning = 0,    // normal play; the end of the data loops; a pending hand-over happens
  streamPlayOnce = 1,   // the end of the data is not looped
  streamDraining = 2,   // the last data is in the buffer; waiting for it to be heard
  streamDataEnded = 3,  // the decoder met the end in play-once state
};

// The 12 bytes before a stream entry's Ogg data: loop start, loop end and buffer length, in
// sample frames. All three 0: plain looping. A field the entry is too short for keeps the bytes
// there are (the rest 0).
struct StreamLoopHeader {
  static constexpr std::size_t kSize = 12;
  std::int32_t loopStart = 0;
  std::int32_t loopEnd = 0;
  std::int32_t bufferLength = 0;

  static StreamLoopHeader Read(std::span<const std::uint8_t> entry);
  bool Plain() const { return loopStart == 0 && loopEnd == 0 && bufferLength == 0; }
};

class StreamChannel {
 public:
  // Requests of 4096 bytes to the decoder, and the slack kept behind the decoded data.
  static constexpr int kDecodeRequest = 4096;

  explicit StreamChannel(int index) : index_(index) {}
  // Ends and joins the worker.
  ~StreamChannel();
  StreamChannel(const StreamChannel&) = delete;
  StreamChannel& operator=(const StreamChannel&) = delete;

  // The channel's lock. Every method below reads or changes state the worker shares and expects
  // it held, except Join, Wake and WaitForRefill, which take it themselves.
  [[nodiscard]] std::unique_lock<std::mutex> Lock() { return std::unique_lock(lock); }

  // Preparing, with any earlier worker joined. Load takes the stream entry to play (its track
  // loops, not played once); MakeCurrent makes the channel the current music at level with no
  // fade; PlayOnce plays its track once and then lets the hand-over happen (Sound::Update).
  void Load(std::vector<std::uint8_t>&& entry);
  void MakeCurrent(double level);
  void PlayOnce();
  // Prepares the buffer from the entry on device and starts the worker. False (no device, an
  // entry that cannot play) leaves the channel idle with no buffer and no worker.
  bool Start(platform::SoundDevice* device);
  // The buffer plays looped from its start at the channel's volume.
  void Play();
  // A queued channel becomes the current music at level and plays; one whose preparation
  // failed has nothing to play and is left idle (false).
  bool TakeOver(double level);
  // A channel fading out is the current music again at level; the next fade step ends its
  // fade.
  void TakeBack(double level);
  // The track is no longer played once: its end loops and hands nothing over.
  void Loop();

  // The channel goes silent and inactive, and its worker is told to quit (it closes the
  // channel).
  void Stop();
  // Waits for the worker to end; never with the lock held.
  void Join();
  // The fade step's event.
  void Wake();
  // Waits until a set event has been taken and its refill done (tests pace the worker so).
  void WaitForRefill();
  bool HasWorker() const { return thread_.joinable(); }

  // Priorities: the current music's worker runs high, a fading or stopping one low. The
  // platform's threads keep one priority; the level is kept for what a debugger shows.
  void RaisePriority() { priority = 1; }
  void LowerPriority() { priority = -1; }

  // Playing (or asked to play) and current, or fading out when active and not current.
  bool Active() const { return active == 1; }
  bool Current() const { return isCurrent == 1; }
  // A track played once has not been heard to its end yet: the hand-over waits.
  bool PlayingOnce() const { return endState != streamRunning; }
  // In hundredths of a decibel; the buffer takes its integer part.
  double Volume() const { return volume; }
  bool Fading() const { return fadeStep != 0; }

  // Levels and fades (sound/stream_channel_fades.cpp). The current music's level changes at
  // once and its fade ends.
  void SetLevel(double level);
  // A fade of step per tick of tickMs: a fade-out leaves the channel not current, a fade-in
  // starts it from silence as the current one.
  void FadeOut(double step, int tickMs);
  void FadeIn(double step, int tickMs);
  // The current music fades toward target in steps ticks of tickMs; a channel fading out stops.
  void FadeToward(double target, int steps, int tickMs);
  // One fade period of periodMs: a fade-in ends at musicVolume, a fade-out stops the channel at
  // silence. True while the channel is active (its worker is to be woken).
  bool StepFade(int periodMs, int musicVolume);

  // A save image's flags: the channel is not played once, and takes the flags it has.
  void Restore(std::optional<std::int32_t> savedActive, std::optional<std::int32_t> savedCurrent);

  int Index() const { return index_; }

 private:
  // Start's work: false when nothing was prepared.
  bool Open(platform::SoundDevice& device);
  void ThreadProc();
  // Sets the buffer to the integer part of the volume, held to what a buffer takes.
  void ApplyVolume();
  // The buffer plays looped from its start.
  void PlayLooped();
  // The refill steps, run by the worker.
  void Refill();
  void RefillLooped();
  void DecodeAhead(std::int64_t keep);
  void DecodeMore(std::int64_t wanted);
  // Frees what the channel prepared and sets it back to rest, keeping its end state.
  void Close();
  void Reset();
  // Half of the buffer, the size of every refill.
  int HalfBytes() const { return bufferBytes / 2; }
  // The steps every refill begins with: false when the channel has nothing to fill.
  bool BeginRefill(std::uint32_t& cursor);
  // The half to fill now, or false when the cursor has not moved on to the other half.
  bool ChooseHalf(std::uint32_t cursor);
  // Appends up to bytes decoded bytes at pcm[at]; 0 at the end, -1 when nothing more comes.
  long DecodeInto(std::int64_t at, int bytes);
  // Copies n bytes of the loop (readPos wrapping from loopEnd to loopStart) into out.
  void CopyLooped(std::uint8_t* out, std::int64_t n);
  // The drain's end: the play cursor has passed where the data ends.
  bool PassedDataEnd(std::uint32_t cursor) const;

  int index_;
  std::mutex lock;
  // Everything below is guarded by `lock`.
  std::unique_ptr<platform::SoundBuffer> buffer;
  MemoryOggSource clip;
  std::vector<std::uint8_t> pcm;
  OggDecoder decoder;
  int channels = 0;
  int rate = 0;
  int blockAlign = 0;
  std::int64_t totalBytes = 0;
  long lastRead = 0;
  std::int64_t decodedBytes = 0;
  std::int64_t readPos = 0;
  std::int64_t validBytes = 0;
  int segmentBytes = 0;
  int bufferBytes = 0;
  int writeOffset = 0;
  double volume = 0;
  double fadeStep = 0;
  int active = 0;
  int isCurrent = 0;
  int fadeElapsedMs = 0;
  int fadeTickMs = 0;
  int halfFlag = 0;
  int endState = streamRunning;
  int lastFillHalf = 0;
  int drainCount = 0;
  int loopMode = 0;
  std::int64_t loopStart = 0;
  std::int64_t loopEnd = 0;
  std::int64_t loopBufferLength = 0;
  // Where the played-once data ends in the buffer, and the play cursor last seen while draining.
  std::uint32_t dataEndPosition = 0;
  std::uint32_t lastCursor = 0;
  int priority = 0;
  // Set when the decoder met a stream that gives no samples at all.
  int decodeFailed = 0;

  std::thread thread_;
  std::condition_variable wakeup_;
  std::condition_variable refilled_;
  bool wake_ = false;
  bool quit_ = false;
  bool running_ = false;
};

}  // namespace quill
