// Base of every object whose state goes into a save image: it owns a byte buffer, writes its
// fields into it (Save) and reads them back in the same order (Load). Reads never run past the
// end: a field whose bytes are missing keeps its value, and the cursor moves on regardless, so
// every later read of the same load fails too.
#pragma once

#include <cstdint>
#include <string>

#include "base/byte_buffer.h"

namespace quill {

class CData {
 public:
  CData() = default;
  CData(const CData&) = default;
  CData& operator=(const CData&) = default;
  virtual ~CData() = default;

  virtual void Save() = 0;
  virtual void Load() = 0;

  const ByteBuffer& Buffer() const { return buffer_; }
  std::int32_t BytesWritten() const { return bytesWritten_; }
  std::int64_t ReadCursor() const { return readCursor_; }

  // Hands the object a stored blob and loads it.
  void LoadBlob(const std::uint8_t* bytes, std::size_t n);
  // Hands the object a stored blob without loading it yet.
  void StoreBlob(const std::uint8_t* bytes, std::size_t n);

 protected:
  void BeginSave();
  void Append(const void* bytes, std::size_t n);
  void AppendInt32(std::int32_t v);
  // A 32-bit length followed by the bytes, no terminator.
  void AppendString(const std::string& s);

  // Copies n bytes into field when they lie within the buffer; the cursor moves by n always.
  bool ReadInto(void* field, std::size_t n);
  bool ReadInt32(std::int32_t& v);
  // A length-prefixed string; a length beyond the data leaves s unchanged.
  bool ReadString(std::string& s);

 private:
  ByteBuffer buffer_{ByteBuffer::kStepCData};
  std::int32_t bytesWritten_ = 0;
  // Wider than the stored 32 bits so that lengths from damaged data cannot wrap it.
  std::int64_t readCursor_ = 0;
};

}  // namespace quill
