#include "archive/lzw.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "archive/lzss.h"
#include "archive/size_header.h"
#include "platform/message_box.h"
#include "resources/engine_strings.h"

namespace quill {
namespace {

// The letters that have entry lists, in the order of the lists.
constexpr std::string_view kListLetters = "abcdfhjkeimnop0tuvq";

// Entry lengths are returned as int.
constexpr std::size_t kMaxEntrySize = 0x7FFFFFFF;

int ListIndex(char letter) {
  const std::size_t at = letter == '\0' ? std::string_view::npos : kListLetters.find(letter);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

LZW::LZW() = default;
LZW::LZW(platform::Images& images, platform::MessageBoxService& messageBox)
    : images_(&images), messageBox_(&messageBox) {}
LZW::~LZW() = default;

ArchiveEntryList& LZW::ListFor(char letter) {
  return lists_[static_cast<std::size_t>(ListIndex(letter))];
}

const std::vector<ArchiveMap>& LZW::Entries(char letter) const {
  static const std::vector<ArchiveMap> kNone;
  const int at = ListIndex(letter);
  return at < 0 ? kNone : lists_[static_cast<std::size_t>(at)].entries;
}

void LZW::FreeWorkBuffers() {
  packedBuffer = {};
  unpackedBuffer = {};
  unpackedSize = 0;
}

int LZW::TakeEntry(int length, std::vector<std::uint8_t>& out) {
  if (length >= 0)
    out.assign(unpackedBuffer.begin(), unpackedBuffer.begin() + length);
  FreeWorkBuffers();
  return length >= 0 ? 1 : 0;
}

int LZW::DecodeLzss(std::size_t inputLength) {
  inputLength = std::min(inputLength, packedBuffer.size());
  return static_cast<int>(lzss::Decode(std::span(packedBuffer).first(inputLength), unpackedBuffer));
}

int LZW::LoadCompressedFile(ByteBuffer& out, const std::string& path) {
  const auto file = ReadWholeFile(path);
  if (!file)
    return 0;
  const auto header = ReadSizeHeader(*file);
  if (!header)
    return 0;
  // The stream cannot produce more than MaxOutput of its length, whatever the header claims.
  unpackedBuffer.assign(
      std::min<std::size_t>(header->unpackedSize, lzss::MaxOutput(header->storedSize)), 0);
  packedBuffer.assign(file->begin() + kSizeHeaderLength,
                      file->begin() + kSizeHeaderLength + header->storedSize);
  const int n = DecodeLzss(header->storedSize);
  const bool appended = out.Append(unpackedBuffer.data(), static_cast<std::size_t>(n));
  FreeWorkBuffers();
  return appended ? 1 : 0;
}

void LZW::ParseArchiveIndex(std::span<const std::uint8_t> buffer) {
  int pictures = 0;
  int animations = 0;
  for (ArchiveMap& record : ReadIndexRecords(buffer)) {
    const char letter = record.Letter();
    if (letter == 'l') {
      intTableEntry.Assign(record);
      continue;
    }
    if (ListIndex(letter) < 0)
      continue;  // 'g' and unknown letters are not filed
    if (letter == 'b')
      pictureCache.try_emplace(pictures++);
    else if (letter == 'c')
      animationCache.try_emplace(animations++);
    ListFor(letter).entries.push_back(std::move(record));
  }
}

int LZW::ReadEntry(const ArchiveMap& entry, int group, int packed) {
  FreeWorkBuffers();
  DataFile* file = &scriptData_;
  if (group == kGroupPictures) {
    if (entry.TargetLetter() == 'b' && patchLoaded == 1)
      file = &patchData_;
    else
      file = entry.dataFileFlag != 0 ? &pictureDataAlt_ : &pictureData_;
  }
  // An entry that does not lie wholly inside its data file is unreadable; this also bounds
  // every allocation below by the file's size.
  if (entry.storedSize > kMaxEntrySize)
    return -1;
  if (!file->IsOpen() || entry.offset > file->Size() ||
      entry.storedSize > file->Size() - entry.offset) {
    ReportUnreadable(*file, entry);
    return -1;
  }

  if (packed != 0) {
    unpackedSize = std::min<std::size_t>(
        {entry.unpackedSize, lzss::MaxOutput(entry.storedSize), kMaxEntrySize});
    unpackedBuffer.assign(unpackedSize + 1, 0);
    packedBuffer.resize(entry.storedSize);
    if (!file->ReadAt(entry.offset, packedBuffer.data(), packedBuffer.size())) {
      FreeWorkBuffers();
      ReportUnreadable(*file, entry);
      return -1;
    }
    // The decoder writes into the content part only; the zero byte after it stays.
    const int n =
        static_cast<int>(lzss::Decode(packedBuffer, std::span(unpackedBuffer).first(unpackedSize)));
    unpackedBuffer[static_cast<std::size_t>(n)] = 0;
    return n;
  }

  // A stored entry holds its bytes as they are; more stored than unpacked bytes is damage.
  if (entry.storedSize > entry.unpackedSize)
    return -1;
  unpackedSize = entry.storedSize;
  unpackedBuffer.assign(unpackedSize + 1, 0);
  if (!file->ReadAt(entry.offset, unpackedBuffer.data(), entry.storedSize)) {
    FreeWorkBuffers();
    ReportUnreadable(*file, entry);
    return -1;
  }
  return static_cast<int>(entry.storedSize);
}

void LZW::ReportUnreadable(const DataFile& file, const ArchiveMap& entry) {
  if (messageBox_ == nullptr || file.Path().empty() ||
      std::find(reportedFiles_.begin(), reportedFiles_.end(), &file) != reportedFiles_.end())
    return;
  reportedFiles_.push_back(&file);
  // The box names the file; the reason goes to standard error beside the box's copy.
  if (!file.IsOpen()) {
    std::fprintf(stderr, "quill: %s: %s\n", file.Path().c_str(), std::strerror(file.OpenError()));
  } else {
    std::fprintf(stderr,
                 "quill: %s is cut short or damaged: it holds %llu bytes, an entry needs %u bytes "
                 "at offset %u\n",
                 file.Path().c_str(), static_cast<unsigned long long>(file.Size()),
                 entry.storedSize, entry.offset);
  }
  std::string text = resources::kCannotOpenFormat;
  text.replace(text.find("%s"), 2, file.Path());
  messageBox_->Show(text, system_.windowCaption, platform::MB_ICONWARNING);
}

}  // namespace quill
