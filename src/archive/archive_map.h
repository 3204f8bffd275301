// One archive directory entry, and the 27-byte index records entries are read from.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quill {

inline constexpr std::size_t kIndexRecordSize = 27;

class ArchiveMap {
 public:
  // Copies every field of other.
  void Assign(const ArchiveMap& other) { *this = other; }

  // The type letter, or 0 for none.
  char Letter() const { return name.empty() ? '\0' : name[0]; }
  char TargetLetter() const { return target.empty() ? '\0' : target[0]; }

  std::string name;  // the type letter as a one-character string
  std::uint32_t offset = 0;
  std::uint32_t storedSize = 0;
  std::uint32_t unpackedSize = 0;
  std::uint32_t number = 0;
  std::string target;  // patch entries: the letter of the entry they replace
  std::int32_t targetNumber = -1;
  std::uint8_t dataFileFlag = 0;
};

// The entries of one type letter in index order; an entry's position is its list index.
struct ArchiveEntryList {
  std::vector<ArchiveMap> entries;
};

// Reads the whole records of an unpacked index, in file order. A trailing fragment shorter
// than a record is not an entry and is ignored.
std::vector<ArchiveMap> ReadIndexRecords(std::span<const std::uint8_t> index);

}  // namespace quill
