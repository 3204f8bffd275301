// The global save's file on disk: "gsave00.dat" and the previous good copy beside it
// ("gsave00.dat.bak"), both replaced crash-safe. A damaged file falls back to the backup; when
// both are damaged the file is moved aside under a name that says so and the game starts with
// its defaults, so a damaged file never keeps a player out of the game. It also keeps the time
// of the last write, for the periodic write of read marks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "base/byte_buffer.h"
#include "platform/clock.h"
#include "platform/folders.h"

namespace quill {

class GlobalSaveFile {
 public:
  static constexpr char kName[] = "gsave00.dat";
  static constexpr char kBackupName[] = "gsave00.dat.bak";
  // A file that could not be read is kept under this name (with ".2", ".3" ... when taken).
  static constexpr char kDamagedName[] = "gsave00.dat.damaged";
  // Changed read marks are written when this long has passed since the last write; the first
  // ones of a run this soon after they changed, so that a crash early in a run loses little.
  static constexpr std::uint32_t kReadMarkWriteIntervalMs = 60'000;
  static constexpr std::uint32_t kFirstReadMarkWriteDelayMs = 10'000;

  // What the field sizes of one game are.
  struct Layout {
    std::int32_t dataVersion = 0;
    int globalVariableCount = 0;
    int seenFlagCount = 0;
    // The most bytes that may follow the check value, and the largest file that is read.
    std::size_t tailBytes = 0;
    std::size_t sizeLimit = SIZE_MAX;
  };

  GlobalSaveFile(platform::Folders& folders, platform::Clock& clock);
  GlobalSaveFile(const GlobalSaveFile&) = delete;
  GlobalSaveFile& operator=(const GlobalSaveFile&) = delete;

  // The check value over the number of seen pictures and the start counter.
  static std::uint32_t CheckValue(std::uint32_t seenCount, std::uint32_t counter);
  // True when bytes are a file of this game: its version, every field up to the check value
  // within the bytes, the check value right, and no more after it than the fields that follow.
  static bool IsIntact(const ByteBuffer& bytes, const Layout& layout);

  struct Loaded {
    // Empty (size 0) when there is nothing to read: a first start, or both copies damaged.
    ByteBuffer bytes{ByteBuffer::kStepGlobalSave};
    bool fromBackup = false;
    // The file and its backup were both damaged: the game starts with its defaults.
    bool damaged = false;
    // Where a damaged file was moved; empty when nothing was moved.
    std::string movedTo;
  };
  // The file of folder, or its backup when the file is damaged. No file at all is a first
  // start, even with a backup: a player who removed the file asked for one.
  Loaded Load(const std::string& folder, const Layout& layout);

  // Replaces the file with bytes; the copy it held (when it was good) becomes the backup first.
  platform::WriteResult Write(const std::string& folder, std::span<const std::uint8_t> bytes);

  // The periodic write: due once read marks changed and the interval passed since the last
  // write, or for the first change of a run (no write has carried a change yet) once the
  // first delay passed since it.
  void NoteReadMarkChange();
  bool ReadMarkWriteDue();
  // Milliseconds until that write is due, -1 while no read mark waits for it.
  std::int64_t MsToReadMarkWrite() const;

  // A failed write is shown to the player once until a write succeeds again: true for the
  // first failure of such a run.
  bool FirstFailureOfARun(bool failed);

 private:
  platform::Folders& folders_;
  platform::Clock& clock_;
  // What the file holds when it was read or written good; empty when unknown.
  ByteBuffer lastGood_{ByteBuffer::kStepGlobalSave};
  bool readMarksChanged_ = false;
  std::uint32_t lastWriteTick_ = 0;
  // A write has carried changed read marks in this run; until then, when the first changed.
  bool changeWritten_ = false;
  std::uint32_t firstChangeTick_ = 0;
  bool failureShown_ = false;
};

}  // namespace quill
