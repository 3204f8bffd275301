// Message-text lines of compiled scripts: the clear form (two-byte characters and ruby groups)
// and the stored form, scrambled with the line's key byte and the text key term.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quill::kit {

// The clear bytes of a ruby group: 0xFF 0xFF, the count and the ruby characters, the count and
// the base characters (both Shift-JIS, two bytes per character, at most 255 characters each).
std::string RubyGroup(std::string_view rubySjis, std::string_view baseSjis);

// The stored text of a line (without the leading 'S'): drawn characters take the key byte on
// their first byte and key + term on their second; ruby markers, counts and ruby characters
// take the key byte alone.
std::string ScrambleMessageText(std::string_view clear, std::uint8_t key, std::uint8_t term);

// A whole message-text record of a script: u32 length, 'S', u32 key field, stored text. The key
// field is the line's length (its low byte is the key byte).
std::string MessageTextRecord(std::string_view clear, std::uint8_t term);

}  // namespace quill::kit
