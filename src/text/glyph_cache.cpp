/*
 * Keeps glyph masks in order of use: a hit and a new entry both go to the front, so the back holds
 * the one to drop.
 */
#include "text/glyph_cache.h"

namespace quill {

GlyphCacheEntry* GlyphCache::Find(unsigned code) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->code == code) {
      entries_.splice(entries_.begin(), entries_, it);
      return &entries_.front();
    }
  }
  return nullptr;
}

// Does not search for code: without a Find that missed before it, the list could hold a code
// twice.
GlyphCacheEntry& GlyphCache::Add(unsigned code, std::size_t size) {
  if (entries_.size() >= kCapacity)
    entries_.pop_back();
  entries_.push_front(GlyphCacheEntry{code, std::vector<std::uint8_t>(size, 0)});
  return entries_.front();
}

std::vector<unsigned> GlyphCache::Codes() const {
  std::vector<unsigned> codes;
  codes.reserve(entries_.size());
  for (const GlyphCacheEntry& e : entries_)
    codes.push_back(e.code);
  return codes;
}

}  // namespace quill
