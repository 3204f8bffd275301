// The reader of the definition entries ('p', 'c', 'f', 'm', 'd', 'e'): little-endian 32-bit
// fields taken only when they lie wholly inside the entry, and counts held to what the bytes
// that remain can hold, so that no entry, however damaged, makes a reader run or allocate past
// its data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/le_bytes.h"

namespace quill {

class DefinitionReader {
 public:
  explicit DefinitionReader(std::span<const std::uint8_t> bytes) : reader_(bytes) {}

  // The next field into value; a field that does not fit leaves value as it was.
  bool Field(std::int32_t& value) {
    if (!reader_.ReadI32(value))
      return false;
    scratch_ = value;
    return true;
  }
  // The next field through the reader's one scratch value: a field that does not fit repeats
  // the last value read.
  std::int32_t Scratch() {
    Field(scratch_);
    return scratch_;
  }
  // A count of records of at least recordBytes each, never more than the rest of the entry
  // holds; a negative count or one that does not fit is 0.
  // With partialLast, one record cut short by the end of the entry counts too (its missing
  // fields then follow the record's own rules).
  std::int32_t Count(std::size_t recordBytes, bool partialLast = false) {
    std::int32_t n = 0;
    if (!Field(n) || n < 0)
      return 0;
    const std::size_t rest = reader_.Remaining();
    const std::size_t room = (partialLast ? rest + recordBytes - 1 : rest) / recordBytes;
    return static_cast<std::size_t>(n) > room ? static_cast<std::int32_t>(room) : n;
  }
  std::size_t Remaining() const { return reader_.Remaining(); }

 private:
  LeReader reader_;
  std::int32_t scratch_ = 0;
};

}  // namespace quill
