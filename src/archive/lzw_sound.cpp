// Sound clips and music streams: raw entries of the sound data file, voices and streams
// replaced by the first patch entry that names them.
#include <algorithm>

#include "archive/lzw.h"

namespace quill {

int LZW::ReadRawClip(char letter, int i, bool patched, std::vector<std::uint8_t>& out) {
  const auto& list = Entries(letter);
  // The range test comes first: a patch replaces an entry, it never adds one.
  if (i < 0 || i >= static_cast<int>(list.size()))
    return 0;
  const ArchiveMap* entry = &list[static_cast<std::size_t>(i)];
  DataFile* file = &soundData_;
  if (patched && patchLoaded == 1) {
    const auto& patches = Entries('0');
    const auto it = std::find_if(patches.begin(), patches.end(), [&](const ArchiveMap& p) {
      return p.TargetLetter() == letter && p.targetNumber == i;
    });
    if (it != patches.end()) {
      entry = &*it;
      file = &patchData_;
    }
  }
  if (entry->storedSize == 0 || entry->unpackedSize == 0 || entry->storedSize > entry->unpackedSize)
    return 0;
  if (!file->IsOpen() || entry->offset > file->Size() ||
      entry->unpackedSize > file->Size() - entry->offset) {
    ReportUnreadable(*file, *entry);
    return 0;
  }
  out.assign(entry->unpackedSize, 0);
  if (!file->ReadAt(entry->offset, out.data(), entry->storedSize)) {
    out.clear();
    ReportUnreadable(*file, *entry);
    return 0;
  }
  return 1;
}

int LZW::ReadVoice(int i, std::vector<std::uint8_t>& out) {
  return ReadRawClip('j', i, true, out);
}

int LZW::ReadSoundEffect(int i, std::vector<std::uint8_t>& out) {
  return ReadRawClip('k', i, false, out);
}

int LZW::ReadBgmStream(int i, std::vector<std::uint8_t>& out) {
  return ReadRawClip('u', i, true, out);
}

}  // namespace quill
