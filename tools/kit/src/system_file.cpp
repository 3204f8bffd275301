/*
 * Reads a line-based UTF-8 description of a system file and writes the binary file from it.
 * ParseSystemSource fills a SystemFileSource, converting text to Shift-JIS and building the two
 * map sections; WriteSystemFile then encodes it. Caption, key list, line-breaking sets and save
 * list become records of one body that is packed as a whole, and the two sections follow it, each
 * behind its size. Failures come back as false with a message in error.
 */
#include "kit/system_file.h"

#include <algorithm>
#include <sstream>

#include "kit/converters.h"
#include "kit/definition_records.h"
#include "kit/record_writer.h"
#include "kit/size_header.h"
#include "kit/sjis.h"

namespace quill::kit {
namespace {

// Value bytes in the key list run from 1 to 200, so neither this mark nor the reset byte can be
// mistaken for one.
constexpr std::uint8_t kTokenEnd = 201;
constexpr std::uint8_t kValueReset = 250;
constexpr std::uint8_t kLeadByte = '#';
// The largest value a two-byte number of the save list holds.
constexpr std::uint32_t kMaxSaveListNumber = 0xFE * 254 + 253;

bool AppendRecord(std::vector<std::uint8_t>& body, std::string_view record, const char* what,
                  std::string& error) {
  // The engine takes each record up to its first zero byte.
  if (record.find('\0') != std::string_view::npos) {
    error = std::string(what) + " holds a zero byte";
    return false;
  }
  AppendLineRecord(body,
                   std::span(reinterpret_cast<const std::uint8_t*>(record.data()), record.size()));
  return true;
}

}  // namespace

// Each key is followed by its value bytes and an end mark. A value of -1 writes no value bytes,
// while 0 needs its own reset byte to differ from that. For example, 450 becomes 200, 200, 50 and
// then 201. On failure the output holds a partial list.
bool EncodeKeyList(const std::vector<std::pair<std::string, std::int32_t>>& keys, std::string& out,
                   std::string& error) {
  out.assign(1, static_cast<char>(kLeadByte));
  for (const auto& [key, value] : keys) {
    if (value < -1) {
      error = "key " + key + ": a value below -1 cannot be written";
      return false;
    }
    out += key;
    if (value == 0) {
      out += static_cast<char>(kValueReset);
    } else if (value > 0) {
      // Value bytes add up; none of them may be 0, which would end the record.
      out.append(static_cast<std::size_t>(value / 200), static_cast<char>(200));
      if (value % 200 != 0)
        out += static_cast<char>(value % 200);
    }
    out += static_cast<char>(kTokenEnd);
  }
  return true;
}

// Each number becomes two base-254 digits, high one first, with 0xFF standing for a zero digit so
// that no zero byte cuts the record short. 300 gives 1 and 46, 254 gives 1 and 0xFF, and 0 gives
// 0xFF twice. Numbers above the maximum are clamped to it.
std::string EncodeSaveList(std::string_view label, const std::array<std::uint32_t, 16>& numbers) {
  std::string out(label);
  out += static_cast<char>(kTokenEnd);
  for (const std::uint32_t v : numbers) {
    const std::uint32_t high = std::min(v, kMaxSaveListNumber) / 254;
    const std::uint32_t low = std::min(v, kMaxSaveListNumber) % 254;
    out += static_cast<char>(high == 0 ? 0xFF : high);
    out += static_cast<char>(low == 0 ? 0xFF : low);
  }
  return out;
}

bool WriteSystemFile(const SystemFileSource& source, std::vector<std::uint8_t>& out,
                     std::string& error) {
  std::string keyList;
  if (!EncodeKeyList(source.keys, keyList, error))
    return false;
  std::vector<std::uint8_t> body;
  // The order of the records is part of the format, since nothing here labels them. The output is
  // still untouched if one of them is refused.
  if (!AppendRecord(body, source.caption, "the caption", error) ||
      !AppendRecord(body, keyList, "the key list", error))
    return false;
  for (const std::string& record : source.lineBreaking) {
    if (!AppendRecord(body, record, "a line-breaking set", error))
      return false;
  }
  if (!AppendRecord(body, EncodeSaveList(source.emptySlotLabel, source.saveListNumbers),
                    "the save list", error))
    return false;
  out.clear();
  // The section sizes are checked before anything is written, because the digit codes for them are
  // appended later without a check of their own.
  if (source.sectionA.size() > kMaxDigitCode || source.sectionB.size() > kMaxDigitCode ||
      !WritePackedFile(body, out)) {
    error = "the system file is too large for its size codes";
    return false;
  }
  AppendDigitCode(out, static_cast<std::uint32_t>(source.sectionA.size()));
  out.insert(out.end(), source.sectionA.begin(), source.sectionA.end());
  AppendDigitCode(out, static_cast<std::uint32_t>(source.sectionB.size()));
  out.insert(out.end(), source.sectionB.begin(), source.sectionB.end());
  return true;
}

// Fills the source without resetting it: items that do not appear keep the caller's values, a
// repeated caption replaces the earlier one, and repeated keys add up in file order.
bool ParseSystemSource(std::string_view text, const std::filesystem::path& baseDir,
                       SystemFileSource& out, std::string& error) {
  std::istringstream lines{std::string(text)};
  std::string line;
  int lineNumber = 0;
  const auto fail = [&](const std::string& why) {
    error = "line " + std::to_string(lineNumber) + ": " + why;
    return false;
  };
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    // A # starts a comment only as the first visible character; later in a line it belongs to the
    // text, such as a caption.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#')
      continue;
    const std::size_t wordEnd = line.find_first_of(" \t", start);
    const std::string word = line.substr(start, wordEnd - start);
    const std::size_t restAt =
        wordEnd == std::string::npos ? line.size() : line.find_first_not_of(" \t", wordEnd);
    const std::string rest = restAt == std::string::npos ? std::string() : line.substr(restAt);
    std::string sjis;
    // Done for every item, so even the path of a section must be text that Shift-JIS can hold.
    if (!Utf8ToSjis(rest, sjis))
      return fail("the text is not UTF-8 that Shift-JIS can hold");
    std::istringstream fields(rest);
    if (word == "caption") {
      out.caption = sjis;
    } else if (word == "key") {
      std::string key;
      std::string value;
      fields >> key >> value;
      if (key.empty() || key.back() != ':' || value.empty())
        return fail("expected: key NAME: VALUE");
      // The word none is stored as -1, which EncodeKeyList writes as a key without value bytes.
      if (value == "none") {
        out.keys.emplace_back(key, -1);
      } else {
        try {
          out.keys.emplace_back(key, std::stoi(value));
        } catch (const std::exception&) {
          // Numbers too large for an int also end here, because stoi throws for them. A value such
          // as -5 passes and is refused later by EncodeKeyList.
          return fail("the value of " + key + " is not a number");
        }
      }
    } else if (word == "line-breaking") {
      // The prefix picks a fixed slot, so the sets are written in the order AH, AL, WC whatever
      // their order in the source. It stays in the record; only the blanks after it are dropped.
      const std::string prefix = sjis.substr(0, 3);
      const auto slot = prefix == "AH:" ? 0 : prefix == "AL:" ? 1 : prefix == "WC:" ? 2 : -1;
      if (slot < 0)
        return fail("expected: line-breaking AH:|AL:|WC: CHARACTERS");
      const std::size_t chars = sjis.find_first_not_of(" \t", 3);
      out.lineBreaking[static_cast<std::size_t>(slot)] =
          prefix + (chars == std::string::npos ? std::string() : sjis.substr(chars));
    } else if (word == "empty-slot") {
      out.emptySlotLabel = sjis;
    } else if (word == "save-list") {
      for (std::uint32_t& n : out.saveListNumbers) {
        // Reading into a wider signed type lets negative and oversized numbers be refused instead
        // of wrapping around.
        long long v = -1;
        if (!(fields >> v) || v < 0 || v > kMaxSaveListNumber)
          return fail("expected: save-list and sixteen numbers of 0-" +
                      std::to_string(kMaxSaveListNumber));
        n = static_cast<std::uint32_t>(v);
      }
    } else if (word == "section-a" || word == "section-b") {
      // A button bar is a clickable map: its section is written from the map's text form.
      std::string text;
      // A read error is passed on as ReadSourceFile reports it, without the line number that map
      // errors get.
      if (!ReadSourceFile(ConvertInput{baseDir, rest, 0}, text, error))
        return false;
      std::vector<std::uint8_t> bytes;
      std::string mapError;
      if (!WriteClickableMap(text, bytes, mapError))
        return fail(rest + ": " + mapError);
      (word == "section-a" ? out.sectionA : out.sectionB) = std::move(bytes);
    } else {
      return fail("unknown item " + word);
    }
  }
  return true;
}

}  // namespace quill::kit
