// The slot files: the scan that fills the slot tables, the writing and reading of a slot, the
// quick saves and the pick the save/load screen confirmed.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <span>

#include "resources/save_strings.h"
#include "save/saved_games.h"
#include "save/write_failure.h"

namespace quill {
namespace {

// A stored text is taken up to its first zero byte and at most this many bytes.
constexpr std::size_t kSlotTextLimit = 1023;

std::string CutText(const std::string& s) {
  const std::size_t zero = s.find('\0');
  return s.substr(0, std::min({zero, s.size(), kSlotTextLimit}));
}

// Reads the header of one slot file, every length bounded by what the file still holds.
class SlotFileReader {
 public:
  explicit SlotFileReader(std::ifstream& in) : in_(in) {
    in_.seekg(0, std::ios::end);
    length_ = static_cast<std::int64_t>(in_.tellg());
    in_.seekg(0);
    if (length_ < 0)
      length_ = 0;
  }
  bool Int(std::int32_t& v) {
    std::uint8_t b[4];
    if (!Bytes(b, 4))
      return false;
    v = static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                  std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
    return true;
  }
  bool Bytes(void* into, std::int64_t n) {
    if (n < 0 || n > Left())
      return false;
    in_.read(static_cast<char*>(into), static_cast<std::streamsize>(n));
    position_ += n;
    return static_cast<bool>(in_);
  }
  // A stored length and its bytes; false (nothing taken) when they do not fit the file.
  bool String(std::string& s) {
    std::int32_t n = 0;
    if (!Int(n) || n < 0 || n > Left())
      return false;
    std::string bytes(static_cast<std::size_t>(n), '\0');
    if (!Bytes(bytes.data(), n))
      return false;
    s = CutText(bytes);
    return true;
  }
  bool Skip(std::int64_t n) {
    if (n < 0 || n > Left())
      return false;
    in_.seekg(static_cast<std::streamoff>(n), std::ios::cur);
    position_ += n;
    return true;
  }
  std::int64_t Left() const { return length_ - position_; }

 private:
  std::ifstream& in_;
  std::int64_t length_ = 0;
  std::int64_t position_ = 0;
};

std::time_t LocalTime(int year, int month, int day) {
  std::tm t{};
  t.tm_year = year - 1900;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// The box text that refuses an image the check did not find good.
const char* RefusalText(SavedGames::Check check) {
  return check == SavedGames::Check::OtherVersion ? resources::kOtherVersionSaveText
                                                  : resources::kLoadFailedText;
}

}  // namespace

std::string SavedGames::SlotPath(bool quick, int slot) const {
  char name[32];
  std::snprintf(name, sizeof name, quick ? "/Qsave%02d.dat" : "/save%02d.dat", slot);
  return parts_.saveFolder.path + name;
}

std::time_t SavedGames::SlotFileTime(const std::string& path) const {
  return platform_.folders.ModifiedTime(path);
}

void SavedGames::ReadSlotListRecord(const std::string& record) {
  slots_.numberedSlots.ParseDefinition(record);
  slots_.quickSlots.ParseDefinition(record);
}

void SavedGames::ScanSlots() {
  SaveSlotTable& numbered = slots_.numberedSlots;
  SaveSlotTable& quick = slots_.quickSlots;
  const std::time_t base = LocalTime(1970, 1, 2);
  std::time_t newest = base;
  std::time_t t = base;
  numbered.Clear();
  quick.Clear();
  const int total = SaveSlots::kNumberedSlotCount + SaveSlots::kQuickSlotCount;
  for (int i = 0; i < total; ++i) {
    const bool isQuick = i >= SaveSlots::kNumberedSlotCount;
    SaveSlotTable& table = isQuick ? quick : numbered;
    const int s = isQuick ? i - SaveSlots::kNumberedSlotCount : i;
    const std::string path = SlotPath(isQuick, s);
    ByteBuffer* thumbnail = table.Thumbnail(s);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      if (thumbnail != nullptr)
        thumbnail->Free();
      table.AddEntry(SaveSlotTable::kNoFile, table.emptyLabel, {}, {}, path, s);
      continue;
    }
    ++table.foundCount;
    SlotFileReader r(in);
    std::int32_t version = 0;
    if (!r.Int(version) || version != dataVersion_) {
      if (thumbnail != nullptr)
        thumbnail->Free();
      // The path is kept so that confirming an overwrite of this slot can write it.
      table.AddEntry(SaveSlotTable::kOtherVersion, resources::kOtherVersionSaveText, {}, {}, path,
                     s);
      continue;
    }
    std::int32_t n = 0;
    if (thumbnail != nullptr)
      thumbnail->Free();
    if (r.Int(n) && n > 0 && n <= r.Left()) {
      if (thumbnail != nullptr) {
        thumbnail->SetCapacity(n);
        thumbnail->Clear();
        r.Bytes(thumbnail->data(), n);
      } else {
        r.Skip(n);
      }
    }
    std::string title;
    std::string description;
    std::string stamp;
    r.String(title);
    r.String(description);
    if (description.empty())
      description = title + resources::kFullWidthSpace;
    if (r.Skip(4))
      r.String(stamp);
    t = SlotFileTime(path);
    table.AddEntry(SaveSlotTable::kHasData, stamp, title, description, path, s);
    if (t > newest) {
      newest = t;
      slots_.newestSlot = i;
      table.latestIndex = s;
    }
  }
}

bool SavedGames::WriteImage(const std::string& path) {
  return HasImage() && Kept(path, ReplaceWithImage(path));
}

bool SavedGames::HasImage() {
  // Without a snapshot there is nothing to store, and an empty file must not replace a save.
  if (image_.size() > 0)
    return true;
  platform_.messageBox.Show(resources::kSaveFailedText, caption_, platform::MB_ICONERROR);
  return false;
}

platform::WriteResult SavedGames::ReplaceWithImage(const std::string& path) {
  return platform_.folders.ReplaceFile(
      path, std::span(image_.data(), static_cast<std::size_t>(image_.size())));
}

bool SavedGames::Kept(const std::string& path, const platform::WriteResult& written) {
  if (!written) {
    // The box names the file and the system's reason after the usual text, so that the player
    // can tell a full disk from a folder that refuses the file (and standard error keeps it, as
    // every error box).
    const std::string text = WriteFailureText(resources::kSaveFailedText, path, written,
                                              parts_.saveFolder, platform_.codec);
    platform_.messageBox.Show(text, caption_, platform::MB_ICONERROR);
    return false;
  }
  // What the player read and saw so far is kept with the game, not only at the next script
  // call.
  parts_.globalSave.Write(false);
  return true;
}

bool SavedGames::ReadSlotFile(const std::string& path, ByteBuffer& image) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  image.Clear();
  // A file too large to be a save reads as an empty image, which is refused as damaged.
  if (!image.AppendFile(in, kSaveImageLimit))
    image.Free();
  return true;
}

