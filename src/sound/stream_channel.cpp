#include "sound/stream_channel.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <utility>

#include "sound/clip_scramble.h"

namespace quill {

namespace {

std::int32_t Int32At(const std::uint8_t* p) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | p[1] << 8 | p[2] << 16 |
                                   static_cast<std::uint32_t>(p[3]) << 24);
}

// A damaged page of a stream is skipped; this many in a row count as the end of the data.
constexpr int kMaxDecodeErrors = 8;
// The longest buffer a header may ask for, in seconds (the length comes from data).
constexpr std::int64_t kMaxBufferSeconds = 30;

}  // namespace

StreamLoopHeader StreamLoopHeader::Read(std::span<const std::uint8_t> entry) {
  std::uint8_t bytes[kSize] = {};
  if (!entry.empty())
    std::memcpy(bytes, entry.data(), std::min(entry.size(), kSize));
  return {Int32At(bytes), Int32At(bytes + 4), Int32At(bytes + 8)};
}

StreamChannel::~StreamChannel() {
  {
    std::lock_guard l(lock);
    quit_ = true;
  }
  wakeup_.notify_all();
  Join();
}

void StreamChannel::Load(std::vector<std::uint8_t>&& entry) {
  clip.Clear();
  clip.data = std::move(entry);
  endState = streamRunning;
}

void StreamChannel::MakeCurrent(double level) {
  volume = level;
  fadeStep = 0;
  active = 1;
  isCurrent = 1;
}

void StreamChannel::PlayOnce() {
  endState = streamPlayOnce;
}

void StreamChannel::Loop() {
  endState = streamRunning;
}

bool StreamChannel::Start(platform::SoundDevice* device) {
  if (device != nullptr && Open(*device))
    return true;
  clip.Clear();
  active = 0;
  isCurrent = 0;
  // A play-once track that cannot start has played out: a pending hand-over goes on.
  endState = streamRunning;
  return false;
}

bool StreamChannel::Open(platform::SoundDevice& device) {
  if (thread_.joinable())
    return false;  // an earlier worker was not joined: never two on one channel
  buffer.reset();
  const StreamLoopHeader header = StreamLoopHeader::Read(clip.data);
  clip.start = std::min<std::int64_t>(StreamLoopHeader::kSize, clip.Size());
  if (HasMagicAt(clip.data, StreamLoopHeader::kSize, kScrambledMagic))
    Unscramble(clip.data, StreamLoopHeader::kSize);
  if (!decoder.Open(clip))
    return false;
  channels = decoder.Channels();
  rate = decoder.Rate();
  blockAlign = channels * 2;
  const std::int64_t frames = decoder.FramesTotal();
  totalBytes = frames * blockAlign;
  // A track without samples would make the looping decode spin for ever.
  const platform::PcmFormat format{channels, rate, 16};
  if (totalBytes <= 0 || !format.Valid()) {
    decoder.Clear();
    return false;
  }
  // Loop points that are negative, inverted or past the track play the entry plainly; so does a
  // track played once, which ends at its own end.
  loopMode = !header.Plain() && endState != streamPlayOnce && header.loopStart >= 0 &&
                     header.loopEnd > header.loopStart && header.loopEnd <= frames
                 ? 1
                 : 0;
  const std::int64_t a = blockAlign;
  std::int64_t segment = a * rate;
  if (loopMode == 1) {
    loopStart = header.loopStart * a;
    loopEnd = header.loopEnd * a;
    loopBufferLength = header.bufferLength;
    const std::int64_t e =
        std::clamp<std::int64_t>(header.bufferLength, rate, kMaxBufferSeconds * rate) * a;
    segment = e / 3 - e % (e / 3);
  }
  // Whole frames in each half of the buffer.
  segment -= segment % (2 * a);
  segmentBytes = static_cast<int>(segment);
  buffer = device.CreateBuffer(format, static_cast<std::uint32_t>(3 * segment),
                               platform::SoundBufferKind::Streaming);
  if (buffer == nullptr) {
    decoder.Clear();
    return false;
  }
  bufferBytes = static_cast<int>(buffer->Size());
  decodeFailed = 0;
  lastRead = 1;
  std::vector<std::uint8_t> first(static_cast<std::size_t>(bufferBytes), 0);
  if (loopMode == 0) {
    pcm.assign(static_cast<std::size_t>(bufferBytes) + kDecodeRequest, 0);
    decodedBytes = 0;
    validBytes = 0;
    DecodeAhead(0);
    const std::int64_t n = std::min<std::int64_t>(bufferBytes, validBytes);
    std::memcpy(first.data(), pcm.data(), static_cast<std::size_t>(n));
    readPos = n;
    if (endState == streamDataEnded && readPos >= validBytes) {
      // The whole track is in the buffer already.
      endState = streamDraining;
      drainCount = 0;
      dataEndPosition = static_cast<std::uint32_t>(n % bufferBytes);
      lastCursor = 0;
    } else {
      DecodeAhead(validBytes - readPos);
    }
  } else {
    pcm.clear();
    decodedBytes = 0;
    readPos = 0;
    DecodeMore(bufferBytes + HalfBytes());
    CopyLooped(first.data(), bufferBytes);
  }
  buffer->Write(0, first);
  writeOffset = HalfBytes();
  quit_ = false;
  wake_ = false;
  running_ = true;
  thread_ = std::thread([this] { ThreadProc(); });
  return true;
}

