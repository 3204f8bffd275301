// The record stream of compiled scripts and of the system file: records of a u32 length and a
// payload, one line each. A payload that begins with 'S' is message text: its four key bytes
// are dropped and the low one becomes the line's key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>

namespace quill {

// No line holds more than this; a longer record is cut to it.
inline constexpr std::size_t kMaxLineLength = 1024;

// Calls line(text, key) for every record with a non-empty line, in order. A record whose
// length runs past the end of the stream ends it.
void ForEachRecord(std::span<const std::uint8_t> stream,
                   const std::function<void(std::span<const std::uint8_t>, std::uint8_t)>& line);

}  // namespace quill
