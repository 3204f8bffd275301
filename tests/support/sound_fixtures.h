// Sound data for tests: tones encoded by the kit, and an independent decode of an Ogg stream
// through libvorbisfile's own file reader, to compare what the engine mixes against.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace quill::test {

// The kit's tone source text rendered and encoded (tools/kit/include/kit/sound_writer.h).
struct Tones {
  int rate = 44100;
  int channels = 1;
  std::vector<std::int16_t> samples;
  std::vector<std::uint8_t> ogg;  // plain Ogg Vorbis
};
Tones MakeTones(std::string_view source);

// Every sample of a plain Ogg Vorbis stream, interleaved.
std::vector<std::int16_t> DecodeOgg(const std::vector<std::uint8_t>& ogg);

// The left samples of interleaved stereo output.
std::vector<std::int16_t> LeftOf(const std::vector<std::int16_t>& stereo);

}  // namespace quill::test
