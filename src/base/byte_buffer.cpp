/*
 * Manages one heap block through three counts, with size never above capacity and capacity never
 * above the reserved memory. Append asks EnsureRoom for space, which rounds the capacity up to
 * whole steps and leaves allocation to GrowTo. Growth and SetCapacity may replace the block, so
 * pointers from data() do not outlast them.
 */
#include "base/byte_buffer.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <utility>

namespace quill {
namespace {

constexpr std::int64_t kMaxCapacity = std::numeric_limits<std::int32_t>::max();

}  // namespace

ByteBuffer::ByteBuffer(const ByteBuffer& other) : step_(other.step_) {
  CopyFrom(other);
  // CopyFrom leaves the size alone apart from clamping, so it is set once the capacity is in
  // place.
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

ByteBuffer::ByteBuffer(ByteBuffer&& other) noexcept
    : data_(std::move(other.data_)),
      capacity_(std::exchange(other.capacity_, 0)),
      reserved_(std::exchange(other.reserved_, 0)),
      size_(std::exchange(other.size_, 0)),
      step_(other.step_) {}

ByteBuffer& ByteBuffer::operator=(ByteBuffer&& other) noexcept {
  if (this != &other) {
    data_ = std::move(other.data_);
    capacity_ = std::exchange(other.capacity_, 0);
    reserved_ = std::exchange(other.reserved_, 0);
    size_ = std::exchange(other.size_, 0);
    step_ = other.step_;
  }
  return *this;
}

bool ByteBuffer::EnsureRoom(std::size_t n) {
  // The request is capped at one past the maximum before it becomes signed, so a huge n fails the
  // test below instead of turning negative.
  const std::int64_t need =
      std::int64_t{size_} + static_cast<std::int64_t>(std::min<std::size_t>(
                                n, static_cast<std::size_t>(kMaxCapacity) + 1));
  if (need <= capacity_)
    return true;
  if (need > kMaxCapacity)
    return false;
  // Whole steps from the current capacity, as the one-step-at-a-time loop gives.
  const std::int64_t steps = (need - capacity_ + step_ - 1) / step_;
  // With size 1000, capacity and step 1024 and n 1100, need is 2100, steps is 2 and the capacity
  // becomes 3072.
  const std::int64_t grown = std::int64_t{capacity_} + steps * step_;
  // The need may fit while its rounding up to a whole step does not.
  if (grown > kMaxCapacity)
    return false;
  GrowTo(static_cast<std::int32_t>(grown));
  return true;
}

void ByteBuffer::GrowTo(std::int32_t n) {
  if (n > reserved_) {
    // Growing from 4096 reserved bytes to 5120 reserves 8192, so the next three steps of 1024
    // allocate nothing.
    const std::int64_t doubled = std::min<std::int64_t>(std::int64_t{reserved_} * 2, kMaxCapacity);
    const auto reserve = static_cast<std::int32_t>(std::max<std::int64_t>(n, doubled));
    auto block = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(reserve));
    // The whole capacity is copied, not just the size, because holders may write past the size.
    // The rest of the new block is already zero.
    if (data_ && capacity_ > 0)
      std::memcpy(block.get(), data_.get(), static_cast<std::size_t>(capacity_));
    data_ = std::move(block);
    reserved_ = reserve;
  }
  capacity_ = n;
}

void ByteBuffer::SetCapacity(std::int32_t n) {
  n = std::max(n, 0);
  auto block = std::make_unique<std::uint8_t[]>(static_cast<std::size_t>(n));
  if (data_ && capacity_ > 0) {
    std::memcpy(block.get(), data_.get(), static_cast<std::size_t>(std::min(capacity_, n)));
  }
  data_ = std::move(block);
  capacity_ = n;
  // Any spare reserve is given up, so the next growth allocates again.
  reserved_ = n;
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
  reserved_ = 0;
  size_ = 0;
}

bool ByteBuffer::Append(const void* bytes, std::size_t n) {
  if (n == 0)
    return true;
  if (!EnsureRoom(n))
    return false;
  // The source must not lie in this buffer, since EnsureRoom may have freed the old block.
  std::memcpy(data_.get() + size_, bytes, n);
  size_ += static_cast<std::int32_t>(n);
  return true;
}

bool ByteBuffer::ReadAt(void* destination, std::size_t offset, std::size_t n) const {
  const auto size = static_cast<std::size_t>(size_);
  // Testing the offset first keeps size - offset from wrapping.
  if (size == 0 || offset > size || n > size - offset)
    return false;
  if (n > 0)
    std::memcpy(destination, data_.get() + offset, n);
  return true;
}

bool ByteBuffer::AppendFile(std::istream& in, std::size_t limit) {
  char chunk[4096];
  std::size_t taken = 0;
  while (in) {
    // One byte past the limit is enough to know that the stream holds too much.
    const std::size_t want = limit - taken >= sizeof chunk ? sizeof chunk : limit - taken + 1;
    in.read(chunk, static_cast<std::streamsize>(want));
    const std::streamsize got = in.gcount();
    if (got <= 0)
      break;
    taken += static_cast<std::size_t>(got);
    // Chunks appended earlier stay after a failure. With a limit of 5000 the reads ask for 4096
    // and then 905 bytes; if both are filled, the result is false with 4096 bytes appended.
    if (taken > limit || !Append(chunk, static_cast<std::size_t>(got)))
      return false;
  }
  return true;
}

void ByteBuffer::SetSize(std::int32_t n) {
  size_ = std::clamp(n, 0, capacity_);
}

}  // namespace quill
