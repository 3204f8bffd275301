/*
 * Plays a media file against a clock: the position is computed from elapsed time, and sound and
 * pictures are made to follow it. Opening a file fixes its length, running starts the clock, and
 * each request for the position then decodes a little ahead, writes sound into a looping ring
 * buffer and shows the newest picture due. Nothing here runs by itself, so playback keeps up only
 * while the owner goes on asking for positions. Seeking rewinds the decoder and decodes forward
 * again, dropping sound that lies before the new position.
 */
#include "platform/common/ffmpeg_media.h"

#include <algorithm>
#include <limits>

#include "platform/common/file_lookup.h"

namespace quill::platform {
namespace {

// Being the largest time, it gives way in every minimum to the real end once decoding has found
// it.
constexpr MediaTime kUnknownEnd = std::numeric_limits<MediaTime>::max();
// Pictures decoded ahead while the sound catches up; beyond this the sound waits.
constexpr std::size_t kMaxQueuedFrames = 32;
// The sound's form in the ring, and the ring's length.
constexpr PcmFormat kRingFormat{2, 44100, 16};
constexpr std::uint32_t kRingSeconds = 2;
// Two channels of 16 bits make 4 bytes a frame; this has to change together with kRingFormat.
constexpr std::int64_t kFrameBytes = 4;

std::int64_t FramesOf(MediaTime t) {
  // Multiplies before dividing to keep the fraction: half a second is 22050 frames.
  return t * kRingFormat.sampleRate / kMediaUnitsPerSecond;
}

}  // namespace

FfmpegMediaGraph::FfmpegMediaGraph(MediaClock& clock, WindowSurface& surface, SoundService& sound,
                                   const MediaOptions& options)
    : clock_(clock), surface_(surface), sound_(sound), options_(options) {
  // Set before a file is opened, so that samples arrive in the ring's own form and WriteAudio can
  // copy them as they are.
  decoder_.SetAudioOutput(kRingFormat.sampleRate, kRingFormat.channels);
}

FfmpegMediaGraph::~FfmpegMediaGraph() {
  HideVideo();
}

int FfmpegMediaGraph::RenderFile(const std::string& path) {
  if (open_)
    return kCannotPlay;
  const std::string found = FindFileIgnoringCase(path);
  if (found.empty())
    return kFileNotFound;
  if (!decoder_.OpenFile(found))
    return kCannotPlay;
  open_ = true;
  if (decoder_.HasAudio()) {
    // Without a sound device the file plays on silently, by the clock all the same.
    if (SoundDevice* device = sound_.OpenDevice()) {
      ring_ = device->CreateBuffer(
          kRingFormat,
          kRingSeconds * static_cast<std::uint32_t>(kRingFormat.AverageBytesPerSecond()),
          SoundBufferKind::Streaming);
    }
    if (ring_) {
      ringFrames_ = ring_->Size() / kFrameBytes;
      // The volume may have been set before there was a ring, so the remembered value is applied
      // now.
      ring_->SetVolume(volume_);
    }
  }
  // The streams' own length, not the container's estimate, is where the file ends.
  length_ = decoder_.ScanLength();
  if (length_ < 0)
    length_ = decoder_.DeclaredDuration();
  if (length_ < 0)
    length_ = kUnknownEnd;
  stop_ = length_;
  ResetPlayback(0);
  return 0;
}

// Starts the bookkeeping over at position but does not move the decoder, which has to be at the
// file's start already. That is why the decoded times go to 0 and not to position. streamEnd_ is
// kept, since the end found once still holds.
void FfmpegMediaGraph::ResetPlayback(MediaTime position) {
  base_ = position;
  baseMicros_ = clock_.NowMicroseconds();
  decoderEnded_ = false;
  audioDecoded_ = 0;
  videoDecoded_ = 0;
  frames_.clear();
  if (!ring_)
    return;
  ring_->Stop();
  ClearRing();
  ring_->SetCurrentPosition(0);
  // Frame 0 of the ring now stands for position; writtenFrames_ counts on from there without
  // wrapping.
  ringStart_ = position;
  writtenFrames_ = 0;
  if (running_)
    ring_->Play(true);
}

void FfmpegMediaGraph::ClearRing() {
  silence_.assign(ring_->Size(), 0);
  ring_->Write(0, silence_);
}

void FfmpegMediaGraph::WriteAudio(const std::vector<std::int16_t>& samples, MediaTime time) {
  if (!ring_ || ringFrames_ <= 0)
    return;
  const std::int64_t first = FramesOf(time - ringStart_);
  const auto frames = static_cast<std::int64_t>(samples.size() / 2);
  // What lies before the ring's start (a seek into a block) is dropped; a gap stays silent.
  const std::int64_t skip = std::max<std::int64_t>(writtenFrames_ - first, 0);
  // A block that starts 300 frames before the ring's start has first = -300, so skip is 300 and
  // 724 of its 1024 frames are written at 0. A block wholly before it is left out.
  if (skip >= frames)
    return;
  const std::int64_t at = first + skip;
  const std::size_t bytes = static_cast<std::size_t>((frames - skip) * kFrameBytes);
  const auto* data = reinterpret_cast<const std::uint8_t*>(samples.data()) + skip * kFrameBytes;
  // The modulo turns the running frame count into a place in the ring. A block that crosses the
  // ring's end is handed over whole, leaving the wrap to Write.
  ring_->Write(static_cast<std::uint32_t>((at % ringFrames_) * kFrameBytes), {data, bytes});
  writtenFrames_ = at + (frames - skip);
  // Silence after what is known, so that a late pass never replays the ring's old turn.
  const std::int64_t ahead = std::min(FramesOf(options_.audioLead), ringFrames_ / 2);
  // At most half the ring, so that the silence does not reach round to sound still to be played.
  // It is not counted in writtenFrames_, so the next block overwrites it.
  silence_.assign(static_cast<std::size_t>(ahead * kFrameBytes), 0);
  ring_->Write(static_cast<std::uint32_t>((writtenFrames_ % ringFrames_) * kFrameBytes), silence_);
}

MediaTime FfmpegMediaGraph::ClockPosition() {
  if (!running_)
    return base_;
  const std::int64_t elapsed = clock_.NowMicroseconds() - baseMicros_;
  // A microsecond is 10 units of MediaTime; a clock that steps back counts as no time passed.
  return base_ + std::max<std::int64_t>(elapsed, 0) * 10;
}

MediaTime FfmpegMediaGraph::EndPosition() const {
  // streamEnd_ is negative until the decoder has reached the end once.
  return streamEnd_ >= 0 ? std::min(stop_, streamEnd_) : stop_;
}

void FfmpegMediaGraph::Run() {
  if (!open_ || running_)
    return;
  // base_ has stood still since the stop, and the clock restarts from it here, so the time spent
  // stopped is not played.
  base_ = std::min(ClockPosition(), EndPosition());
  baseMicros_ = clock_.NowMicroseconds();
  running_ = true;
  // At the end the ring stays silent, since it loops and would repeat its contents.
  if (ring_ && base_ < EndPosition())
    ring_->Play(true);
  Pump(base_);
}

void FfmpegMediaGraph::Stop() {
  if (!open_ || !running_)
    return;
  // Has to come before running_ is cleared, because ClockPosition then returns the old base_ and
  // the time played since would be lost.
  base_ = Advance();
  baseMicros_ = clock_.NowMicroseconds();
  running_ = false;
  if (ring_)
    ring_->Stop();
}

bool FfmpegMediaGraph::SetVolume(int v) {
  if (v < kMinVolume || v > kMaxVolume)
    return false;
  volume_ = v;
  if (ring_)
    ring_->SetVolume(v);
  return true;
}

void FfmpegMediaGraph::Pump(MediaTime t) {
  const bool video = decoder_.HasVideo();
  const bool audio = decoder_.HasAudio();
  while (!decoderEnded_) {
    // A queued picture later than t proves that the one due at t has been decoded already.
    const bool videoAhead = !video || (!frames_.empty() && frames_.back().time > t);
    const bool audioAhead =
        !audio || audioDecoded_ >= t + options_.audioLead || frames_.size() >= kMaxQueuedFrames;
    if (videoAhead && audioAhead)
      break;
    switch (decoder_.DecodeNext()) {
      case MediaDecoder::Output::Audio:
        WriteAudio(decoder_.AudioSamples(), decoder_.AudioTime());
        audioDecoded_ = decoder_.AudioEnd();
        break;
      case MediaDecoder::Output::Video: {
        const MediaTime time = decoder_.VideoTime();
        // Counts the last picture's duration, so the file does not end the moment that picture
        // appears.
        videoDecoded_ = std::max(videoDecoded_, time + decoder_.VideoFrameDuration());
        if (auto frame = decoder_.HoldVideoFrame())
          frames_.push_back({time, std::move(frame)});
        break;
      }
      case MediaDecoder::Output::End:
        decoderEnded_ = true;
        // The streams end here, whatever the container said.
        streamEnd_ = std::max(audioDecoded_, videoDecoded_);
        break;
    }
  }
  std::shared_ptr<MediaDecoder::HeldFrame> due;
  // Takes off all the pictures that are due and shows only the last: with pictures at 0, 33 and 66
  // ms, a call at 70 ms shows the one at 66.
  while (!frames_.empty() && frames_.front().time <= t) {
    due = std::move(frames_.front().frame);
    frames_.pop_front();
  }
  if (due)
    ShowFrame(due);
}

MediaTime FfmpegMediaGraph::Advance() {
  MediaTime position = ClockPosition();
  Pump(std::min(position, EndPosition()));
  // Asked again after Pump, which may just have found the streams' real end, earlier than the one
  // used above.
  const MediaTime end = EndPosition();
  if (position >= end) {
    position = end;
    // A file that ends before its declared stop position stops where it ends.
    stop_ = end;
    if (ring_)
      ring_->Stop();
  }
  return position;
}

bool FfmpegMediaGraph::GetPositions(MediaTime* current, MediaTime* stop) {
  if (!open_)
    return false;
  const MediaTime position = Advance();
  if (current != nullptr)
    *current = position;
  if (stop != nullptr)
    *stop = stop_;
  return true;
}

bool FfmpegMediaGraph::GetAvailable(MediaTime* earliest, MediaTime* latest) {
  if (!open_)
    return false;
  if (earliest != nullptr)
    *earliest = 0;
  // The range depends on the file alone; a stop position set by the caller does not shorten it.
  if (latest != nullptr) {
    *latest = streamEnd_ >= 0 ? std::min(length_, streamEnd_) : length_;
  }
  return true;
}

bool FfmpegMediaGraph::SetPositions(MediaTime current, MediaTime stop, bool keepStop) {
  if (!open_)
    return false;
  // Comes before the clamp below, which limits the new position by the new stop.
  if (!keepStop)
    stop_ = std::max<MediaTime>(stop, 0);
  current = std::clamp<MediaTime>(current, 0, EndPosition());
  // Rewinding opens the file again; a later position is reached by decoding up to it.
  if (!decoder_.Rewind()) {
    // A decoder that cannot rewind closes the graph: position calls return false until RenderFile
    // succeeds again.
    open_ = false;
    return false;
  }
  ResetPlayback(current);
  // Brings up the picture at the new position even while stopped; without a window, decoding waits
  // for the next Run or position request.
  if (videoShown_)
    Pump(current);
  return true;
}

void FfmpegMediaGraph::SetVideoWindow(const Rect& rect) {
  if (!open_ || !decoder_.HasVideo())
    return;
  surface_.ShowOverlay(rect);
  // Reads back what the surface made of the rectangle; an empty result counts as not shown.
  videoShown_ = !surface_.OverlayRect().IsEmpty();
  // Draws the last picture at the new size at once, since none may follow while playback is
  // stopped.
  if (shown_)
    ShowFrame(shown_);
}

void FfmpegMediaGraph::HideVideo() {
  if (!videoShown_)
    return;
  videoShown_ = false;
  surface_.HideOverlay();
}

void FfmpegMediaGraph::ShowFrame(const std::shared_ptr<MediaDecoder::HeldFrame>& frame) {
  // Kept even while hidden, so that SetVideoWindow has a picture to draw.
  shown_ = frame;
  if (!videoShown_)
    return;
  const Rect r = surface_.OverlayRect();
  // Three bytes a pixel with no padding between rows: a width of 320 gives 960.
  const std::size_t stride = static_cast<std::size_t>(r.Width()) * 3;
  scaled_.resize(stride * static_cast<std::size_t>(r.Height()));
  if (decoder_.ScaleFrame(*frame, r.Width(), r.Height(), scaled_.data(), stride))
    surface_.DrawOverlay(scaled_.data(), stride);
}

std::unique_ptr<MediaGraph> FfmpegMediaService::CreateGraph() {
  return std::make_unique<FfmpegMediaGraph>(clock_, surface_, sound_, options_);
}

}  // namespace quill::platform
