/*
 * Appends fields as bytes to one buffer and takes them back through a cursor that all the reads
 * share. BeginSave empties the buffer and zeroes the count and the cursor, so StoreBlob leaves its
 * blob to be read from the first byte. No read moves the cursor back.
 */
#include "base/c_data.h"

#include <cstring>

namespace quill {

void CData::BeginSave() {
  buffer_.Clear();
  bytesWritten_ = 0;
  readCursor_ = 0;
}

void CData::Append(const void* bytes, std::size_t n) {
  // Bytes the buffer refuses are not counted.
  if (buffer_.Append(bytes, n))
    bytesWritten_ += static_cast<std::int32_t>(n);
}

void CData::AppendInt32(std::int32_t v) {
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8),
                             static_cast<std::uint8_t>(v >> 16),
                             static_cast<std::uint8_t>(v >> 24)};
  Append(b, 4);
}

void CData::AppendString(const std::string& s) {
  AppendInt32(static_cast<std::int32_t>(s.size()));
  Append(s.data(), s.size());
}

bool CData::ReadInto(void* field, std::size_t n) {
  const std::int64_t at = readCursor_;
  readCursor_ += static_cast<std::int64_t>(n);
  // Only the start is checked here; ReadAt decides whether all n bytes fit.
  if (at < 0 || at > buffer_.size())
    return false;
  return buffer_.ReadAt(field, static_cast<std::size_t>(at), n);
}

bool CData::ReadInt32(std::int32_t& v) {
  std::uint8_t b[4];
  if (!ReadInto(b, 4))
    return false;
  v = static_cast<std::int32_t>(std::uint32_t{b[0]} | (std::uint32_t{b[1]} << 8) |
                                (std::uint32_t{b[2]} << 16) | (std::uint32_t{b[3]} << 24));
  return true;
}

bool CData::ReadString(std::string& s) {
  std::int32_t length = 0;
  if (!ReadInt32(length))
    return false;
  if (length < 0)
    return false;
  const auto n = static_cast<std::size_t>(length);
  const std::int64_t at = readCursor_;
  readCursor_ += length;
  // Testing at first keeps the subtraction from going negative: with 10 bytes and at 4, a length
  // of 7 exceeds the 6 left and fails.
  if (at > buffer_.size() || n > static_cast<std::size_t>(buffer_.size() - at))
    return false;
  s.assign(reinterpret_cast<const char*>(buffer_.data()) + at, n);
  return true;
}

void CData::LoadBlob(const std::uint8_t* bytes, std::size_t n) {
  StoreBlob(bytes, n);
  Load();
}

void CData::StoreBlob(const std::uint8_t* bytes, std::size_t n) {
  BeginSave();
  Append(bytes, n);
}

}  // namespace quill
