/*
 * Keeps a growable block of bytes, where size_ counts the bytes in use and capacity_ those
 * allocated, with size_ never above capacity_. Append grows the block through EnsureRoom, which
 * has SetCapacity move the contents into a new zeroed block. Any growth therefore makes earlier
 * pointers into the data stale.
 */
#include "save/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace quill {
namespace {

constexpr std::int64_t kMaxCapacity = std::numeric_limits<std::int32_t>::max();

}  // namespace

ByteBuffer::ByteBuffer(const ByteBuffer& other) : step_(other.step_) {
  CopyFrom(other);
  // Set after CopyFrom, which brings over the contents and capacity but not the other buffer's
  // size.
  size_ = other.size_;
}

ByteBuffer& ByteBuffer::operator=(const ByteBuffer& other) {
  if (this != &other) {
    step_ = other.step_;
    CopyFrom(other);
    size_ = other.size_;
  }
  return *this;
}

bool ByteBuffer::EnsureRoom(std::size_t n) {
  // n is capped just above the limit before the signed cast, so a huge n cannot wrap and is still
  // refused below.
  const std::int64_t need =
      std::int64_t{size_} + static_cast<std::int64_t>(std::min<std::size_t>(
                                n, static_cast<std::size_t>(kMaxCapacity) + 1));
  if (need <= capacity_)
    return true;
  if (need > kMaxCapacity)
    return false;
  // Whole steps from the current capacity, as the one-step-at-a-time loop gives.
  const std::int64_t steps = (need - capacity_ + step_ - 1) / step_;
  // With capacity_ 100, step_ 50 and need 201, steps is (101 + 49) / 50 = 3 and grown is 250.
  const std::int64_t grown = std::int64_t{capacity_} + steps * step_;
  // Rounding up to a whole step can pass the limit even when need itself does not.
  if (grown > kMaxCapacity)
    return false;
  SetCapacity(static_cast<std::int32_t>(grown));
  return true;
}

void ByteBuffer::SetCapacity(std::int32_t n) {
  n = std::max(n, 0);
  auto block = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(n));
  if (data_ && capacity_ > 0) {
    std::memcpy(block.get(), data_.get(), static_cast<std::size_t>(std::min(capacity_, n)));
  }
  data_ = std::move(block);
  capacity_ = n;
  size_ = std::min(size_, capacity_);
}

void ByteBuffer::CopyFrom(const ByteBuffer& other) {
  if (this == &other)
    return;
  SetCapacity(other.capacity_);
  if (other.capacity_ > 0) {
    std::memcpy(data_.get(), other.data_.get(), static_cast<std::size_t>(other.capacity_));
  }
}

void ByteBuffer::Clear() {
  if (data_ && capacity_ > 0)
    std::memset(data_.get(), 0, static_cast<std::size_t>(capacity_));
  size_ = 0;
}

void ByteBuffer::Free() {
  data_.reset();
  capacity_ = 0;
  size_ = 0;
}

bool ByteBuffer::Append(const void* bytes, std::size_t n) {
  if (n == 0)
    return true;
  if (!EnsureRoom(n))
    return false;
  std::memcpy(data_.get() + size_, bytes, n);
  size_ += static_cast<std::int32_t>(n);
  return true;
}

bool ByteBuffer::ReadAt(void* destination, std::size_t offset, std::size_t n) const {
  const auto size = static_cast<std::size_t>(size_);
  // Comparing n with size - offset avoids a sum that could overflow. An empty buffer refuses even
  // a read of zero bytes.
  if (size == 0 || offset > size || n > size - offset)
    return false;
  if (n > 0)
    std::memcpy(destination, data_.get() + offset, n);
  return true;
}

void ByteBuffer::AppendFile(std::istream& in) {
  char chunk[4096];
  while (in) {
    in.read(chunk, sizeof chunk);
    const std::streamsize got = in.gcount();
    if (got <= 0)
      break;
    // Chunks appended before a refusal stay in the buffer, and the caller is not told.
    if (!Append(chunk, static_cast<std::size_t>(got)))
      break;
  }
}

void ByteBuffer::SetSize(std::int32_t n) {
  size_ = std::clamp(n, 0, capacity_);
}

}  // namespace quill
