#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/common/ffmpeg_media.h"
#include "platform/common/media_decoder.h"
#include "platform/headless/headless_platform.h"
#include "support/media_fixtures.h"
#include "support/temp_dir.h"

namespace quill::platform {
namespace {

constexpr MediaTime kMs = 10'000;  // 100 ns units per millisecond

// One graph on the headless clock and a window surface of its own.
struct MediaBench {
  MediaBench() { surface.Resize(64, 48); }
  std::unique_ptr<MediaGraph> Open(const std::string& path, int expected = 0) {
    auto graph = service.CreateGraph();
    EXPECT_EQ(graph->RenderFile(path), expected) << path;
    return graph;
  }
  MediaTime Current(MediaGraph& g) {
    MediaTime current = -1, stop = -1;
    EXPECT_TRUE(g.GetPositions(&current, &stop));
    return current;
  }
  MediaTime Stop(MediaGraph& g) {
    MediaTime current = -1, stop = -1;
    EXPECT_TRUE(g.GetPositions(&current, &stop));
    return stop;
  }

  test::TempDir dir;
  HeadlessClock clock;
  HeadlessMediaClock mediaClock{clock};
  WindowSurface surface;
  HeadlessSound sound;
  FfmpegMediaService service{mediaClock, surface, sound};
};

TEST(MediaGraph, PositionsMoveWithTheClockOnlyWhileRunningAndHoldAtTheEnd) {
  struct Case {
    const char* name;
    kit::MusicSpec::Format format;
  };
  for (const Case c : {Case{"tone.ogg", kit::MusicSpec::Format::OggVorbis},
                       Case{"tone.wav", kit::MusicSpec::Format::Wave}}) {
    SCOPED_TRACE(c.name);
    MediaBench b;
    const std::string path = b.dir.Str() + "/" + c.name;
    kit::MusicSpec spec;
    spec.format = c.format;
    spec.milliseconds = 600;
    test::WriteMusicFile(path, spec);
    auto g = b.Open(path);
    EXPECT_EQ(b.Current(*g), 0);
    EXPECT_EQ(b.Stop(*g), 600 * kMs);
    MediaTime earliest = -1, latest = -1;
    ASSERT_TRUE(g->GetAvailable(&earliest, &latest));
    EXPECT_EQ(earliest, 0);
    EXPECT_EQ(latest, 600 * kMs);

    b.clock.Advance(100);  // not running yet
    EXPECT_EQ(b.Current(*g), 0);
    g->Run();
    b.clock.Advance(250);
    EXPECT_EQ(b.Current(*g), 250 * kMs);
    g->Stop();
    b.clock.Advance(1000);
    EXPECT_EQ(b.Current(*g), 250 * kMs);
    g->Run();
    b.clock.AdvanceMicros(349'999);
    EXPECT_EQ(b.Current(*g), 599 * kMs + 9'990);
    b.clock.Advance(5);
    EXPECT_EQ(b.Current(*g), b.Stop(*g));
    b.clock.Advance(5000);
    EXPECT_EQ(b.Current(*g), 600 * kMs);

    // A rewind to 0 plays the file again from its start.
    ASSERT_TRUE(g->SetPositions(0, latest, false));
    b.clock.Advance(10);
    EXPECT_EQ(b.Current(*g), 10 * kMs);
  }
}

TEST(MediaGraph, AMovieEndsWhereItsStreamsEndWhateverItsStopPositionSays) {
  MediaBench b;
  const std::string path = b.dir.Str() + "/movie.mpg";
  test::WriteMovieFile(path, {.width = 64, .height = 48, .fps = 25, .frames = 10, .toneHz = 440});
  auto g = b.Open(path);
  // A stop position far past the file: the end still comes where the streams end.
  ASSERT_TRUE(g->SetPositions(0, 3600 * kMediaUnitsPerSecond, false));
  g->Run();
  b.clock.Advance(200);
  EXPECT_EQ(b.Current(*g), 200 * kMs);
  b.clock.Advance(2000);
  const MediaTime end = b.Current(*g);
  EXPECT_EQ(end, b.Stop(*g));
  // Ten frames of 40 ms; the sound may run up to one of its blocks longer.
  EXPECT_GE(end, 400 * kMs);
  EXPECT_LE(end, 440 * kMs);
  MediaTime earliest = -1, latest = -1;
  ASSERT_TRUE(g->GetAvailable(&earliest, &latest));
  EXPECT_EQ(latest, end);

  // Without sound: ten frames of 40 ms are 400 ms from the start, while the program stream's
  // own estimate of its length is a tenth of that.
  const std::string silent = b.dir.Str() + "/silent.mpg";
  test::WriteMovieFile(silent, {.width = 64, .height = 48, .fps = 25, .frames = 10, .toneHz = 0});
  auto s = b.Open(silent);
  EXPECT_EQ(b.Stop(*s), 400 * kMs);
  s->Run();
  b.clock.Advance(399);
  EXPECT_EQ(b.Current(*s), 399 * kMs);
  b.clock.Advance(1);
  EXPECT_EQ(b.Current(*s), b.Stop(*s));
}

// The sample bytes of a WAVE file's "data" chunk, read straight from the file.
std::vector<std::uint8_t> WaveData(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::size_t at = file.find("data");
  EXPECT_NE(at, std::string::npos);
  std::uint32_t size = 0;
  std::memcpy(&size, file.data() + at + 4, 4);
  return {file.begin() + static_cast<std::ptrdiff_t>(at + 8),
          file.begin() + static_cast<std::ptrdiff_t>(at + 8 + size)};
}

TEST(MediaGraph, SoundIsWrittenAheadIntoALoopingBufferAtItsPositionWithItsVolume) {
  MediaBench b;
  const std::string path = b.dir.Str() + "/tone.wav";
  // 44100 Hz stereo 16-bit: the mixer's own form, so the ring holds the file's bytes as they are.
  test::WriteMusicFile(path, {.format = kit::MusicSpec::Format::Wave, .milliseconds = 1500});
  const std::vector<std::uint8_t> wave = WaveData(path);
  auto g = b.Open(path);
  ASSERT_TRUE(g->SetVolume(-1200));
  std::vector<SoftwareMixer::BufferState> buffers = b.sound.mixer.Buffers();
  ASSERT_EQ(buffers.size(), 1u);
  EXPECT_EQ(buffers[0].kind, SoundBufferKind::Streaming);
  EXPECT_EQ(buffers[0].format, (PcmFormat{2, 44100, 16}));
  EXPECT_EQ(buffers[0].volume, -1200);
  EXPECT_EQ(buffers[0].status, 0u);

  g->Run();
  b.Current(*g);
  buffers = b.sound.mixer.Buffers();
  EXPECT_EQ(buffers[0].status, SoundBuffer::kStatusPlaying | SoundBuffer::kStatusLooping);
  // A quarter of a second ahead of the position is there, and silence after it.
  constexpr std::size_t kLead = 44100 / 4 * 4;
  ASSERT_GE(buffers[0].bytes.size(), 2 * kLead);
  EXPECT_TRUE(std::equal(wave.begin(), wave.begin() + kLead, buffers[0].bytes.begin()));
  const std::vector<std::uint8_t> zeros(1000, 0);
  EXPECT_TRUE(std::equal(zeros.begin(), zeros.end(), buffers[0].bytes.begin() + 2 * kLead));

  // 100 ms on: the ring has the file up to 350 ms.
  b.clock.Advance(100);
  b.Current(*g);
  buffers = b.sound.mixer.Buffers();
  const std::size_t upTo = 44100 * 35 / 100 * 4;
  EXPECT_TRUE(std::equal(wave.begin(), wave.begin() + upTo, buffers[0].bytes.begin()));

  // Stopped with the graph; at the end the buffer stops too.
  g->Stop();
  EXPECT_EQ(b.sound.mixer.Buffers()[0].status, 0u);
  g->Run();
  b.clock.Advance(3000);
  EXPECT_EQ(b.Current(*g), b.Stop(*g));
  EXPECT_EQ(b.sound.mixer.Buffers()[0].status, 0u);
  g.reset();
  EXPECT_TRUE(b.sound.mixer.Buffers().empty());

  // No sound device: the file plays by the clock all the same.
  b.sound.deviceAvailable = false;
  auto quiet = b.Open(path);
  quiet->Run();
  b.clock.Advance(200);
  EXPECT_EQ(b.Current(*quiet), 200 * kMs);
}

TEST(MediaGraph, MissingUndecodableAndTruncatedFiles) {
  MediaBench b;
  const std::string movie = b.dir.Str() + "/movie.mpg";
  test::WriteMovieFile(movie, {.width = 64, .height = 48, .fps = 25, .frames = 25, .toneHz = 440});
  {
    std::ofstream junk(b.dir.Str() + "/junk.mpg", std::ios::binary);
    junk << std::string(4000, 'x');
  }
  std::vector<char> bytes(std::filesystem::file_size(movie));
  std::ifstream(movie, std::ios::binary)
      .read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::ofstream(b.dir.Str() + "/half.mpg", std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));

  b.Open(b.dir.Str() + "/none.mpg", MediaGraph::kFileNotFound);
  auto junk = b.Open(b.dir.Str() + "/junk.mpg", MediaGraph::kCannotPlay);
  MediaTime current = 0, stop = 0;
  EXPECT_FALSE(junk->GetPositions(&current, &stop));

  // Half a movie plays what it holds and ends.
  auto half = b.Open(b.dir.Str() + "/half.mpg");
  half->SetVideoWindow({0, 0, 64, 48});
  half->Run();
  b.clock.Advance(3000);
  EXPECT_EQ(b.Current(*half), b.Stop(*half));
}

TEST(MediaDecoder, SoundOfAnImpossibleRateOrChannelCountIsNotOpened) {
  // A WAVE header written by hand: PCM, 16 bits, then the rate and channels of each case.
  const auto wave = [](std::uint32_t rate, std::uint16_t channels) {
    std::vector<std::uint8_t> b;
    const auto put32 = [&b](std::uint32_t v) {
      for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    const auto put16 = [&b](std::uint16_t v) {
      b.push_back(static_cast<std::uint8_t>(v));
      b.push_back(static_cast<std::uint8_t>(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    put32(36 + 400);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    put32(16);
    put16(1);
    put16(channels);
    put32(rate);
    put32(rate * 2u * channels);
    put16(static_cast<std::uint16_t>(2 * channels));
    put16(16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    put32(400);
    b.resize(b.size() + 400, 0);
    return b;
  };
  struct Case {
    std::uint32_t rate;
    std::uint16_t channels;
    bool opens;
  };
  for (const Case& c : {Case{22050, 2, true}, Case{1342185280, 1, false}, Case{44100, 40, false}}) {
    const std::vector<std::uint8_t> bytes = wave(c.rate, c.channels);
    platform::MediaDecoder decoder;
    EXPECT_EQ(decoder.OpenMemory(std::span(bytes.data(), bytes.size())), c.opens) << c.rate;
  }
}

TEST(MediaGraph, NamesAreFoundIgnoringCase) {
  MediaBench b;
  std::filesystem::create_directory(b.dir.Path() / "Movies");
  test::WriteMovieFile(b.dir.Str() + "/Movies/Opening.MPG",
                       {.width = 32, .height = 32, .fps = 25, .frames = 2, .toneHz = 0});
  b.Open(b.dir.Str() + "/movies/opening.mpg");
  b.Open(b.dir.Str() + "/movies/closing.mpg", MediaGraph::kFileNotFound);
}

TEST(MediaDecoder, OpensTheFileItIsGivenAndNoOtherFileOrStreamItNames) {
  // Playlists in the game folder naming a sound outside it, by path, by file URL and by a URL
  // of the network (which must not even be tried); and a file whose name looks like a URL.
  test::TempDir dir;
  std::filesystem::create_directory(dir.Path() / "game");
  const std::string outside = dir.Str() + "/tone.ogg";
  test::WriteMusicFile(outside, {.format = kit::MusicSpec::Format::OggVorbis, .milliseconds = 200});
  for (const std::string& segment :
       {outside, "file:" + outside, std::string("http://127.0.0.1:9/tone.ogg")}) {
    SCOPED_TRACE(segment);
    const std::string list = dir.Str() + "/game/list.m3u8";
    std::ofstream(list) << "#EXTM3U\n#EXT-X-TARGETDURATION:1\n#EXTINF:0.2,\n"
                        << segment << "\n#EXT-X-ENDLIST\n";
    MediaDecoder decoder;
    EXPECT_FALSE(decoder.OpenFile(list));
    std::vector<char> bytes(std::filesystem::file_size(list));
    std::ifstream(list).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    MediaDecoder memory;
    EXPECT_FALSE(memory.OpenMemory(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())));
  }
  const std::string named = dir.Str() + "/game/http:tone.ogg";
  std::filesystem::copy_file(outside, named);
  MediaDecoder decoder;
  EXPECT_TRUE(decoder.OpenFile(named));
  EXPECT_TRUE(decoder.HasAudio());
}

TEST(MediaGraph, VolumeTakesTheDeviceRangeOnly) {
  MediaBench b;
  const std::string path = b.dir.Str() + "/tone.wav";
  test::WriteMusicFile(path, {.format = kit::MusicSpec::Format::Wave, .milliseconds = 50});
  auto g = b.Open(path);
  EXPECT_TRUE(g->SetVolume(-2000));
  EXPECT_FALSE(g->SetVolume(-10001));
  EXPECT_FALSE(g->SetVolume(1));
  EXPECT_EQ(g->Volume(), -2000);
  EXPECT_TRUE(g->SetVolume(-10000));
  EXPECT_EQ(g->Volume(), -10000);
}

TEST(MediaGraph, TheFrameDueIsDrawnScaledOverTheWindowAndWhatWasUnderComesBack) {
  MediaBench b;
  const std::string path = b.dir.Str() + "/movie.mpg";
  test::WriteMovieFile(path, {.width = 64, .height = 48, .fps = 25, .frames = 10, .toneHz = 0});
  // What the engine presented: a pattern over the whole window.
  std::vector<std::uint8_t> under(64 * 48 * 3);
  for (std::size_t i = 0; i < under.size(); ++i)
    under[i] = static_cast<std::uint8_t>(i * 7);
  b.surface.BitBlt(0, 0, 64, 48, SurfaceView{under.data(), 64, 48}, 0, 0);
  const std::vector<std::uint8_t> before = test::SurfacePixels(b.surface, {0, 0, 64, 48});

  const Rect area{8, 4, 8 + 40, 4 + 30};
  auto g = b.Open(path);
  g->SetVideoWindow(area);
  g->Run();
  for (int ms : {0, 39, 40, 130, 399}) {
    SCOPED_TRACE(ms);
    ASSERT_TRUE(g->SetPositions(0, 0, true));
    b.clock.Advance(static_cast<std::uint32_t>(ms));
    b.Current(*g);
    EXPECT_EQ(test::SurfacePixels(b.surface, area), test::DecodedFrameAt(path, ms * kMs, 40, 30));
  }
  // The engine's own copies under the movie do not show over it.
  const std::vector<std::uint8_t> shown = test::SurfacePixels(b.surface, area);
  std::vector<std::uint8_t> black(64 * 48 * 3, 0);
  b.surface.BitBlt(0, 0, 64, 48, SurfaceView{black.data(), 64, 48}, 0, 0);
  EXPECT_EQ(test::SurfacePixels(b.surface, area), shown);
  EXPECT_EQ(b.surface.PixelAt(0, 0), 0u);
  b.surface.BitBlt(0, 0, 64, 48, SurfaceView{under.data(), 64, 48}, 0, 0);

  g.reset();
  EXPECT_EQ(test::SurfacePixels(b.surface, {0, 0, 64, 48}), before);
}

}  // namespace
}  // namespace quill::platform
