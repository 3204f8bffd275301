#include "save/global_save_file.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <fstream>
#include <memory>

#include "base/strict_reader.h"
#include "quill/build_settings.h"
#include "save/put_bytes.h"

namespace quill {
namespace {

// The settings fields 3 to 11 between the start counter and the read-mark maps, in ints.
constexpr int kSettingsInts = 13;

std::string In(const std::string& folder, const char* name) {
  return folder + "/" + name;
}

// False when there is no file to read. Only a plain file counts: a folder of that name opens
// and reads as empty, and would be taken for a damaged file and moved away. A file larger than
// limit is read as empty, which no check accepts.
bool ReadWhole(const std::string& path, ByteBuffer& into, std::size_t limit) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error))
    return false;
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  if (!into.AppendFile(in, limit))
    into = ByteBuffer{ByteBuffer::kStepGlobalSave};
  return true;
}

std::span<const std::uint8_t> View(const ByteBuffer& b) {
  return {b.data(), static_cast<std::size_t>(b.size())};
}

}  // namespace

GlobalSaveFile::GlobalSaveFile(platform::Folders& folders, platform::Clock& clock)
    : folders_(folders), clock_(clock), lastWriteTick_(clock.TickCount()) {}

std::uint32_t GlobalSaveFile::CheckValue(std::uint32_t seenCount, std::uint32_t counter) {
  std::uint32_t v = build::kGlobalSaveCheck;
  v ^= seenCount * 0x9E3779B1u;
  v = (v << 7 | v >> 25) + counter * 0x85EBCA77u;
  return v ^ v >> 15;
}

bool GlobalSaveFile::IsIntact(std::span<const std::uint8_t> bytes, const Layout& layout) {
  StrictReader r(bytes);
  std::int32_t version = 0, counter = 0, v = 0;
  if (!r.Int(version) || version != layout.dataVersion || !r.Int(counter))
    return false;
  for (int i = 0; i < kSettingsInts; ++i)
    r.Int(v);
  std::int32_t mapCount = 0;
  r.Int(mapCount);
  std::span<const std::uint8_t> skipped;
  for (std::int32_t i = 0; i < mapCount && !r.Failed(); ++i) {
    std::int32_t n = 0;
    r.Count(n, 1);
    r.Bytes(skipped, n);
  }
  for (int key = 0; key <= layout.globalVariableCount && !r.Failed(); ++key)
    r.Int(v);
  std::span<const std::uint8_t> flags;
  r.Bytes(flags, (std::max(0, layout.seenFlagCount) + 7) / 8);
  std::uint32_t seen = 0;
  for (const std::uint8_t byte : flags)
    seen += static_cast<std::uint32_t>(std::popcount(byte));
  std::int32_t check = 0;
  return r.Int(check) &&
         static_cast<std::uint32_t>(check) ==
             CheckValue(seen, static_cast<std::uint32_t>(counter)) &&
         r.Remaining() <= layout.tailBytes;
}

GlobalSaveFile::Loaded GlobalSaveFile::Load(const std::string& folder, const Layout& layout) {
  Loaded out;
  const std::string path = In(folder, kName);
  if (!ReadWhole(path, out.bytes, layout.sizeLimit))
    return out;
  if (!IsIntact(out.bytes, layout)) {
    out.bytes = ByteBuffer{ByteBuffer::kStepGlobalSave};
    if (ReadWhole(In(folder, kBackupName), out.bytes, layout.sizeLimit) &&
        IsIntact(out.bytes, layout)) {
      out.fromBackup = true;
    } else {
      out.bytes = ByteBuffer{ByteBuffer::kStepGlobalSave};
      out.damaged = true;
      // The damaged file is kept for the player (or a bug report), out of the way of the next
      // start.
      const std::string aside = In(folder, kDamagedName);
      for (int n = 1; n <= 100 && out.movedTo.empty(); ++n) {
        const std::string to = n == 1 ? aside : aside + "." + std::to_string(n);
        if (folders_.MoveFileAside(path, to))
          out.movedTo = to;
      }
    }
  }
  lastGood_ = out.bytes;
  return out;
}

