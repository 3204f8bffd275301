// One streamed music channel: a streaming buffer of three segments that a worker thread refills
// half by half from PCM decoded out of the channel's stream entry. Plain entries loop as a whole;
// entries with loop points play their opening once and then loop between the points; a channel
// may also play its track once and then hand over to another (Sound::Update).
//
// Threads: the worker and the user-interface thread share every field below, and touch them only
// while holding `lock`. The worker wakes when the fade step sets its event (Wake) or after a
// second, and refills only on the event. It ends on a quit request that cannot be lost (a flag
// under the lock, not a message), closing the channel on its way out; whoever prepares the
// channel again, or frees it, joins the worker first (Sound::PrepareChannel, the destructor).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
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

  // Prepares the channel from the entry in `clip` on device and starts its worker; the caller
  // holds `lock` and has joined any earlier worker. False leaves no buffer and no worker.
  bool Start(platform::SoundDevice& device);

  // Stopping, with `lock` held: the channel goes silent and inactive, and its worker is told
  // to quit.
  void StopLocked();
  // Waits for the worker to end; never with `lock` held.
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

  // Sets the buffer to the integer part of `volume`, held to what a buffer takes.
  void ApplyVolume();
  // The buffer plays looped from its start, at `volume`.
  void PlayLooped();

  int Index() const { return index_; }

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

  // The refill steps, run by the worker under `lock` (tests call them directly too).
  void Refill();
  void RefillLooped();
  void DecodeAhead(std::int64_t keep);
  void DecodeMore(std::int64_t wanted);
  // Frees what the channel prepared and sets it back to rest, keeping its end state.
  void Close();
  void Reset();

 private:
  void ThreadProc();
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
  std::thread thread_;
  std::condition_variable wakeup_;
  std::condition_variable refilled_;
  bool wake_ = false;
  bool quit_ = false;
  bool running_ = false;
};

}  // namespace quill
