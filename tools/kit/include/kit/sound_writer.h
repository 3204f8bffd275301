// Sound entries from generated tones: Ogg Vorbis encoded with libvorbisenc, scrambled one-shot
// clips ('j' voices, 'k' effects), WAVE clips, and music stream entries ('u') with their loop
// header.
//
// The readable form of a tone source, one statement a line ('#' starts a comment):
//   rate 44100            sample rate (default 44100)
//   channels 2            1 or 2 (default 1); both sides carry the same tone
//   bits 8                WAVE clips only: 8 or 16 bits (default 16)
//   tone HZ MS [AMP]      a sine of HZ for MS milliseconds at AMP (0 to 1, default 0.5)
//   silence MS
//   loop START END        stream entries: loop points in sample frames
//   buffer FRAMES         stream entries: the buffer length in sample frames
//   plain                 stream entries: the Ogg part is left unscrambled
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quill::kit {

struct ToneSource {
  int rate = 44100;
  int channels = 1;
  int bits = 16;
  std::vector<std::int16_t> samples;  // interleaved, 16-bit
  std::int32_t loopStart = 0;
  std::int32_t loopEnd = 0;
  std::int32_t bufferLength = 0;
  bool scramble = true;
};

bool ParseToneSource(std::string_view text, ToneSource& out, std::string& error);

// Interleaved 16-bit PCM as an Ogg Vorbis stream (quality 0.4); empty when the encoder fails.
std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<std::int16_t>& samples, int channels,
                                          int rate);
// An Ogg stream with its magic and first bytes scrambled for a one-shot clip.
std::vector<std::uint8_t> ScrambledClip(std::vector<std::uint8_t> ogg);
// A RIFF WAVE file of PCM: 16-bit samples as given, or 8-bit ones (the upper byte, unsigned).
std::vector<std::uint8_t> WaveFile(const std::vector<std::int16_t>& samples, int channels, int rate,
                                   int bits);
// A music stream entry: the 12-byte loop header, then the Ogg stream (scrambled or plain).
std::vector<std::uint8_t> StreamEntry(std::int32_t loopStart, std::int32_t loopEnd,
                                      std::int32_t bufferLength, std::vector<std::uint8_t> ogg,
                                      bool scramble);

}  // namespace quill::kit