ByteBuffer GlobalSaveFile::WithReadMarksOf(std::span<const std::uint8_t> ours,
                                           std::span<const std::uint8_t> theirs,
                                           const Layout& layout) {
  ByteBuffer out{ByteBuffer::kStepGlobalSave};
  if (!IsIntact(ours, layout) || !IsIntact(theirs, layout))
    return out;
  // Both are whole: every read below is there.
  constexpr std::size_t kMapsAt = 4 * (2 + kSettingsInts);
  StrictReader a(ours.subspan(kMapsAt));
  StrictReader b(theirs.subspan(kMapsAt));
  std::int32_t countA = 0, countB = 0;
  a.Int(countA);
  b.Int(countB);
  out.Append(ours.data(), kMapsAt);
  PutInt(out, std::max(countA, countB));
  for (std::int32_t i = 0; i < std::max(countA, countB); ++i) {
    std::span<const std::uint8_t> marksA, marksB;
    if (i < countA)
      a.Blob(marksA);
    if (i < countB)
      b.Blob(marksB);
    const std::span<const std::uint8_t> longer = marksA.size() >= marksB.size() ? marksA : marksB;
    const std::span<const std::uint8_t> shorter = marksA.size() >= marksB.size() ? marksB : marksA;
    PutInt(out, static_cast<std::int32_t>(longer.size()));
    for (std::size_t k = 0; k < longer.size(); ++k) {
      const std::uint8_t mark = longer[k] | (k < shorter.size() ? shorter[k] : 0);
      out.Append(&mark, 1);
    }
  }
  const std::size_t rest = ours.size() - a.Remaining();
  out.Append(ours.data() + rest, a.Remaining());
  return out;
}

platform::WriteResult GlobalSaveFile::Write(const std::string& folder,
                                            std::span<const std::uint8_t> bytes,
                                            const Layout& layout) {
  const std::unique_ptr<platform::FolderHold> others = folders_.HoldWrites(folder);
  // What another game wrote since we read or wrote the file is the good copy now.
  ByteBuffer onDisk{ByteBuffer::kStepGlobalSave};
  const ByteBuffer merged = ReadWhole(In(folder, kName), onDisk, layout.sizeLimit)
                                ? WithReadMarksOf(bytes, View(onDisk), layout)
                                : ByteBuffer{ByteBuffer::kStepGlobalSave};
  if (merged.size() > 0) {
    lastGood_ = std::move(onDisk);
    bytes = View(merged);
  }
  // The previous good copy becomes the backup, unless it is what the file is to hold anyway.
  // A backup that cannot be written keeps its older good copy.
  const std::span<const std::uint8_t> previous = View(lastGood_);
  if (!previous.empty() &&
      !std::equal(previous.begin(), previous.end(), bytes.begin(), bytes.end()))
    folders_.ReplaceFile(In(folder, kBackupName), previous);
  platform::WriteResult result = folders_.ReplaceFile(In(folder, kName), bytes);
  if (result) {
    ByteBuffer written{ByteBuffer::kStepGlobalSave};
    written.Append(bytes.data(), bytes.size());
    lastGood_ = std::move(written);
  }
  return result;
}

void GlobalSaveFile::NoteWriteBegun() {
  lastWriteTick_ = clock_.TickCount();
  readMarksChanged_ = false;
}

std::int64_t GlobalSaveFile::MsToReadMarkWrite() const {
  if (!readMarksChanged_)
    return -1;
  const std::uint32_t waited = clock_.TickCount() - lastWriteTick_;
  return waited >= kReadMarkWriteIntervalMs ? 0 : kReadMarkWriteIntervalMs - waited;
}

bool GlobalSaveFile::ReadMarkWriteDue() {
  return MsToReadMarkWrite() == 0;
}

bool GlobalSaveFile::FirstFailureOfARun(bool failed) {
  if (!failed) {
    failureShown_ = false;
    return false;
  }
  if (failureShown_)
    return false;
  failureShown_ = true;
  return true;
}

}  // namespace quill
