// Most-recently-used lists of glyph masks, one per drawing pass.
#pragma once

#include <cstdint>
#include <list>
#include <vector>

namespace quill {

struct GlyphCacheEntry {
  unsigned code = 0;               // first byte × 256 + second byte
  std::vector<std::uint8_t> mask;  // one byte per pixel of the glyph box, bottom row first
};

class GlyphCache {
 public:
  static constexpr std::size_t kCapacity = 500;

  // The entry of code, moved to the front; none on a miss.
  GlyphCacheEntry* Find(unsigned code);
  // A new front entry with a zeroed mask of size bytes; the least recently used entry leaves
  // first when the list is full.
  GlyphCacheEntry& Add(unsigned code, std::size_t size);
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }
  // Codes from the most recently used on.
  std::vector<unsigned> Codes() const;

 private:
  std::list<GlyphCacheEntry> entries_;
};

}  // namespace quill
