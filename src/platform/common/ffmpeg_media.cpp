#include "platform/common/ffmpeg_media.h"

#include <algorithm>
#include <limits>

#include "platform/common/file_lookup.h"

namespace quill::platform {
namespace {

constexpr MediaTime kUnknownEnd = std::numeric_limits<MediaTime>::max();
// Pictures decoded ahead while the sound catches up; beyond this the sound waits.
constexpr std::size_t kMaxQueuedFrames = 32;

}  // namespace

FfmpegMediaGraph::FfmpegMediaGraph(MediaClock& clock, WindowSurface& surface,
                                   const MediaOptions& options)
    : clock_(clock), surface_(surface), options_(options) {}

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

void FfmpegMediaGraph::ResetPlayback(MediaTime position) {
  base_ = position;
  baseMicros_ = clock_.NowMicroseconds();
  decoderEnded_ = false;
  audioDecoded_ = 0;
  videoDecoded_ = 0;
  frames_.clear();
}

MediaTime FfmpegMediaGraph::ClockPosition() {
  if (!running_)
    return base_;
  const std::int64_t elapsed = clock_.NowMicroseconds() - baseMicros_;
  return base_ + std::max<std::int64_t>(elapsed, 0) * 10;
}

MediaTime FfmpegMediaGraph::EndPosition() const {
  return streamEnd_ >= 0 ? std::min(stop_, streamEnd_) : stop_;
}

void FfmpegMediaGraph::Run() {
  if (!open_ || running_)
    return;
  base_ = std::min(ClockPosition(), EndPosition());
  baseMicros_ = clock_.NowMicroseconds();
  running_ = true;
  Pump(base_);
}

void FfmpegMediaGraph::Stop() {
  if (!open_ || !running_)
    return;
  base_ = Advance();
  baseMicros_ = clock_.NowMicroseconds();
  running_ = false;
}

bool FfmpegMediaGraph::SetVolume(int v) {
  if (v < kMinVolume || v > kMaxVolume)
    return false;
  volume_ = v;
  return true;
}

void FfmpegMediaGraph::Pump(MediaTime t) {
  const bool video = decoder_.HasVideo();
  const bool audio = decoder_.HasAudio();
  while (!decoderEnded_) {
    const bool videoAhead = !video || (!frames_.empty() && frames_.back().time > t);
    const bool audioAhead =
        !audio || audioDecoded_ >= t + options_.audioLead || frames_.size() >= kMaxQueuedFrames;
    if (videoAhead && audioAhead)
      break;
    switch (decoder_.DecodeNext()) {
      case MediaDecoder::Output::Audio:
        audioDecoded_ = decoder_.AudioEnd();
        break;
      case MediaDecoder::Output::Video: {
        const MediaTime time = decoder_.VideoTime();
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
  const MediaTime end = EndPosition();
  if (position >= end) {
    position = end;
    // A file that ends before its declared stop position stops where it ends.
    stop_ = end;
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
  if (latest != nullptr) {
    *latest = streamEnd_ >= 0 ? std::min(length_, streamEnd_) : length_;
  }
  return true;
}

bool FfmpegMediaGraph::SetPositions(MediaTime current, MediaTime stop, bool keepStop) {
  if (!open_)
    return false;
  if (!keepStop)
    stop_ = std::max<MediaTime>(stop, 0);
  current = std::clamp<MediaTime>(current, 0, EndPosition());
  // Rewinding opens the file again; a later position is reached by decoding up to it.
  if (!decoder_.Rewind()) {
    open_ = false;
    return false;
  }
  ResetPlayback(current);
  if (videoShown_)
    Pump(current);
  return true;
}

void FfmpegMediaGraph::SetVideoWindow(const Rect& rect) {
  if (!open_ || !decoder_.HasVideo())
    return;
  surface_.ShowOverlay(rect);
  videoShown_ = !surface_.OverlayRect().IsEmpty();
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
  shown_ = frame;
  if (!videoShown_)
    return;
  const Rect r = surface_.OverlayRect();
  const std::size_t stride = static_cast<std::size_t>(r.Width()) * 3;
  scaled_.resize(stride * static_cast<std::size_t>(r.Height()));
  if (decoder_.ScaleFrame(*frame, r.Width(), r.Height(), scaled_.data(), stride))
    surface_.DrawOverlay(scaled_.data(), stride);
}

std::unique_ptr<MediaGraph> FfmpegMediaService::CreateGraph() {
  return std::make_unique<FfmpegMediaGraph>(clock_, surface_, options_);
}

}  // namespace quill::platform
