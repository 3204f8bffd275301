// Small movies and music files written with the kit's media writer, for the media tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/media_writer.h"
#include "platform/common/window_surface.h"
#include "platform/media.h"

namespace quill::test {

// Fail the test when the kit cannot write the file.
void WriteMovieFile(const std::string& path, const kit::MovieSpec& spec = {});
void WriteMusicFile(const std::string& path, const kit::MusicSpec& spec = {});

// The picture of the movie at path due at time t, decoded on its own and scaled to w×h
// (top-down blue-green-red rows).
std::vector<std::uint8_t> DecodedFrameAt(const std::string& path, platform::MediaTime t, int w,
                                         int h);
// The pixels of a rectangle of the window, in the same form.
std::vector<std::uint8_t> SurfacePixels(const platform::WindowSurface& s, const platform::Rect& r);

}  // namespace quill::test
