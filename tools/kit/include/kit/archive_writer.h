// Writers of index/data archive pairs and of a whole game's archive set (the mirror of the
// engine's index reader and entry reader).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace quill::kit {

struct ArchiveEntry {
  char letter = 0;
  std::uint32_t number = 0;
  std::vector<std::uint8_t> bytes;  // the content, unpacked
  bool packed = false;              // stored as LZSS
  std::uint8_t dataFileFlag = 0;    // which data file of the pair holds it
  char targetLetter = 0;            // patch entries: the letter of the entry they replace
  std::int32_t targetNumber = -1;   // patch entries: its list index
};

// Whether entries of a letter are LZSS-packed in the archives.
bool IsPackedLetter(char letter);

// One index file with its data file (or two, chosen by each entry's data-file flag).
class ArchivePairWriter {
 public:
  void Add(ArchiveEntry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<ArchiveEntry>& Entries() const { return entries_; }

  // The index body (27-byte records) and the data files, entries in the order added.
  void Build(std::vector<std::uint8_t>& index, std::vector<std::vector<std::uint8_t>>& data) const;
  // Writes the index (size header + LZSS) and the data files; false with error set.
  bool Write(const std::string& indexPath, const std::vector<std::string>& dataPaths,
             std::string& error) const;

 private:
  std::vector<ArchiveEntry> entries_;
};

// Every archive of a game: entries go to the pair their letter belongs to; patch entries to
// the patch pair, which is written only when it has entries.
class GameArchiveWriter {
 public:
  // An entry of its letter's pair, packed as the letter is.
  void Add(char letter, std::uint32_t number, std::vector<std::uint8_t> bytes,
           std::uint8_t dataFileFlag = 0);
  // A patch entry replacing entry targetNumber of targetLetter, packed like it.
  void AddPatch(char targetLetter, std::int32_t targetNumber, std::vector<std::uint8_t> bytes);
  // The system file's bytes (see system_file.h).
  void SetSystemFile(std::vector<std::uint8_t> bytes) { systemFile_ = std::move(bytes); }

  // Writes dSy.dat and the pairs into folder; false with error set.
  bool Write(const std::string& folder, std::string& error) const;

  ArchivePairWriter scripts;   // dSch.dat / dSc.dat
  ArchivePairWriter pictures;  // dPih.dat / dPi.dat, dPia.dat
  ArchivePairWriter sounds;    // dSo.dat / dSoh.dat
  ArchivePairWriter patch;     // patch01.dat / patch02.dat

 private:
  std::vector<std::uint8_t> systemFile_;
};

// Writes bytes to path; false with error set.
bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace quill::kit