void StreamChannel::ThreadProc() {
  std::unique_lock l(lock);
  while (!quit_) {
    wakeup_.wait_for(l, std::chrono::seconds(1), [this] { return wake_ || quit_; });
    if (quit_)
      break;
    if (!wake_)
      continue;  // the time-out: nothing to do without the fade step's event
    wake_ = false;
    if (loopMode == 1)
      RefillLooped();
    else
      Refill();
    refilled_.notify_all();
  }
  Close();
  running_ = false;
  refilled_.notify_all();
}

void StreamChannel::Stop() {
  active = 0;
  isCurrent = 0;
  // Silent from this moment: the worker closes the buffer when it wakes, and until then the
  // buffer would go on looping its last halves.
  if (buffer != nullptr)
    buffer->Stop();
  quit_ = true;
  wakeup_.notify_all();
}

void StreamChannel::Join() {
  if (thread_.joinable())
    thread_.join();
}

void StreamChannel::Wake() {
  {
    std::lock_guard l(lock);
    wake_ = true;
  }
  wakeup_.notify_all();
}

void StreamChannel::WaitForRefill() {
  std::unique_lock l(lock);
  refilled_.wait(l, [this] { return !wake_ || !running_; });
}

void StreamChannel::PlayLooped() {
  if (buffer == nullptr)
    return;
  buffer->SetCurrentPosition(0);
  buffer->Play(true);
}

void StreamChannel::Play() {
  ApplyVolume();
  PlayLooped();
  RaisePriority();
}

bool StreamChannel::TakeOver(double level) {
  if (buffer == nullptr) {
    active = 0;
    isCurrent = 0;
    return false;
  }
  MakeCurrent(level);
  Play();
  return true;
}

void StreamChannel::Restore(std::optional<std::int32_t> savedActive,
                            std::optional<std::int32_t> savedCurrent) {
  endState = streamRunning;
  if (savedActive)
    active = *savedActive != 0 ? 1 : 0;
  if (savedCurrent)
    isCurrent = *savedCurrent != 0 ? 1 : 0;
}

bool StreamChannel::ChooseHalf(std::uint32_t cursor) {
  const auto h = static_cast<std::uint32_t>(HalfBytes());
  if (halfFlag == 0 && cursor >= h) {
    halfFlag = 1;
    writeOffset = 0;
    return true;
  }
  // Strictly below the middle: a cursor standing on it is playing the half we would fill.
  if (halfFlag == 1 && cursor < h) {
    halfFlag = 0;
    writeOffset = static_cast<int>(h);
    return true;
  }
  return false;
}

bool StreamChannel::PassedDataEnd(std::uint32_t cursor) const {
  if (cursor >= lastCursor)
    return lastCursor < dataEndPosition && dataEndPosition <= cursor;
  // The cursor wrapped past the buffer's end since it was last seen.
  return dataEndPosition > lastCursor || dataEndPosition <= cursor;
}

long StreamChannel::DecodeInto(std::int64_t at, int bytes) {
  return decoder.Read(pcm.data() + at, bytes);
}

bool StreamChannel::BeginRefill(std::uint32_t& cursor) {
  if (active == 0 || buffer == nullptr)
    return false;
  // While a fade runs, each refill brings the buffer to the fade's volume.
  if (fadeStep != 0)
    ApplyVolume();
  buffer->GetCurrentPosition(&cursor, nullptr);
  return true;
}

void StreamChannel::Refill() {
  std::uint32_t cursor = 0;
  if (!BeginRefill(cursor))
    return;
  if (endState == streamDraining) {
    if (PassedDataEnd(cursor))
      endState = streamRunning;  // played out: the hand-over may happen
    lastCursor = cursor;
    return;
  }
  if (!ChooseHalf(cursor))
    return;
  const int h = HalfBytes();
  std::vector<std::uint8_t> half(static_cast<std::size_t>(h), 0);
  const std::int64_t n = std::clamp<std::int64_t>(validBytes - readPos, 0, h);
  if (n > 0)
    std::memcpy(half.data(), pcm.data() + readPos, static_cast<std::size_t>(n));
  buffer->Write(static_cast<std::uint32_t>(writeOffset), half);
  readPos += n;
  if (endState == streamDataEnded) {
    if (readPos >= validBytes) {
      // Every decoded byte is in the buffer; silence follows it.
      endState = streamDraining;
      drainCount = 0;
      lastFillHalf = halfFlag;
      dataEndPosition = static_cast<std::uint32_t>((writeOffset + n) % bufferBytes);
      lastCursor = cursor;
    }
    return;
  }
  if (readPos >= validBytes - kDecodeRequest)
    DecodeAhead(validBytes - readPos);
}

