// The data tables and name lists read at start-up. Every count is checked against the bytes
// that follow it: reading stops at the first field that does not fit in the entry.
#include <algorithm>

#include "archive/data_table_readers.h"
#include "archive/lzw.h"
#include "base/le_bytes.h"

namespace quill {

int LZW::ReadLetterEntry(char letter, int index, std::vector<std::uint8_t>& out) {
  const auto& list = Entries(letter);
  if (index < 0 || index >= static_cast<int>(list.size()))
    return 0;
  const ArchiveMap& entry = list[static_cast<std::size_t>(index)];
  int n = -1;
  switch (letter) {
    case 'e':
    case 'p':
      n = ReadEntry(entry, kGroupScripts, 1);
      break;
    case 'b':
    case 'c':
    case 'n':
    case 'o':
      n = ReadEntry(entry, kGroupPictures, 1);
      break;
    case 'h':
    case 'i':
    case 'j':
    case 'k':
    case 'u':
      return ReadRawClip(letter, index, false, out);
    default:
      n = ReadEntry(entry, kGroupScripts, 0);
      break;
  }
  return TakeEntry(n, out);
}

void LZW::ReadIntTable(std::vector<std::int32_t>& out) {
  const int n = ReadEntry(intTableEntry, kGroupScripts, 0);
  if (n < 0) {
    FreeWorkBuffers();
    return;
  }
  for (int k = 0; k + 4 <= n; k += 4)
    out.push_back(static_cast<std::int32_t>(LoadU32(unpackedBuffer.data() + k)));
  FreeWorkBuffers();
}

void ParseTableList(std::span<const std::uint8_t> bytes, std::vector<IntTable>& out) {
  LeReader reader(bytes);
  std::uint32_t tables = 0;
  if (!reader.ReadU32(tables))
    return;
  // Rows without values take no bytes; the entry's size bounds how many it may make in all.
  std::size_t emptyRows = bytes.size();
  for (std::uint32_t t = 0; t < tables; ++t) {
    std::uint32_t columns = 0;
    std::uint32_t rows = 0;
    if (!reader.ReadU32(columns) || !reader.ReadU32(rows))
      return;
    IntTable& table = out.emplace_back();
    if (columns == 0) {
      rows = static_cast<std::uint32_t>(std::min<std::size_t>(rows, emptyRows));
      emptyRows -= rows;
    }
    for (std::uint32_t r = 0; r < rows; ++r) {
      if (columns > reader.Remaining() / 4)
        return;
      auto& row = table.emplace_back(columns);
      for (std::int32_t& value : row)
        reader.ReadI32(value);
    }
  }
}

void ParseKeyedLists(std::span<const std::uint8_t> bytes, ScriptArrayValues& arrays) {
  LeReader reader(bytes);
  std::uint32_t lists = 0;
  if (!reader.ReadU32(lists))
    return;
  for (std::uint32_t k = 0; k < lists; ++k) {
    std::uint32_t count = 0;
    std::int32_t arrayNumber = 0;
    if (!reader.ReadU32(count) || !reader.ReadI32(arrayNumber))
      return;
    // A list for an array that does not exist is passed over.
    const auto array = arrays.find(arrayNumber);
    for (std::uint32_t i = 0; i < count; ++i) {
      std::int32_t value = 0;
      if (!reader.ReadI32(value))
        return;
      if (array != arrays.end())
        array->second.emplace(static_cast<std::int32_t>(i), value);  // the first value stays
    }
  }
}

std::size_t ParsePairs(std::span<const std::uint8_t> stream, std::size_t position,
                       std::vector<std::pair<std::int32_t, std::int32_t>>& out) {
  LeReader reader(stream, position);
  std::uint32_t pairs = 0;
  if (!reader.ReadU32(pairs))
    return stream.size();
  std::uint32_t p = 0;
  for (; p < pairs && reader.Remaining() >= 8; ++p) {
    std::int32_t first = 0;
    std::int32_t second = 0;
    reader.ReadI32(first);
    reader.ReadI32(second);
    out.emplace_back(first, second);
  }
  // A group that claims more pairs than it holds ends with the bytes.
  return p < pairs ? stream.size() : reader.Position();
}

void LZW::ReadTableList(std::vector<IntTable>& out) {
  std::vector<std::uint8_t> bytes;
  if (ReadLetterEntry('q', 0, bytes) != 0)
    ParseTableList(bytes, out);
}

void LZW::ReadKeyedLists(ScriptArrayValues& arrays) {
  std::vector<std::uint8_t> bytes;
  if (ReadLetterEntry('t', 0, bytes) != 0)
    ParseKeyedLists(bytes, arrays);
}

void LZW::ReadPairLists(std::vector<std::pair<std::int32_t, std::int32_t>>& out) {
  // The entries are read as one stream: each entry's pairs are taken from where the previous
  // entry's pairs ended.
  std::vector<std::uint8_t> stream;
  std::size_t position = 0;
  for (const ArchiveMap& entry : Entries('v')) {
    const int n = ReadEntry(entry, kGroupScripts, 0);
    if (n < 0) {
      FreeWorkBuffers();
      return;
    }
    stream.insert(stream.end(), unpackedBuffer.begin(), unpackedBuffer.begin() + n);
    FreeWorkBuffers();
    position = ParsePairs(stream, position, out);
  }
}

void LZW::ReadNameList(char letter, std::vector<std::string>& names) {
  for (const ArchiveMap& entry : Entries(letter)) {
    FreeWorkBuffers();
    // A name that cannot be read is empty, so later names keep their positions.
    const std::uint32_t length = std::min(entry.storedSize, entry.unpackedSize);
    if (!soundData_.IsOpen() || entry.offset > soundData_.Size() ||
        length > soundData_.Size() - entry.offset) {
      names.emplace_back();
      continue;
    }
    unpackedBuffer.assign(std::size_t{length} + 1, 0);
    if (!soundData_.ReadAt(entry.offset, unpackedBuffer.data(), length))
      std::fill(unpackedBuffer.begin(), unpackedBuffer.end(), 0);
    names.emplace_back(reinterpret_cast<const char*>(unpackedBuffer.data()));
  }
  FreeWorkBuffers();
}

void LZW::ReadBgmFileNames() {
  ReadNameList('h', system_.bgmFileNames);
}

void LZW::ReadMovieFileNames() {
  ReadNameList('i', system_.movieFileNames);
}

}  // namespace quill
