/*
 * Cuts an unpacked archive index into fixed-size records and decodes each into an ArchiveMap by
 * byte offset.
 */
#include "archive/archive_map.h"

#include "base/le_bytes.h"

namespace quill {

std::vector<ArchiveMap> ReadIndexRecords(std::span<const std::uint8_t> index) {
  std::vector<ArchiveMap> records;
  records.reserve(index.size() / kIndexRecordSize);
  // at never passes the size, so the unsigned subtraction cannot wrap. With 60 bytes, records
  // start at 0 and 27, and the 6 bytes left at 54 end the loop.
  for (std::size_t at = 0; index.size() - at >= kIndexRecordSize; at += kIndexRecordSize) {
    const std::uint8_t* r = index.data() + at;
    ArchiveMap entry;
    // Bytes 0-3 are reserved.
    entry.number = LoadU32(r + 4);
    entry.unpackedSize = LoadU32(r + 8);
    entry.storedSize = LoadU32(r + 12);
    entry.offset = LoadU32(r + 16);
    entry.name.assign(1, static_cast<char>(r[20]));
    entry.target.assign(1, static_cast<char>(r[21]));
    entry.targetNumber = static_cast<std::int32_t>(LoadU32(r + 22));
    entry.dataFileFlag = r[26];
    records.push_back(std::move(entry));
  }
  return records;
}

}  // namespace quill
