/*
 * Turns entries held in memory into index and data file pairs on disk. GameArchiveWriter picks a
 * pair for an entry from its letter, and a pair's Write calls Build to lay out the index and data
 * bytes, packs the index, then saves the files. Compression is settled when an entry is added, but
 * LzssEncode runs inside Build. Patch entries form a pair of their own, written only when there
 * are some.
 */
#include "kit/archive_writer.h"

#include <filesystem>
#include <fstream>
#include <string_view>

#include "kit/lzss_encoder.h"
#include "kit/size_header.h"

namespace quill::kit {
namespace {

// Low byte first: 0x01020304 is stored as 04 03 02 01.
void AppendU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i)
    out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

bool IsPictureLetter(char letter) {
  return std::string_view("bcno").find(letter) != std::string_view::npos;
}

bool IsSoundLetter(char letter) {
  return std::string_view("hijku").find(letter) != std::string_view::npos;
}

}  // namespace

bool IsPackedLetter(char letter) {
  return std::string_view("bcnoep").find(letter) != std::string_view::npos;
}

// Index records are 27 bytes: five 32-bit words, the two letters, the 32-bit target number and the
// data file flag. The third word is the unpacked size and the fourth the stored size; they are
// equal for an entry that is not packed. The data vectors are appended to, not cleared, and their
// number grows when a flag lies beyond the last one.
void ArchivePairWriter::Build(std::vector<std::uint8_t>& index,
                              std::vector<std::vector<std::uint8_t>>& data) const {
  index.clear();
  for (const ArchiveEntry& e : entries_) {
    const std::size_t file = e.dataFileFlag;
    if (data.size() <= file)
      data.resize(file + 1);
    std::vector<std::uint8_t>& out = data[file];
    const std::vector<std::uint8_t> stored = e.packed ? LzssEncode(e.bytes) : e.bytes;
    AppendU32(index, 0);
    AppendU32(index, e.number);
    AppendU32(index, static_cast<std::uint32_t>(e.bytes.size()));
    AppendU32(index, static_cast<std::uint32_t>(stored.size()));
    // The offset is the length of the data file before this entry, so it must be taken before the
    // insert below. Stored sizes of 10 and 6 in an empty file give offsets 0 and 10.
    AppendU32(index, static_cast<std::uint32_t>(out.size()));
    index.push_back(static_cast<std::uint8_t>(e.letter));
    index.push_back(static_cast<std::uint8_t>(e.targetLetter));
    AppendU32(index, static_cast<std::uint32_t>(e.targetNumber));
    index.push_back(e.dataFileFlag);
    out.insert(out.end(), stored.begin(), stored.end());
  }
}

bool ArchivePairWriter::Write(const std::string& indexPath,
                              const std::vector<std::string>& dataPaths, std::string& error) const {
  std::vector<std::uint8_t> index;
  // Sized up front so that a data file without entries is still written, as an empty one.
  std::vector<std::vector<std::uint8_t>> data(dataPaths.size());
  Build(index, data);
  // Build grew the list, so some flag is past the last path. With one path and a flag of 1, size
  // is 2 and the message names file 1. This and the packing test below come before anything is
  // written.
  if (data.size() > dataPaths.size()) {
    error = indexPath + ": an entry names data file " + std::to_string(data.size() - 1) +
            ", which this pair does not have";
    return false;
  }
  std::vector<std::uint8_t> file;
  if (!WritePackedFile(index, file)) {
    error = indexPath + ": the index is too large for its size header";
    return false;
  }
  if (!WriteFile(indexPath, file, error))
    return false;
  for (std::size_t i = 0; i < dataPaths.size(); ++i) {
    if (!WriteFile(dataPaths[i], data[i], error))
      return false;
  }
  return true;
}

void GameArchiveWriter::Add(char letter, std::uint32_t number, std::vector<std::uint8_t> bytes,
                            std::uint8_t dataFileFlag) {
  ArchiveEntry e;
  e.letter = letter;
  e.number = number;
  e.bytes = std::move(bytes);
  e.packed = IsPackedLetter(letter);
  e.dataFileFlag = dataFileFlag;
  // Letters in neither set go to the script pair, among them 'e' and 'p', which are packed all the
  // same: packing and the choice of pair are separate tests.
  ArchivePairWriter& pair = IsPictureLetter(letter) ? pictures
                            : IsSoundLetter(letter) ? sounds
                                                    : scripts;
  pair.Add(std::move(e));
}

void GameArchiveWriter::AddPatch(char targetLetter, std::int32_t targetNumber,
                                 std::vector<std::uint8_t> bytes) {
  ArchiveEntry e;
  e.letter = '0';
  e.number = static_cast<std::uint32_t>(targetNumber);
  e.bytes = std::move(bytes);
  // Packing follows the letter of the entry being replaced, since '0' itself is not a packed
  // letter.
  e.packed = IsPackedLetter(targetLetter);
  e.targetLetter = targetLetter;
  e.targetNumber = targetNumber;
  patch.Add(std::move(e));
}

bool GameArchiveWriter::Write(const std::string& folder, std::string& error) const {
  const auto at = [&](const char* name) { return folder + "/" + name; };
  if (!WriteFile(at("dSy.dat"), systemFile_, error))
    return false;
  // The first failure stops the chain, with its error kept. Pictures are the one pair with two
  // data files, so flag 1 works there and is an error in the others.
  if (!scripts.Write(at("dSch.dat"), {at("dSc.dat")}, error) ||
      !pictures.Write(at("dPih.dat"), {at("dPi.dat"), at("dPia.dat")}, error) ||
      !sounds.Write(at("dSo.dat"), {at("dSoh.dat")}, error))
    return false;
  if (patch.Entries().empty()) {
    // A patch pair left from an earlier build would still apply.
    std::error_code ignored;
    // With an error code argument remove does not throw, and a file that does not exist is no
    // failure.
    std::filesystem::remove(at("patch01.dat"), ignored);
    std::filesystem::remove(at("patch02.dat"), ignored);
    return true;
  }
  return patch.Write(at("patch01.dat"), {at("patch02.dat")}, error);
}

bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // A path that cannot be opened leaves the stream failed and the write without effect, so this
  // one test covers that case too.
  if (!out) {
    error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace quill::kit
