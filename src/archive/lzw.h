// The resource manager: opens the system file and the archive pairs of the game folder, files
// every entry by its type letter, and reads entries (stored or LZSS-packed, patched where the
// letter honours patches) for the rest of the engine.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "archive/archive_map.h"
#include "archive/data_file.h"
#include "archive/data_table_readers.h"
#include "archive/system_data.h"
#include "base/byte_buffer.h"
#include "script/int_table.h"
#include "script/script_line_store.h"
#include "script/script_variables.h"

namespace quill {

class CPicture;
class CAnimation;
class AnimationData;
class AnimationSet;
class AnimationTimeline;
class PartSet;
class GGClickableMap;
namespace platform {
class Images;
class MessageBoxService;
}  // namespace platform

class LZW {
 public:
  // File groups of ReadEntry.
  static constexpr int kGroupScripts = 1;   // dSc.dat
  static constexpr int kGroupPictures = 2;  // dPi.dat / dPia.dat, or the patch data

  // Without picture decoders no picture loads; the engine's resource manager has them.
  LZW();
  LZW(platform::Images& images, platform::MessageBoxService& messageBox);
  ~LZW();
  LZW(const LZW&) = delete;
  LZW& operator=(const LZW&) = delete;

  // Start-up: OpenArchives, then script 0; throws "開始スクリプトを開けません" without it.
  void OpenArchivesAndStartScript(const std::string& folder);
  // Opens and indexes everything; throws "%s開けません" for a missing or damaged system or
  // index file. A missing patch pair is no error.
  void OpenArchives(const std::string& folder);
  // Appends the unpacked body of a header-plus-LZSS file to out; 0 when the file cannot be
  // opened or is damaged, else 1.
  int LoadCompressedFile(ByteBuffer& out, const std::string& path);
  // Files the records of one unpacked index.
  void ParseArchiveIndex(std::span<const std::uint8_t> buffer);
  // Reads an entry into the work buffer (followed by a zero byte) and returns its content
  // length, or -1 when it cannot be read whole.
  int ReadEntry(const ArchiveMap& entry, int group, int packed);
  // The work buffer as the last ReadEntry left it: the content and the zero byte after it;
  // empty once the buffers are freed.
  std::span<const std::uint8_t> WorkBuffer() const { return unpackedBuffer; }
  void FreeWorkBuffers();

  // The system file: its six records into records, the raw sections into their buffers. 0
  // when it cannot be opened or is damaged.
  int LoadSystemFile(std::vector<std::string>& records, const std::string& path);
  // The same over the file's bytes.
  int ParseSystemFile(std::span<const std::uint8_t> file, std::vector<std::string>& records);
  // Keeps keyList as the key list text, parses it into the system keys and sets the copies
  // and the seen flags.
  void ParseSystemKeys(std::string keyList);
  // What the system file and the name lists gave.
  const SystemData& System() const { return system_; }
  // A "T:" past the pictures names an animation set of the list: the kind becomes that set's
  // index, as the message window reads it from then on.
  void TextWindowKindToSetIndex();

  // Script n: the first 'a' entry whose number is n, read into scriptBytes and split into the
  // lines of scriptLines with the cursor on the first. 0 when no entry carries n or it cannot
  // be read or split (the loaded script then stays).
  int LoadScript(int n);
  // Whether a script entry carries the number n.
  bool HasScript(int n) const;
  // The running script as LoadScript read it: its decoded record stream, and its lines that
  // the script cursor moves over.
  const std::vector<std::uint8_t>& ScriptBytes() const { return scriptBytes; }
  ScriptLineStore& ScriptLines() { return scriptLines; }

