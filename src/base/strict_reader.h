// A reader of a stored blob that is checked whole before anything is applied: once one field
// does not fit, every later read fails too, and the blob is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/le_bytes.h"
#include "base/saved_limits.h"

namespace quill {

class StrictReader {
 public:
  explicit StrictReader(std::span<const std::uint8_t> bytes) : bytes_(bytes), reader_(bytes) {}

  bool Int(std::int32_t& v) {
    if (failed_ || !reader_.ReadI32(v))
      failed_ = true;
    return !failed_;
  }
  // A place or a use count: one beyond the bounds of saved_limits.h fails as damage does.
  bool Place(std::int32_t& v) { return Within(v, SavedPlaceFits); }
  bool UseCount(std::int32_t& v) { return Within(v, SavedUseCountFits); }
  // A count of elements that each take at least elementBytes: one the rest cannot hold fails.
  bool Count(std::int32_t& n, std::size_t elementBytes) {
    if (!Int(n) || n < 0 || static_cast<std::size_t>(n) > reader_.Remaining() / elementBytes)
      failed_ = true;
    return !failed_;
  }
  // The next n bytes, as a view into the blob.
  bool Bytes(std::span<const std::uint8_t>& out, std::int64_t n) {
    if (failed_ || n < 0 || static_cast<std::uint64_t>(n) > reader_.Remaining()) {
      failed_ = true;
      return false;
    }
    out = bytes_.subspan(reader_.Position(), static_cast<std::size_t>(n));
    reader_.SetPosition(reader_.Position() + static_cast<std::size_t>(n));
    return true;
  }
  // A 32-bit length and that many bytes.
  bool Blob(std::span<const std::uint8_t>& out) {
    std::int32_t n = 0;
    return Int(n) && Bytes(out, n);
  }
  bool String(std::string& s) {
    std::span<const std::uint8_t> bytes;
    if (!Blob(bytes))
      return false;
    s.assign(bytes.begin(), bytes.end());
    return true;
  }
  std::size_t Remaining() const { return reader_.Remaining(); }
  bool Failed() const { return failed_; }

 private:
  bool Within(std::int32_t& v, bool (*fits)(std::int32_t)) {
    if (Int(v) && !fits(v))
      failed_ = true;
    return !failed_;
  }

  std::span<const std::uint8_t> bytes_;
  LeReader reader_;
  bool failed_ = false;
};

}  // namespace quill
