// The global save's file on disk: "gsave00.dat" and the previous good copy beside it
// ("gsave00.dat.bak"), both replaced crash-safe. A damaged file falls back to the backup; when
// both are damaged the file is moved aside under a name that says so and the game starts with
// its defaults, so a damaged file never keeps a player out of the game. Two games that run on
// one folder keep each other's read marks. It also keeps the time of the last write, for the
// periodic write of read marks.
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
  // Changed read marks are written within this long of their change, and the file is not written
  // for them more often: a crash loses at most this much of the reading.
  static constexpr std::uint32_t kReadMarkWriteIntervalMs = 10'000;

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
  static bool IsIntact(std::span<const std::uint8_t> bytes, const Layout& layout);
  static bool IsIntact(const ByteBuffer& bytes, const Layout& layout) {
    return IsIntact({bytes.data(), static_cast<std::size_t>(bytes.size())}, layout);
  }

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
  // Another running game may have written the file since: the read marks it holds are kept
  // with ours (a line either read is read), the rest is ours. The other games' writes are kept
  // out meanwhile. Touches nothing but the files and the backup's copy, so that it may run on a
  // thread of its own, one write at a time.
  platform::WriteResult Write(const std::string& folder, std::span<const std::uint8_t> bytes,
                              const Layout& layout);
  // The read marks of two files of one layout together: theirs added to ours, every other field
  // ours. Empty when either is not such a file.
  static ByteBuffer WithReadMarksOf(std::span<const std::uint8_t> ours,
                                    std::span<const std::uint8_t> theirs, const Layout& layout);

  // The periodic write, on the game's thread: due once read marks changed and the interval
  // passed since the last write, whatever wrote it.
  void NoteReadMarkChange() { readMarksChanged_ = true; }
  bool ReadMarkWriteDue();
  // Milliseconds until that write is due, -1 while no read mark waits for it.
  std::int64_t MsToReadMarkWrite() const;
  // A write of the marks as they stand now begins; and one that failed, whose marks wait for
  // the next (at the interval, not at every pass).
  void NoteWriteBegun();
  void NoteWriteFailed() { readMarksChanged_ = true; }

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
  bool failureShown_ = false;
};

}  // namespace quill
