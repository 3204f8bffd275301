#include "kit/lzss_encoder.h"

#include <algorithm>
#include <cstddef>

namespace quill::kit {
namespace {

constexpr std::size_t kRingSize = 4096;
// The ring's zero-filled part: the decoder starts writing at this position, so the bytes
// before the input read as that many zeros.
constexpr std::size_t kZeros = 0xFEE;
constexpr std::size_t kMinMatch = 3;
constexpr std::size_t kMaxMatch = 18;
constexpr int kChainDepth = 256;
constexpr std::size_t kHashBits = 15;

struct Match {
  std::size_t length = 0;
  std::size_t source = 0;
};

class Encoder {
 public:
  explicit Encoder(std::span<const std::uint8_t> input)
      : text_(kZeros + input.size()),
        prev_(text_.size()),
        head_(std::size_t{1} << kHashBits, kNone) {
    std::copy(input.begin(), input.end(), text_.begin() + kZeros);
  }

  std::vector<std::uint8_t> Run() {
    std::size_t cur = kZeros;
    while (cur < text_.size()) {
      InsertBefore(cur);
      Match m = Find(cur);
      // One step of lazy matching: a longer match at the next byte wins over this one.
      if (m.length >= kMinMatch && m.length < kMaxMatch && cur + 1 < text_.size()) {
        InsertBefore(cur + 1);
        const Match next = Find(cur + 1);
        if (next.length > m.length) {
          Literal(cur);
          ++cur;
          m = next;
        }
      }
      if (m.length >= kMinMatch) {
        Reference(m);
        cur += m.length;
      } else {
        Literal(cur);
        ++cur;
      }
    }
    return std::move(out_);
  }

 private:
  static constexpr std::uint32_t kNone = 0xFFFFFFFF;

  std::size_t Hash(std::size_t p) const {
    const std::uint32_t v =
        (std::uint32_t{text_[p]} << 16) | (std::uint32_t{text_[p + 1]} << 8) | text_[p + 2];
    return (v * 2654435761u) >> (32 - kHashBits);
  }

  // Files every position before end in the hash chains.
  void InsertBefore(std::size_t end) {
    for (; inserted_ < end && inserted_ + kMinMatch <= text_.size(); ++inserted_) {
      const std::size_t h = Hash(inserted_);
      prev_[inserted_] = head_[h];
      head_[h] = static_cast<std::uint32_t>(inserted_);
    }
  }

  // The longest earlier match within the ring's reach, nearest first among equals.
  Match Find(std::size_t cur) const {
    Match best;
    if (cur + kMinMatch > text_.size())
      return best;
    const std::size_t limit = std::min(kMaxMatch, text_.size() - cur);
    std::uint32_t cand = head_[Hash(cur)];
    for (int depth = 0; cand != kNone && depth < kChainDepth; ++depth, cand = prev_[cand]) {
      if (cur - cand > kRingSize)
        break;
      std::size_t n = 0;
      while (n < limit && text_[cand + n] == text_[cur + n])
        ++n;
      if (n > best.length) {
        best = {n, cand};
        if (n == limit)
          break;
      }
    }
    return best;
  }

  void BeginItem() {
    if (bit_ == 8) {
      flagAt_ = out_.size();
      out_.push_back(0);
      bit_ = 0;
    }
  }
  void Literal(std::size_t p) {
    BeginItem();
    out_[flagAt_] |= static_cast<std::uint8_t>(1u << bit_++);
    out_.push_back(text_[p]);
  }
  void Reference(const Match& m) {
    BeginItem();
    ++bit_;
    // The ring position of text index s is s mod 4096, as the zeros take kZeros positions.
    const std::size_t position = m.source & (kRingSize - 1);
    out_.push_back(static_cast<std::uint8_t>(position & 0xFF));
    out_.push_back(static_cast<std::uint8_t>(((position >> 4) & 0xF0) | (m.length - kMinMatch)));
  }
  std::vector<std::uint8_t> text_;
  std::vector<std::uint32_t> prev_;
  std::vector<std::uint32_t> head_;
  std::size_t inserted_ = 0;
  std::vector<std::uint8_t> out_;
  std::size_t flagAt_ = 0;
  int bit_ = 8;
};

}  // namespace

std::vector<std::uint8_t> LzssEncode(std::span<const std::uint8_t> input) {
  return Encoder(input).Run();
}

}  // namespace quill::kit