void StreamChannel::DecodeAhead(std::int64_t keep) {
  keep = std::clamp<std::int64_t>(keep, 0, validBytes);
  if (keep > 0)
    std::memmove(pcm.data(), pcm.data() + (validBytes - keep), static_cast<std::size_t>(keep));
  std::fill(pcm.begin() + keep, pcm.end(), std::uint8_t{0});
  std::int64_t filled = keep;
  readPos = 0;
  if (endState == streamDataEnded || endState == streamDraining || decodeFailed == 1) {
    validBytes = filled;
    return;
  }
  const auto capacity = static_cast<std::int64_t>(pcm.size());
  bool justRewound = false;
  int errors = 0;
  while (filled <= capacity - kDecodeRequest) {
    const long r = DecodeInto(
        filled, static_cast<int>(std::min<std::int64_t>(kDecodeRequest, capacity - filled)));
    lastRead = r;
    if (r > 0) {
      filled += r;
      justRewound = false;
      errors = 0;
      continue;
    }
    if (r < 0 && ++errors <= kMaxDecodeErrors)
      continue;
    // The end of the data.
    if (endState == streamPlayOnce) {
      endState = streamDataEnded;
      break;
    }
    // A stream that gives nothing right after a rewind, or cannot rewind, ends here.
    if (justRewound || !decoder.Rewind()) {
      decodeFailed = 1;
      break;
    }
    justRewound = true;
    errors = 0;
    decodedBytes = 0;
  }
  decodedBytes += filled - keep;
  validBytes = filled;
}

void StreamChannel::DecodeMore(std::int64_t wanted) {
  int errors = 0;
  while (decodedBytes < wanted && lastRead != 0) {
    pcm.resize(static_cast<std::size_t>(decodedBytes) + kDecodeRequest);
    const long r = DecodeInto(decodedBytes, kDecodeRequest);
    if (r > 0) {
      decodedBytes += r;
      errors = 0;
    } else if (r == 0 || ++errors > kMaxDecodeErrors) {
      lastRead = 0;
    }
  }
  pcm.resize(static_cast<std::size_t>(decodedBytes));
  validBytes = decodedBytes;
  if (lastRead == 0) {
    // The track's real length: the loop never reaches past what was decoded.
    totalBytes = decodedBytes;
    loopEnd = std::min(loopEnd, decodedBytes - decodedBytes % std::max(blockAlign, 1));
    if (loopEnd <= loopStart)
      loopStart = 0;
  }
}

void StreamChannel::CopyLooped(std::uint8_t* out, std::int64_t n) {
  while (n > 0) {
    if (loopEnd <= loopStart) {
      std::memset(out, 0, static_cast<std::size_t>(n));
      return;
    }
    if (readPos >= loopEnd)
      readPos = loopStart;
    const std::int64_t run = std::min(n, loopEnd - readPos);
    if (readPos + run > decodedBytes && lastRead != 0) {
      DecodeMore(readPos + run + 3 * static_cast<std::int64_t>(segmentBytes));
      continue;  // the loop end may have moved in
    }
    const std::int64_t have = std::clamp<std::int64_t>(decodedBytes - readPos, 0, run);
    if (have > 0)
      std::memcpy(out, pcm.data() + readPos, static_cast<std::size_t>(have));
    std::memset(out + have, 0, static_cast<std::size_t>(run - have));
    readPos += run;
    out += run;
    n -= run;
  }
}

void StreamChannel::RefillLooped() {
  std::uint32_t cursor = 0;
  if (!BeginRefill(cursor))
    return;
  if (!ChooseHalf(cursor))
    return;
  const int h = HalfBytes();
  std::vector<std::uint8_t> half(static_cast<std::size_t>(h));
  CopyLooped(half.data(), h);
  buffer->Write(static_cast<std::uint32_t>(writeOffset), half);
  if (lastRead != 0 && readPos >= decodedBytes - h)
    DecodeMore(decodedBytes + 3 * static_cast<std::int64_t>(segmentBytes));
}

void StreamChannel::Close() {
  decoder.Clear();
  clip.Clear();
  if (buffer != nullptr)
    buffer->Stop();
  buffer.reset();
  pcm.clear();
  pcm.shrink_to_fit();
  Reset();
}

void StreamChannel::Reset() {
  buffer.reset();
  decodedBytes = readPos = validBytes = 0;
  writeOffset = 0;
  volume = 0;
  fadeStep = 0;
  active = 0;
  isCurrent = 0;
  fadeElapsedMs = 0;
  fadeTickMs = 0;
  halfFlag = 0;
  loopMode = 0;
  loopStart = loopEnd = loopBufferLength = 0;
  totalBytes = 0;
  segmentBytes = bufferBytes = 0;
  decodeFailed = 0;
}

}  // namespace quill
