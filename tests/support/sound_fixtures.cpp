/*
 * Encodes tone text to Ogg Vorbis and decodes such streams again with libvorbisfile, reporting
 * failures to the running test instead of throwing.
 */
#include "support/sound_fixtures.h"

#include <gtest/gtest.h>
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <cstdio>
#include <string>

#include "kit/sound_writer.h"

namespace quill::test {

Tones MakeTones(std::string_view source) {
  kit::ToneSource t;
  std::string error;
  EXPECT_TRUE(kit::ParseToneSource(source, t, error)) << error;
  Tones out;
  out.rate = t.rate;
  out.channels = t.channels;
  out.samples = t.samples;
  out.ogg = kit::EncodeOggVorbis(t.samples, t.channels, t.rate);
  EXPECT_FALSE(out.ogg.empty());
  return out;
}

std::vector<std::int16_t> DecodeOgg(const std::vector<std::uint8_t>& ogg) {
  std::vector<std::int16_t> out;
  // fmemopen takes a writable pointer, so it reads from a copy, which must outlive the decoder.
  std::vector<std::uint8_t> copy = ogg;
  FILE* f = fmemopen(copy.data(), copy.size(), "rb");
  OggVorbis_File vf;
  if (f == nullptr || ov_open(f, &vf, nullptr, 0) != 0) {
    ADD_FAILURE() << "not an Ogg Vorbis stream";
    // After a failed ov_open the file is still the caller's to close.
    if (f != nullptr)
      std::fclose(f);
    return out;
  }
  char buffer[4096];
  int section = 0;
  for (;;) {
    // Little-endian signed 16-bit samples; n counts bytes, so 4096 bytes give 2048 samples. Zero
    // is the end, and an error stops the loop too, keeping what was decoded.
    const long n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section);
    if (n <= 0)
      break;
    const auto* s = reinterpret_cast<const std::int16_t*>(buffer);
    out.insert(out.end(), s, s + n / 2);
  }
  ov_clear(&vf);  // closes the file too
  return out;
}

std::vector<std::int16_t> LeftOf(const std::vector<std::int16_t>& stereo) {
  std::vector<std::int16_t> left;
  left.reserve(stereo.size() / 2);
  for (std::size_t i = 0; i < stereo.size(); i += 2)
    left.push_back(stereo[i]);
  return left;
}

}  // namespace quill::test
