/*
 * Turns a small text description of tones into 16-bit samples, and packs samples as Ogg Vorbis,
 * WAV or a stream entry, all as byte vectors in memory. ParseToneSource yields interleaved samples
 * plus settings; EncodeOggVorbis and WaveFile take samples in that layout. Ogg bytes can then go
 * through ScrambledClip, or through StreamEntry, which puts the loop and buffer fields in front.
 */
#include "kit/sound_writer.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstring>
#include <numbers>
#include <sstream>

#include "sound/clip_scramble.h"

namespace quill::kit {

namespace {

// Writes the low byte first and drops everything above 16 bits: 0x1234 becomes 34 12.
void PutU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The low half goes first, so the whole number is little-endian: 0x12345678 becomes 78 56 34 12.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

void PutTag(std::vector<std::uint8_t>& out, const char* tag) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(tag[i]));
}

// The page must be copied at once: its pointers lead into buffers of the libogg stream and hold
// only until the next call on that stream.
void AppendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

// The lines only collect settings and segments; samples are made after the last line, so a rate or
// channels line also governs tones written above it. Settings without a statement keep the values
// the caller put in, and a failure can leave earlier settings already changed.
bool ParseToneSource(std::string_view text, ToneSource& out, std::string& error) {
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  struct Segment {
    double hz, ms, amp;
  };
  std::vector<Segment> segments;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (const auto hash = line.find('#'); hash != std::string::npos)
      line.erase(hash);
    std::istringstream words(line);
    std::string word;
    if (!(words >> word))
      continue;
    const auto fail = [&](const char* why) {
      error = "line " + std::to_string(lineNumber) + ": " + why;
      return false;
    };
    if (word == "rate") {
      if (!(words >> out.rate) || out.rate < 1000 || out.rate > 192000)
        return fail("rate wants 1000 to 192000");
    } else if (word == "channels") {
      if (!(words >> out.channels) || out.channels < 1 || out.channels > 2)
        return fail("channels wants 1 or 2");
    } else if (word == "bits") {
      if (!(words >> out.bits) || (out.bits != 8 && out.bits != 16))
        return fail("bits wants 8 or 16");
    } else if (word == "tone") {
      // When the third number is missing, the read of amp finds nothing and the 0.5 stays.
      Segment s{0, 0, 0.5};
      if (!(words >> s.hz >> s.ms) || s.ms < 0)
        return fail("tone wants HZ MS [AMP]");
      words >> s.amp;
      segments.push_back(s);
    } else if (word == "silence") {
      // An amplitude of 0 lets silence run through the same sample loop as a tone.
      Segment s{0, 0, 0};
      if (!(words >> s.ms) || s.ms < 0)
        return fail("silence wants MS");
      segments.push_back(s);
    } else if (word == "loop") {
      if (!(words >> out.loopStart >> out.loopEnd))
        return fail("loop wants START END");
    } else if (word == "buffer") {
      if (!(words >> out.bufferLength))
        return fail("buffer wants FRAMES");
    } else if (word == "plain") {
      out.scramble = false;
    } else {
      return fail("unknown statement");
    }
  }
  out.samples.clear();
  for (const Segment& s : segments) {
    // The fraction of a frame is dropped: 250 ms at 22050 Hz gives 5512.5, so 5512 frames. The
    // phase starts again at zero for each segment.
    const auto frames = static_cast<std::size_t>(s.ms * out.rate / 1000.0);
    for (std::size_t i = 0; i < frames; ++i) {
      const double v =
          s.amp * std::sin(2 * std::numbers::pi * s.hz * static_cast<double>(i) / out.rate);
      // An amplitude of 0.5 peaks at 16383.5, rounded to 16384. The same value goes to each
      // channel of the frame.
      const auto sample = static_cast<std::int16_t>(std::lround(v * 32767));
      for (int c = 0; c < out.channels; ++c)
        out.samples.push_back(sample);
    }
  }
  if (out.samples.empty()) {
    error = "no samples";
    return false;
  }
  return true;
}

