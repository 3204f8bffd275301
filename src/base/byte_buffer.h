// A growable block of bytes (data, capacity, size) that grows in a fixed step chosen by its holder.
// Reads are bounded by the size and report failure instead of reading past the end.
//
// The capacity is what the holders see (some use it as the extent of their contents), so it
// keeps growing in whole steps; the memory behind it is reserved geometrically, so that a long
// run of appends copies each byte a bounded number of times instead of once per step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <memory>

namespace quill {

class ByteBuffer {
 public:
  // The growth steps in use.
  static constexpr std::int32_t kStepCData = 1024;
  static constexpr std::int32_t kStepGlobalSave = 256;
  static constexpr std::int32_t kStepButton = 128;
  static constexpr std::int32_t kStepSprite = 64;
  static constexpr std::int32_t kStepSaveImage = 60000;

  explicit ByteBuffer(std::int32_t step) : step_(step > 0 ? step : 1) {}
  ByteBuffer(const ByteBuffer& other);
  ByteBuffer& operator=(const ByteBuffer& other);
  // A buffer moved from is empty (no block, capacity 0) and keeps its step.
  ByteBuffer(ByteBuffer&& other) noexcept;
  ByteBuffer& operator=(ByteBuffer&& other) noexcept;

  std::uint8_t* data() { return data_.get(); }
  const std::uint8_t* data() const { return data_.get(); }
  std::int32_t capacity() const { return capacity_; }
  std::int32_t size() const { return size_; }
  std::int32_t step() const { return step_; }

  // Grows the capacity one step at a time until size + n fits. False when it cannot grow that
  // far (the request exceeds the 32-bit size); nothing changes then.
  bool EnsureRoom(std::size_t n);
  // The block becomes exactly n bytes; contents up to min(old, n) stay; size is unchanged
  // (clamped to the new capacity).
  void SetCapacity(std::int32_t n);
  // Takes other's capacity and its first capacity bytes; size is not changed.
  void CopyFrom(const ByteBuffer& other);
  // Zeroes the whole capacity; size := 0.
  void Clear();
  // Frees the block.
  void Free();
  // Appends n bytes, growing by the step. False (nothing appended) when it cannot grow.
  bool Append(const void* bytes, std::size_t n);
  // Copies n bytes at offset into destination when they lie within the size; otherwise copies
  // nothing and returns false. A buffer of size 0 reads nothing, even for n = 0.
  bool ReadAt(void* destination, std::size_t offset, std::size_t n) const;
  // Appends every byte of the stream from its position to its end; false when the stream holds
  // more than limit bytes (then only limit + 1 of them are read) or the buffer cannot hold them.
  bool AppendFile(std::istream& in, std::size_t limit = SIZE_MAX);
  // Sets the size after writing into the block directly; clamped to the capacity.
  void SetSize(std::int32_t n);

 private:
  std::unique_ptr<std::uint8_t[]> data_;
  // Grows the capacity to n (n > capacity) within the reserved memory, reserving more first.
  void GrowTo(std::int32_t n);

  std::int32_t capacity_ = 0;
  // Bytes allocated at data_; those past the capacity are always zero.
  std::int32_t reserved_ = 0;
  std::int32_t size_ = 0;
  std::int32_t step_;
};

}  // namespace quill