  // The entries of a type letter ('l' has its single entry in intTableEntry instead).
  const std::vector<ArchiveMap>& Entries(char letter) const;
  int EntryCount(char letter) const { return static_cast<int>(Entries(letter).size()); }
  // The last 'l' record of the indexes: the integer table's entry.
  const ArchiveMap& IntTableEntry() const { return intTableEntry; }
  // Whether the patch pair opened: its entries then stand in for pictures, voices and streams.
  bool PatchLoaded() const { return patchLoaded == 1; }
  // Entry `index` of `letter` read whole into out, from the letter's data file and unpacked as
  // the letter is stored (patches are not applied); the readers of definitions build on it. 0
  // for an index outside the list or an unreadable entry.
  int ReadLetterEntry(char letter, int index, std::vector<std::uint8_t>& out);

  // Pictures: the shared picture of 'b' entry n, decoded once and kept in pictureCache.
  // 1 when this call decoded it, 0 when it came from the cache or is unavailable; either way
  // the picture (if any) is placed at (x, y) and counts one more holder.
  int LoadPicture(int n, int x, int y);
  // The picture in slot n, or none; a number without a slot gets an empty one.
  std::shared_ptr<CPicture> GetCachedPicture(int n);
  void SetCachedPicture(int n, std::shared_ptr<CPicture> picture);
  // The picture in slot n, or none; no slot is made.
  std::shared_ptr<CPicture> CachedPicture(int n) const;
  // The pictures the numbered slots hold, by number: what a save image records of the cache.
  std::vector<const CPicture*> CachedPictures() const;
  // A picture a save image recorded, decoded again into slot n at (x, y) with the holder count
  // it had; one that cannot be decoded any more is left out.
  void RestoreCachedPicture(int n, int x, int y, int refCount);
  // Empties slot n: the cache lets go of its picture, which lives on while other holders keep
  // it.
  void ReleasePicture(int n);
  // Empties slot n when the cache is the only holder of its picture.
  void ReleasePictureIfUnheld(int n);
  // Empties every picture slot, for a new game or a loaded save; the pictures live on while
  // other holders keep them.
  void ReleaseCachedPictures();
  // The picture sequence in slot n, or none; no slot is made.
  std::shared_ptr<CAnimation> CachedAnimation(int n) const;
  // Whether sequence n has a slot, empty or not; each entry of the list has one.
  bool HasAnimationSlot(int n) const { return animationCache.contains(n); }
  void ReleaseAnimation(int n);

  // The picture-seen flags: flag n (below SeenFlagCount, the "BV:" key) is set when picture n
  // is shown; the global save keeps them.
  int SeenFlagCount() const { return seenFlagCount; }
  // Flag n; 0 for a flag not held.
  int PictureSeenFlag(int n) const;
  void SetPictureSeenFlag(int n, int value) { PictureSeenFlags[n] = value; }
  // The flags as negative script variable numbers address them (a read of one not held makes
  // it).
  ScriptVariables::SeenFlags& SeenFlagVariables() { return PictureSeenFlags; }
  // A new picture (uncached, numbered -1) from 'o' entry k, the index bitmap of a clickable map;
  // none for a number outside the list or an unreadable or damaged entry.
  std::shared_ptr<CPicture> LoadIndexPicture(int k);
  // The same for 'n' entry k, a rule picture of the rule transitions.
  std::shared_ptr<CPicture> LoadRulePicture(int k);

  // Definition entries (lzw_definitions.cpp). Every reader holds the entry's counts to what
  // its bytes hold; an entry that cannot be read leaves its object unchanged.
  // Clip n ('p'), appended to clip.
  void ReadAnimationData(AnimationData& clip, int n);
  // Picture sequence n ('c') in animationCache at (x, y), its pictures loaded: 1 when read
  // now, 0 when it was cached (then only moved) or cannot be read (an entry without frames
  // cannot).
  int LoadAnimation(int n, int x, int y);
  // Set n ('f'); the set keeps its defaults when the entry cannot be read.
  void ReadAnimationSet(AnimationSet& set, int n);
  // Action sequence n ('m') through its entry buffer.
  void LoadAnimationDefinition(int n, AnimationTimeline& sequence);
  // Part set n ('d') with its group-1, group-2 and own pictures loaded: 1 when read, else 0.
  int LoadPartSet(int n, int loadArgument, PartSet& partSet);
  // Clickable map i ('e'); unused is not used. 1 when read, else 0.
  int LoadClickableMap(int i, int unused, GGClickableMap& map);
  // The index bitmap of a map from its 'o' entry; a number outside the list or an entry that
  // cannot be read or decoded leaves the map's picture as it was.
  void LoadIndexMap(GGClickableMap& map);
  // Gives back the picture uses of a set that is not shown, and lets go of its playback's
  // pictures.
  void ReleaseAnimationSetPictures(AnimationSet& set);
  // The same, sparing the set's current state (and, while it is shown, its playback).
  void ReleaseAnimationSetPicturesKeepCurrent(AnimationSet& set);

