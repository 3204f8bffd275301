// Writer of the system file: its six records, the key list and the two raw sections; and the
// reader of its readable source form.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quill::kit {

struct SystemFileSource {
  std::string caption;  // Shift-JIS bytes
  // Keys in the order written, with their values; -1 is written as a key without value bytes.
  std::vector<std::pair<std::string, std::int32_t>> keys;
  // Records 2-4: the line-breaking texts, each with its own prefix ("AH:", "AL:", "WC:").
  std::array<std::string, 3> lineBreaking = {"AH:", "AL:", "WC:"};
  // Record 5: the empty-slot label and the slot list's sixteen numbers.
  std::string emptySlotLabel;
  std::array<std::uint32_t, 16> saveListNumbers{};
  std::vector<std::uint8_t> sectionA;
  std::vector<std::uint8_t> sectionB;
};

// The key list record: a lead byte, then each key, its value bytes and the end byte 201. False
// with error set for a value that cannot be written (below -1).
bool EncodeKeyList(const std::vector<std::pair<std::string, std::int32_t>>& keys, std::string& out,
                   std::string& error);
// Record 5: the label, the byte 201, then sixteen two-byte numbers that hold no zero byte.
std::string EncodeSaveList(std::string_view label, const std::array<std::uint32_t, 16>& numbers);

// The whole file; false with error set when a record holds a zero byte or a part is too large.
bool WriteSystemFile(const SystemFileSource& source, std::vector<std::uint8_t>& out,
                     std::string& error);

// Reads the readable form (UTF-8 text, one item a line; see tools/kit/README.md). Files named
// in it are taken relative to baseDir.
bool ParseSystemSource(std::string_view text, const std::filesystem::path& baseDir,
                       SystemFileSource& out, std::string& error);

}  // namespace quill::kit
