// The slot files: the scan that fills the slot tables, the writing or reading of the slot the
// save/load screen chose, and the engine mode's return after that screen.
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <span>

#include "resources/save_strings.h"
#include "save/write_failure.h"
#include "script/main_executive.h"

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

}  // namespace

std::string MainExecutive::SlotPath(bool quick, int slot) const {
  char name[32];
  std::snprintf(name, sizeof name, quick ? "/Qsave%02d.dat" : "/save%02d.dat", slot);
  return saveFolder + name;
}

std::time_t MainExecutive::SlotFileTime(const std::string& path) const {
  return platform_.folders.ModifiedTime(path);
}

void MainExecutive::ScanSaveSlots() {
  SaveSlotTable& numbered = saveSlots.numberedSlots;
  SaveSlotTable& quick = saveSlots.quickSlots;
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
    if (!r.Int(version) || version != dataVersion) {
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
      saveSlots.newestSlot = i;
      table.latestIndex = s;
    }
  }
}

void MainExecutive::RestoreModeAfterDialog() {
  mode = savedMode;
  textWin.menuActive = 0;
  textWin.RefillPageFromCheckpoint();
}

bool MainExecutive::WriteSaveImage(const std::string& path) {
  // Without a snapshot there is nothing to store, and an empty file must not replace a save.
  if (saveImage.size() <= 0) {
    platform_.messageBox.Show(resources::kSaveFailedText, caption, platform::MB_ICONERROR);
    return false;
  }
  const platform::WriteResult written = platform_.folders.ReplaceFile(
      path, std::span(saveImage.data(), static_cast<std::size_t>(saveImage.size())));
  if (!written) {
    // The box names the file and the system's reason after the usual text, so that the player
    // can tell a full disk from a folder that refuses the file (and standard error keeps it, as
    // every error box).
    const std::string text =
        WriteFailureText(resources::kSaveFailedText, path, written, platform_.codec);
    platform_.messageBox.Show(text, caption, platform::MB_ICONERROR);
    return false;
  }
  // What the player read and saw so far is kept with the game, not only at the next script
  // call.
  SaveGlobalData();
  return true;
}

bool MainExecutive::ReadSlotFile(const std::string& path, ByteBuffer& image) {
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return false;
  image.Clear();
  // A file too large to be a save reads as an empty image, which is refused as damaged.
  if (!image.AppendFile(in, kSaveImageLimit))
    image.Free();
  return true;
}

void MainExecutive::SaveOrLoadSlot() {
  SaveSlots& slots = saveSlots;
  const int a = slots.chosenEntry;
  const SaveSlotTable& table = *slots.currentTable;
  if (a == -1 || slots.choiceMade != 1 || a < 0 ||
      static_cast<std::size_t>(a) >= table.slotPaths.size()) {
    RestoreModeAfterDialog();
    return;
  }
  const std::string path = table.slotPaths[static_cast<std::size_t>(a)];
  if (slots.numberedSlots.saveLoadMode == 0) {
    if (WriteSaveImage(path)) {
      SetVariable(saveResultVariable, 1);
      platform_.messageBox.Show(resources::kSavedText, caption, platform::MB_ICONINFORMATION);
    }
    RestoreModeAfterDialog();
    return;
  }
  if (table.slotStates[static_cast<std::size_t>(a)] == SaveSlotTable::kNoFile) {
    RestoreModeAfterDialog();
    return;
  }
  // The file is read beside the snapshot and checked whole: a slot that cannot be read or is
  // damaged leaves the running game, and the snapshot, as they were.
  ByteBuffer image{ByteBuffer::kStepSaveImage};
  const char* refusal = nullptr;
  if (!ReadSlotFile(path, image))
    refusal = resources::kLoadFailedText;
  else if (const SaveImageCheck check = CheckSaveImage(image); check != SaveImageCheck::Good)
    refusal = check == SaveImageCheck::OtherVersion ? resources::kOtherVersionSaveText
                                                    : resources::kLoadFailedText;
  if (refusal != nullptr) {
    platform_.messageBox.Show(refusal, caption, platform::MB_ICONERROR);
    RestoreModeAfterDialog();
    return;
  }
  saveImage = std::move(image);
  SetVariable(saveResultVariable, 1);
  RestoreModeAfterDialog();
  ApplySaveImage();
}

}  // namespace quill