std::string SavedGames::QuickSlotToWrite() const {
  std::tm limit{};
  limit.tm_year = 2038 - 1900;
  limit.tm_mon = 0;
  limit.tm_mday = 18;
  limit.tm_isdst = -1;
  std::time_t oldest = std::mktime(&limit);
  int k = 0;
  for (int s = 0; s < SaveSlots::kQuickSlotCount; ++s) {
    const std::string path = SlotPath(true, s);
    const std::time_t t = SlotFileTime(path);
    if (t == -1)
      return path;
    if (t < oldest) {
      oldest = t;
      k = s;
    }
  }
  return SlotPath(true, k);
}

void SavedGames::QuickSave() {
  ScanSlots();
  // Success stays silent, as the command asks; a failure is reported, since the player would
  // otherwise believe the game kept.
  if (!HasImage())
    return;
  std::string target;
  platform::WriteResult written;
  {
    // Another copy of the game on the folder chooses its slot the same way: the choice and the
    // write are one step for each, or two quick saves made at once would take the same free
    // slot and one would be lost.
    const std::unique_ptr<platform::FolderHold> others =
        platform_.folders.HoldWrites(parts_.saveFolder.path);
    target = QuickSlotToWrite();
    written = ReplaceWithImage(target);
  }
  Kept(target, written);
}

bool SavedGames::PickQuickLoad() {
  ScanSlots();
  char boxCaption[1200];
  std::snprintf(boxCaption, sizeof boxCaption, resources::kQuickLoadCaptionFormat,
                caption_.c_str());
  const SaveSlotTable& quick = slots_.quickSlots;
  std::string path;
  std::time_t newest = 0;
  for (std::size_t e = 0; e < quick.slotStates.size(); ++e) {
    if (quick.slotStates[e] != SaveSlotTable::kHasData)
      continue;
    const std::time_t t = SlotFileTime(quick.slotPaths[e]);
    if (path.empty() || t > newest) {
      newest = t;
      path = quick.slotPaths[e];
    }
  }
  if (path.empty() || SlotFileTime(path) == -1) {
    platform_.messageBox.Show(resources::kNoQuickSaveText, boxCaption,
                              platform::MB_ICONINFORMATION);
    return false;
  }
  if (platform_.messageBox.Show(resources::kLoadQuestion, boxCaption,
                                platform::MB_ICONQUESTION | platform::MB_YESNO) != platform::IDYES)
    return false;
  ByteBuffer image{ByteBuffer::kStepSaveImage};
  if (!ReadSlotFile(path, image))
    return false;
  if (const Check check = CheckImage(image); check != Check::Good) {
    platform_.messageBox.Show(RefusalText(check), boxCaption, platform::MB_ICONERROR);
    return false;
  }
  image_ = std::move(image);
  return true;
}

void SavedGames::OpenScreen(int saveLoadMode, int resultVariable) {
  resultVariable_ = resultVariable;
  slots_.numberedSlots.saveLoadMode = saveLoadMode;
}

SavedGames::Pick SavedGames::CarryOutPick() {
  const int a = slots_.chosenEntry;
  const SaveSlotTable& table = *slots_.currentTable;
  if (a == -1 || slots_.choiceMade != 1 || a < 0 ||
      static_cast<std::size_t>(a) >= table.slotPaths.size())
    return Pick::None;
  const std::string path = table.slotPaths[static_cast<std::size_t>(a)];
  if (slots_.numberedSlots.saveLoadMode == 0) {
    if (!WriteImage(path))
      return Pick::None;
    platform_.messageBox.Show(resources::kSavedText, caption_, platform::MB_ICONINFORMATION);
    return Pick::Saved;
  }
  if (table.slotStates[static_cast<std::size_t>(a)] == SaveSlotTable::kNoFile)
    return Pick::None;
  // The file is read beside the image and checked whole: a slot that cannot be read or is
  // damaged leaves the running game, and the image, as they were.
  ByteBuffer image{ByteBuffer::kStepSaveImage};
  const char* refusal = nullptr;
  if (!ReadSlotFile(path, image))
    refusal = resources::kLoadFailedText;
  else if (const Check check = CheckImage(image); check != Check::Good)
    refusal = RefusalText(check);
  if (refusal != nullptr) {
    platform_.messageBox.Show(refusal, caption_, platform::MB_ICONERROR);
    return Pick::None;
  }
  image_ = std::move(image);
  return Pick::Loaded;
}

}  // namespace quill
