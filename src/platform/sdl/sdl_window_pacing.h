// How often the main window draws: frames held to an interval, and a few more after an input.
#pragma once

#include <chrono>

namespace quill::platform {

// Frames are not drawn more often than this while the game presents on every pass: the loop is
// not throttled, the display need not follow it. Changes are kept and shown by the next frame.
inline constexpr auto kMinFrameInterval = std::chrono::milliseconds(8);

// ImGui settles hover and open menus over a couple of frames after an input.
inline constexpr int kFramesAfterInput = 3;

}  // namespace quill::platform
