// Small media files for tests and the demo, made with FFmpeg's built-in encoders: movies as
// MPEG-1 video with MP2 sound in an MPEG program stream, music files as Ogg Vorbis or WAVE.
#pragma once

#include <cstdint>
#include <string>

namespace quill::kit {

struct MovieSpec {
  int width = 320;
  int height = 240;
  // A frame rate MPEG-1 knows: 24, 25 or 30.
  int fps = 25;
  int frames = 25;
  // A sine tone of this frequency under the pictures; 0 for a movie without sound.
  int toneHz = 440;
};

// Frame i shows a colour field that changes from frame to frame (a bar moving across a gradient),
// so each frame differs from its neighbours.
bool WriteMovie(const std::string& path, const MovieSpec& spec, std::string& error);

struct MusicSpec {
  enum class Format { OggVorbis, Wave };
  Format format = Format::OggVorbis;
  int sampleRate = 44100;
  int channels = 2;
  // Length in milliseconds, and a sine tone's frequency.
  int milliseconds = 1000;
  int toneHz = 440;
  // Peak amplitude of the tone, 0 to 32767.
  int amplitude = 8000;
};

bool WriteMusic(const std::string& path, const MusicSpec& spec, std::string& error);

}  // namespace quill::kit