// Encodes interleaved samples at variable bitrate, quality 0.4. If the encoder refuses the rate or
// channel count, the result is empty, which is the only sign of failure.
std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<std::int16_t>& samples, int channels,
                                          int rate) {
  std::vector<std::uint8_t> out;
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
    vorbis_info_clear(&info);
    return out;
  }
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_block block;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block_init(&dsp, &block);
  ogg_stream_state stream;
  // A fixed serial number: the same tones give the same bytes.
  ogg_stream_init(&stream, 0x5155494C);
  ogg_packet header, headerComment, headerCode;
  vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
  ogg_stream_packetin(&stream, &header);
  ogg_stream_packetin(&stream, &headerComment);
  ogg_stream_packetin(&stream, &headerCode);
  ogg_page page;
  // Flushing forces the three header packets out now, because Vorbis in Ogg requires audio data to
  // begin on a fresh page.
  while (ogg_stream_flush(&stream, &page) != 0)
    AppendPage(out, page);
  const std::size_t frames = samples.size() / static_cast<std::size_t>(channels);
  constexpr std::size_t kChunk = 1024;
  bool ended = false;
  for (std::size_t at = 0; !ended;) {
    const std::size_t n = std::min(kChunk, frames - at);
    // Writing zero frames tells the encoder that the input is over. With 2500 frames the passes
    // take 1024, 1024, 452 and then 0; that last one releases the remaining blocks and marks the
    // final packet.
    if (n == 0) {
      vorbis_analysis_wrote(&dsp, 0);
    } else {
      // The encoder wants one float array per channel, so the interleaved samples are split and
      // scaled to the range -1 up to just below 1.
      float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i) {
        for (int c = 0; c < channels; ++c)
          buffer[c][i] =
              samples[(at + i) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)] /
              32768.0f;
      }
      vorbis_analysis_wrote(&dsp, static_cast<int>(n));
      at += n;
    }
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
      vorbis_analysis(&block, nullptr);
      vorbis_bitrate_addblock(&block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
        ogg_stream_packetin(&stream, &packet);
        // Pages come out only when full or when the stream ends, so many packets yield none. The
        // page with the end mark stops the outer loop.
        while (ogg_stream_pageout(&stream, &page) != 0) {
          AppendPage(out, page);
          if (ogg_page_eos(&page) != 0)
            ended = true;
        }
      }
    }
  }
  // The encoder state refers to info, so info is cleared after the block and the state.
  ogg_stream_clear(&stream);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// Data that does not start with the Ogg magic is returned unchanged.
std::vector<std::uint8_t> ScrambledClip(std::vector<std::uint8_t> ogg) {
  if (HasMagicAt(ogg, 0, kOggMagic))
    Scramble(ogg, 0);
  return ogg;
}

std::vector<std::uint8_t> WaveFile(const std::vector<std::int16_t>& samples, int channels, int rate,
                                   int bits) {
  std::vector<std::uint8_t> data;
  for (const std::int16_t s : samples) {
    // WAV stores 8-bit samples unsigned around 128: -32768 becomes 0, 0 becomes 128 and 32767
    // becomes 255. 16-bit samples stay signed.
    if (bits == 8)
      data.push_back(static_cast<std::uint8_t>((s >> 8) + 128));
    else
      PutU16(data, static_cast<std::uint16_t>(s));
  }
  // Bytes per frame over all channels: 16-bit stereo gives 4, and the byte rate below is this
  // times the rate.
  const auto block = static_cast<std::uint32_t>(channels * bits / 8);
  std::vector<std::uint8_t> out;
  PutTag(out, "RIFF");
  // Counts what follows this field: the WAVE tag, the fmt header and its 16 bytes, the data
  // header, the samples and the pad byte. Three bytes of samples give 4 + 8 + 16 + 8 + 3 + 1 = 40.
  PutU32(out, static_cast<std::uint32_t>(4 + 8 + 16 + 8 + data.size() + (data.size() & 1)));
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  PutU32(out, 16);
  PutU16(out, 1);
  PutU16(out, static_cast<std::uint32_t>(channels));
  PutU32(out, static_cast<std::uint32_t>(rate));
  PutU32(out, static_cast<std::uint32_t>(rate) * block);
  PutU16(out, block);
  PutU16(out, static_cast<std::uint32_t>(bits));
  PutTag(out, "data");
  PutU32(out, static_cast<std::uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  // RIFF chunks are aligned to two bytes. The pad counts in the RIFF size but not in the data
  // chunk's own size.
  if ((data.size() & 1) != 0)
    out.push_back(0);
  return out;
}

std::vector<std::uint8_t> StreamEntry(std::int32_t loopStart, std::int32_t loopEnd,
                                      std::int32_t bufferLength, std::vector<std::uint8_t> ogg,
                                      bool scramble) {
  std::vector<std::uint8_t> out;
  PutU32(out, static_cast<std::uint32_t>(loopStart));
  PutU32(out, static_cast<std::uint32_t>(loopEnd));
  PutU32(out, static_cast<std::uint32_t>(bufferLength));
  out.insert(out.end(), ogg.begin(), ogg.end());
  // The Ogg data begins at offset 12, behind three four-byte fields, so both the check and the
  // scrambling start there.
  if (scramble && HasMagicAt(out, 12, kOggMagic))
    Scramble(out, 12);
  return out;
}

}  // namespace quill::kit
