// The media service on FFmpeg, shared by both backends: a graph decodes its file as its clock
// moves, shows the movie's picture due at its position over the window surface, and writes its
// sound ahead of the play cursor of a looping streaming buffer of the sound device, as 16-bit
// stereo at the mixer's rate. The ring's first byte stands for the position the graph last
// started from, so sound and pictures keep to the one position.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/common/media_clock.h"
#include "platform/common/media_decoder.h"
#include "platform/common/window_surface.h"
#include "platform/media.h"
#include "platform/sound.h"

namespace quill::platform {

struct MediaOptions {
  // How far ahead of the position sound is decoded and written.
  MediaTime audioLead = kMediaUnitsPerSecond / 4;
};

class FfmpegMediaGraph final : public MediaGraph {
 public:
  FfmpegMediaGraph(MediaClock& clock, WindowSurface& surface, SoundService& sound,
                   const MediaOptions& options);
  ~FfmpegMediaGraph() override;

  int RenderFile(const std::string& path) override;
  void Run() override;
  void Stop() override;
  bool SetVolume(int hundredthsOfDecibel) override;
  int Volume() const override { return volume_; }
  bool GetPositions(MediaTime* current, MediaTime* stop) override;
  bool GetAvailable(MediaTime* earliest, MediaTime* latest) override;
  bool SetPositions(MediaTime current, MediaTime stop, bool keepStop) override;
  void SetVideoWindow(const Rect& rect) override;
  void HideVideo() override;

 private:
  struct QueuedFrame {
    MediaTime time = 0;
    std::shared_ptr<MediaDecoder::HeldFrame> frame;
  };
  // The position by the clock, before it is held at the end.
  MediaTime ClockPosition();
  // Decodes up to position t (sound up to t + the lead) and shows the picture due at t.
  void Pump(MediaTime t);
  // Moves on to the clock's position; the position is held at the end.
  MediaTime Advance();
  MediaTime EndPosition() const;
  void ShowFrame(const std::shared_ptr<MediaDecoder::HeldFrame>& frame);
  void ResetPlayback(MediaTime position);
  // The sound: a block decoded at time into the ring, silence written ahead of what is known.
  void WriteAudio(const std::vector<std::int16_t>& samples, MediaTime time);
  void ClearRing();

  MediaClock& clock_;
  WindowSurface& surface_;
  SoundService& sound_;
  MediaOptions options_;
  MediaDecoder decoder_;
  std::unique_ptr<SoundBuffer> ring_;
  // Frames from the ring's start (the position of the last start) written so far.
  std::int64_t ringFrames_ = 0;
  std::int64_t writtenFrames_ = 0;
  MediaTime ringStart_ = 0;
  std::vector<std::uint8_t> silence_;
  bool open_ = false;
  bool running_ = false;
  // Position at the last Run, Stop or seek, and the clock then.
  MediaTime base_ = 0;
  std::int64_t baseMicros_ = 0;
  MediaTime stop_ = 0;
  MediaTime length_ = 0;
  // Known once the decoder has reached the end of every stream.
  MediaTime streamEnd_ = -1;
  bool decoderEnded_ = false;
  MediaTime audioDecoded_ = 0;
  MediaTime videoDecoded_ = 0;
  std::deque<QueuedFrame> frames_;
  std::shared_ptr<MediaDecoder::HeldFrame> shown_;
  bool videoShown_ = false;
  std::vector<std::uint8_t> scaled_;
  int volume_ = 0;
};

class FfmpegMediaService final : public MediaService {
 public:
  FfmpegMediaService(MediaClock& clock, WindowSurface& surface, SoundService& sound,
                     MediaOptions options = {})
      : clock_(clock), surface_(surface), sound_(sound), options_(options) {}

  std::unique_ptr<MediaGraph> CreateGraph() override;

 private:
  MediaClock& clock_;
  WindowSurface& surface_;
  SoundService& sound_;
  MediaOptions options_;
};

}  // namespace quill::platform