  // Sound clips, raw: 1 with the entry's bytes in out, 0 for an index outside the list, an
  // empty entry or one that cannot be read. Voices and streams honour patches.
  int ReadVoice(int i, std::vector<std::uint8_t>& out);
  int ReadSoundEffect(int i, std::vector<std::uint8_t>& out);
  int ReadBgmStream(int i, std::vector<std::uint8_t>& out);

  // Data tables and name lists, read at start-up.
  void ReadIntTable(std::vector<std::int32_t>& out);
  void ReadTableList(std::vector<IntTable>& out);
  void ReadKeyedLists(ScriptArrayValues& arrays);
  void ReadPairLists(std::vector<std::pair<std::int32_t, std::int32_t>>& out);
  void ReadBgmFileNames();
  void ReadMovieFileNames();

 private:
  ArchiveEntryList& ListFor(char letter);
  // The first script entry whose number is n, or null.
  const ArchiveMap* ScriptEntry(int n) const;
  // After a ReadEntry that gave length: copies the content into out (unless length is -1) and
  // frees the work buffers; 1 when copied.
  int TakeEntry(int length, std::vector<std::uint8_t>& out);
  // The raw bytes of an entry of dSoh.dat, or of patch02.dat for the first patch entry that
  // replaces it; see ReadVoice.
  int ReadRawClip(char letter, int i, bool patched, std::vector<std::uint8_t>& out);
  void ReadNameList(char letter, std::vector<std::string>& names);
  // Decodes the content of unpackedBuffer (n bytes) as a picture item; none without decoders
  // or for a damaged item.
  std::shared_ptr<CPicture> DecodeWorkBuffer(int n, int number);
  std::shared_ptr<CPicture> LoadUncachedPicture(char letter, int k);
  // A data file that is missing or too short for one of its entries is named to the player
  // once (a box and standard error); its entries then read as unreadable without a word.
  void ReportUnreadable(const DataFile& file, const ArchiveMap& entry);

  // Decodes inputLength bytes of packedBuffer into unpackedBuffer; returns the count written.
  int DecodeLzss(std::size_t inputLength);

  platform::Images* images_ = nullptr;
  platform::MessageBoxService* messageBox_ = nullptr;

  std::array<ArchiveEntryList, 19> lists_;

  DataFile scriptData_;      // dSc.dat
  DataFile pictureData_;     // dPi.dat
  DataFile pictureDataAlt_;  // dPia.dat
  DataFile soundData_;       // dSoh.dat
  DataFile patchData_;       // patch02.dat
  std::vector<const DataFile*> reportedFiles_;

  // Caches: slots keyed by picture and animation number.
  std::map<int, std::shared_ptr<CPicture>> pictureCache;
  std::map<int, std::shared_ptr<CAnimation>> animationCache;

  ArchiveMap intTableEntry;

  // The decoded record stream of the running script, as LoadScript read it, and its lines.
  std::vector<std::uint8_t> scriptBytes;
  ScriptLineStore scriptLines;

  SystemData system_;

  ScriptVariables::SeenFlags PictureSeenFlags;
  int seenFlagCount = 0;

  int patchLoaded = 0;

  // Work area of the entry reader.
  std::vector<std::uint8_t> packedBuffer;
  std::vector<std::uint8_t> unpackedBuffer;
  std::size_t unpackedSize = 0;
};

}  // namespace quill
