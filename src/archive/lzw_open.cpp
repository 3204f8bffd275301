// Start-up of the resource manager: the system file, the three index/data pairs, the optional
// patch pair and script 0.
#include <algorithm>
#include <utility>

#include "archive/lzss.h"
#include "archive/lzw.h"
#include "archive/size_header.h"
#include "resources/engine_strings.h"
#include "script/script_exception.h"

namespace quill {
namespace {

// Record 0 is the caption, 1 the key list, 2 to 4 the text-window specs and 5 the empty-slot
// label; further records are ignored.
constexpr std::size_t kSystemRecordCount = 6;

[[noreturn]] void ThrowCannotOpen(const std::string& path) {
  throw ScriptException::Format(resources::kCannotOpenFormat, path.c_str());
}

}  // namespace

// The archives come first because LoadScript finds script 0 through the parsed index entries.
void LZW::OpenArchivesAndStartScript(const std::string& folder) {
  OpenArchives(folder);
  if (LoadScript(0) == 0)
    throw ScriptException(resources::kNoStartScript);
}

// The system file and the three index files are required: a failure throws with the path
// concerned. The patch pair may be absent.
void LZW::OpenArchives(const std::string& folder) {
  const std::string systemPath = folder + "/dSy.dat";
  std::vector<std::string> records;
  if (LoadSystemFile(records, systemPath) == 0 || records.size() < kSystemRecordCount)
    ThrowCannotOpen(systemPath);
  system_.windowCaption = records[0];
  ParseSystemKeys(records[1]);
  std::copy_n(records.begin() + 2, system_.textWindowSpecs.size(), system_.textWindowSpecs.begin());
  system_.emptySlotLabel = records[5];

  const auto indexPair = [&](const char* indexName) {
    const std::string path = folder + "/" + indexName;
    ByteBuffer index(ByteBuffer::kStepCData);
    if (LoadCompressedFile(index, path) == 0)
      ThrowCannotOpen(path);
    ParseArchiveIndex(std::span<const std::uint8_t>(index.data(), index.size()));
  };
  // A data file that does not open leaves its entries unreadable; ReadEntry reports them.
  indexPair("dSch.dat");
  scriptData_.Open(folder + "/dSc.dat");
  indexPair("dPih.dat");
  pictureData_.Open(folder + "/dPi.dat");
  pictureDataAlt_.Open(folder + "/dPia.dat");
  indexPair("dSo.dat");
  soundData_.Open(folder + "/dSoh.dat");

  ByteBuffer patchIndex(ByteBuffer::kStepCData);
  // Without a readable patch index, patchLoaded stays as it was and the patch data file is not
  // opened. ReadRawClip looks for patch entries only when patchLoaded is 1.
  if (LoadCompressedFile(patchIndex, folder + "/patch01.dat") != 0) {
    ParseArchiveIndex(std::span<const std::uint8_t>(patchIndex.data(), patchIndex.size()));
    patchLoaded = 1;
    patchData_.Open(folder + "/patch02.dat");
  }
}

int LZW::LoadSystemFile(std::vector<std::string>& records, const std::string& path) {
  const auto file = ReadWholeFile(path);
  return file ? ParseSystemFile(*file, records) : 0;
}

int LZW::ParseSystemFile(std::span<const std::uint8_t> bytes, std::vector<std::string>& records) {
  const auto header = ReadSizeHeader(bytes);
  if (!header)
    return 0;
  // The claimed unpacked size is capped by MaxOutput for the stored size, so a damaged header
  // alone cannot set the size of the allocation.
  unpackedBuffer.assign(
      std::min<std::size_t>(header->unpackedSize, lzss::MaxOutput(header->storedSize)), 0);
  packedBuffer.assign(bytes.begin() + kSizeHeaderLength,
                      bytes.begin() + kSizeHeaderLength + header->storedSize);
  const auto n = static_cast<std::size_t>(DecodeLzss(header->storedSize));
  // The body is a record stream like a compiled script's; each record counts up to its first
  // zero byte.
  ScriptLineStore store;
  if (!store.Parse(std::span(unpackedBuffer).first(n))) {
    FreeWorkBuffers();
    return 0;
  }
  records.clear();
  for (const ScriptLine& line : store.Lines()) {
    const auto text = std::span(line.text).first(static_cast<std::size_t>(line.length));
    records.emplace_back(text.begin(), std::find(text.begin(), text.end(), std::uint8_t{0}));
  }
  FreeWorkBuffers();

  // The two raw sections, each after its own length code.
  std::size_t at = kSizeHeaderLength + header->storedSize;
  // With a stored size of 100, section A's code starts at 16 + 100 = 116 and its bytes at 124; a
  // length of 30 puts B's code at 154. A failure here returns 0 although records is already
  // filled.
  for (ByteBuffer* section : {&system_.buttonMapSectionA, &system_.buttonMapSectionB}) {
    const auto length = DecodeDigitCodeAt(bytes, at);
    at += kDigitCodeLength;
    if (!length || *length > bytes.size() - std::min(at, bytes.size()))
      return 0;
    section->Clear();
    if (!section->Append(bytes.data() + at, *length))
      return 0;
    at += *length;
  }
  return 1;
}

void LZW::ParseSystemKeys(std::string keyList) {
  system_.keyListText = std::move(keyList);
  const std::string& text = system_.keyListText;
  system_.systemKeys.Parse(
      std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
  // Copies, taken once after parsing. A key absent from the list gives 0; one whose only token has
  // no value bytes gives -1.
  system_.screenWidth = system_.systemKeys.Get("W:");
  system_.screenHeight = system_.systemKeys.Get("H:");
  system_.textWindowKind = system_.systemKeys.Get("T:");
  system_.clickWaitAnimation = system_.systemKeys.Get("C:");
  // A count of 0 or -1 adds no flags; 3 adds flags 0, 1 and 2.
  seenFlagCount = system_.systemKeys.Get("BV:");
  for (int i = 0; i < seenFlagCount; ++i)
    PictureSeenFlags.emplace(i, 0);
}

// With three 'b' entries a kind of 5 becomes 2. The indexes must be parsed first, and each further
// call subtracts again.
void LZW::TextWindowKindToSetIndex() {
  system_.textWindowKind -= EntryCount('b');
}

// Matches the entry's number, not its position; the first of duplicates wins. The pointer goes
// into the entry list and holds only while that list is unchanged.
const ArchiveMap* LZW::ScriptEntry(int n) const {
  const auto& scripts = Entries('a');
  const auto it = std::find_if(scripts.begin(), scripts.end(), [n](const ArchiveMap& e) {
    return e.number == static_cast<std::uint32_t>(n);
  });
  return it == scripts.end() ? nullptr : &*it;
}

// Only the index is consulted, so LoadScript can still return 0 when the script's data is
// unreadable.
bool LZW::HasScript(int n) const {
  return ScriptEntry(n) != nullptr;
}

int LZW::LoadScript(int n) {
  const ArchiveMap* it = ScriptEntry(n);
  if (it == nullptr)
    return 0;
  // An unreadable script is as missing as one no entry carries.
  std::vector<std::uint8_t> bytes;
  if (TakeEntry(ReadEntry(*it, kGroupScripts, 0), bytes) == 0)
    return 0;
  if (!scriptLines.Parse(bytes))
    return 0;
  // Replaced only after the parse succeeds, so a failed load keeps the previous bytes here.
  scriptBytes = std::move(bytes);
  ScriptLine end;
  end.SetText(kFileEndText);
  scriptLines.Rewind(end);
  return 1;
}

}  // namespace quill
