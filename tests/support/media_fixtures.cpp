/*
 * Writes test movies and music through the kit, and gives decoded frames and window regions as
 * tightly packed rows of three bytes a pixel. Because both come out in the same layout, a test can
 * compare what the window shows with what the decoder yields.
 */
#include "support/media_fixtures.h"

#include <gtest/gtest.h>

#include "platform/common/media_decoder.h"

namespace quill::test {

void WriteMovieFile(const std::string& path, const kit::MovieSpec& spec) {
  std::string error;
  ASSERT_TRUE(kit::WriteMovie(path, spec, error)) << error;
}

void WriteMusicFile(const std::string& path, const kit::MusicSpec& spec) {
  std::string error;
  ASSERT_TRUE(kit::WriteMusic(path, spec, error)) << error;
}

std::vector<std::uint8_t> DecodedFrameAt(const std::string& path, platform::MediaTime t, int w,
                                         int h) {
  using platform::MediaDecoder;
  MediaDecoder d;
  EXPECT_TRUE(d.OpenFile(path));
  std::shared_ptr<MediaDecoder::HeldFrame> due;
  // Keeps the latest picture not after t and stops at the first later one: with pictures at 0, 40
  // and 80 and t = 50, the one at 40 is left in due. A picture exactly at t counts as due.
  for (;;) {
    const MediaDecoder::Output out = d.DecodeNext();
    if (out == MediaDecoder::Output::End)
      break;
    if (out != MediaDecoder::Output::Video)
      continue;
    if (d.VideoTime() > t)
      break;
    due = d.HoldVideoFrame();
  }
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3);
  // When no picture was due, the test fails here and the returned buffer is all zeros.
  EXPECT_TRUE(due && d.ScaleFrame(*due, w, h, pixels.data(), static_cast<std::size_t>(w) * 3));
  return pixels;
}

std::vector<std::uint8_t> SurfacePixels(const platform::WindowSurface& s, const platform::Rect& r) {
  std::vector<std::uint8_t> out;
  for (int y = r.top; y < r.bottom; ++y) {
    // Rows are found by the surface's stride but copied at three bytes a pixel, so any padding
    // stays out of the result.
    const std::uint8_t* row = s.Pixels() + static_cast<std::size_t>(y) * s.Stride() +
                              static_cast<std::size_t>(r.left) * 3;
    out.insert(out.end(), row, row + static_cast<std::size_t>(r.Width()) * 3);
  }
  return out;
}

}  // namespace quill::test
