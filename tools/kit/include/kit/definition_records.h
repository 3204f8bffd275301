// Writers of the definition entries (the mirrors of the engine's definition readers) from their
// readable source forms. Each source is one item a line: a keyword and its integers, '#' to the
// end of a line a comment. See README.md for each form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quill::kit {

// 'p': an animation clip (reserved, cover, sequence, frame, events).
bool WriteClip(std::string_view text, std::vector<std::uint8_t>& out, std::string& error);
// 'c': a picture sequence (frame PICTURE DURATION), values stored in base 254.
bool WritePictureSequence(std::string_view text, std::vector<std::uint8_t>& out,
                          std::string& error);
// 'f': an animation set (pictures, clips, placement).
bool WriteAnimationSet(std::string_view text, std::vector<std::uint8_t>& out, std::string& error);
// 'm': an action sequence (duration, frame, item, end).
bool WriteActionSequence(std::string_view text, std::vector<std::uint8_t>& out, std::string& error);
// 'd': a part set (picture, base, record, group1, group2, rect, group3).
bool WritePartSet(std::string_view text, std::vector<std::uint8_t>& out, std::string& error);
// 'e': a clickable map (base, overlay, button with its pairs and values, static, cancel, ...).
bool WriteClickableMap(std::string_view text, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace quill::kit
