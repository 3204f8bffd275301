#include "save/global_save.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>

#include "resources/engine_strings.h"
#include "save/player_settings.h"
#include "save/put_bytes.h"
#include "save/write_failure.h"

namespace quill {
namespace {

// What follows the check value: the volumes, the sound switches, the text timing and glyph
// options, the transparency byte, the two colours, the custom colours and the effect settings.
constexpr std::size_t kTailBytes =
    4 * (3 + 1 + 3 + 4 + 4) + 1 + 4 * 2 +
    2 * 4 * std::tuple_size_v<decltype(TextOptions::customTextColours)> + 4 * 3;

// Larger than any file this game can write: a read mark per byte of every script (a line takes
// more than one), every global variable and seen flag, and room to spare for the fixed fields
// and for the scripts of an older release of the game. A larger file is refused unread.
std::size_t GlobalSaveLimit(const LZW& lzw, std::int32_t globalVariableCount) {
  constexpr std::size_t kSpare = 1 << 20;
  std::size_t limit = kSpare;
  for (const ArchiveMap& script : lzw.Entries('a'))
    limit += 4 + script.unpackedSize;
  limit += 4 * (static_cast<std::size_t>(std::max(globalVariableCount, 0)) + 1);
  limit += (static_cast<std::size_t>(std::max(lzw.SeenFlagCount(), 0)) + 7) / 8;
  return limit;
}

// The two reads of one pass over the file: each field at its offset, and after the first
// failed read every later one is skipped so that the fields keep their values.
class FieldReader {
 public:
  explicit FieldReader(const ByteBuffer& buffer) : buffer_(buffer) {}

  bool Int(std::int32_t& value) {
    std::uint8_t b[4];
    if (!Bytes(b, 4))
      return false;
    value = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
        static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24);
    return true;
  }
  template <typename T>
  bool Into(T& field) {
    std::int32_t v = 0;
    if (!Int(v))
      return false;
    field = static_cast<T>(v);
    return true;
  }
  // A setting the player sets with a control: held to the control's range, since a value no
  // control gives (an edited or damaged file) would reach timings and tables unchecked.
  template <typename T>
  bool Clamped(T& field, std::int32_t lowest, std::int32_t highest) {
    std::int32_t v = 0;
    if (!Int(v))
      return false;
    field = static_cast<T>(std::clamp(v, lowest, highest));
    return true;
  }
  template <typename T>
  bool Switch(T& field) {
    return Clamped(field, 0, 1);
  }
  template <typename T>
  bool Colour(T& field) {
    std::int32_t v = 0;
    if (!Int(v))
      return false;
    field = static_cast<T>(static_cast<std::uint32_t>(v) & 0xFFFFFFu);
    return true;
  }
  bool Bytes(void* destination, std::size_t n) {
    if (failed_ || !buffer_.ReadAt(destination, offset_, n)) {
      failed_ = true;
      return false;
    }
    offset_ += n;
    return true;
  }
  // Skips n bytes when they are all present.
  bool Skip(std::size_t n) {
    if (failed_ || offset_ + n > static_cast<std::size_t>(buffer_.size())) {
      failed_ = true;
      return false;
    }
    offset_ += n;
    return true;
  }
  std::size_t Left() const { return static_cast<std::size_t>(buffer_.size()) - offset_; }
  bool Failed() const { return failed_; }

 private:
  const ByteBuffer& buffer_;
  std::size_t offset_ = 0;
  bool failed_ = false;
};

std::string GlobalSavePath(const std::string& folder) {
  return folder + "/" + GlobalSaveFile::kName;
}

}  // namespace

GlobalSave::GlobalSave(const Parts& parts, platform::Platform& platform, const std::string& caption)
    : parts_(parts),
      platform_(platform),
      caption_(caption),
      file_(platform.folders, platform.clock) {}

std::string GlobalSave::Path() const {
  return GlobalSavePath(parts_.saveFolder.path);
}

GlobalSaveFile::Layout GlobalSave::Layout() const {
  return {parts_.dataVersion, parts_.variables.GlobalCount(), parts_.lzw.SeenFlagCount(),
          kTailBytes, GlobalSaveLimit(parts_.lzw, parts_.variables.GlobalCount())};
}

ByteBuffer GlobalSave::Bytes() const {
  const Parts& p = parts_;
  const CTextWin& textWin = p.textWin;
  const Sound& sound = p.sound;
  ByteBuffer b{ByteBuffer::kStepGlobalSave};
  PutInt(b, p.dataVersion);
  PutInt(b, startCounter_);
  const PlayerSettings& s = p.settings;
  PutInt(b, s.FullScreen());
  PutInt(b, s.ScaleBySoftware());
  PutInt(b, s.TextSpeedMenuId());
  PutInt(b, s.VoiceSwitch());
  PutInt(b, s.EffectSwitch());
  PutInt(b, s.BgmSwitch());
  for (int v : s.TextStyleSetting())
    PutInt(b, v);
  PutInt(b, p.fastForward.SkipUnread());
  for (int v : s.DisplaySettings())
    PutInt(b, v);

  PutInt(b, static_cast<std::int32_t>(p.readMarks.All().size()));
  for (const auto& [script, marks] : p.readMarks.All()) {
    const std::int32_t n = marks.empty() ? 0 : std::max(0, marks.rbegin()->first);
    PutInt(b, n);
    for (std::int32_t key = 1; key <= n; ++key) {
      const auto it = marks.find(key);
      const std::uint8_t mark = it == marks.end() ? 0 : it->second;
      b.Append(&mark, 1);
    }
  }

  // The whole value is kept (not only its low byte): a slot holds a little-endian integer, so
  // files whose upper bytes are zero read the same either way.
  for (std::int32_t key = 0; key <= p.variables.GlobalCount(); ++key)
    PutInt(b, p.variables.GlobalValue(key));

  const LZW& lzw = p.lzw;
  std::uint32_t seen = 0;
  const int flagCount = std::max(0, lzw.SeenFlagCount());
  for (int byte = 0; byte < (flagCount + 7) / 8; ++byte) {
    std::uint8_t packed = 0;
    for (int bit = 0; bit < 8 && byte * 8 + bit < flagCount; ++bit) {
      if (lzw.PictureSeenFlag(byte * 8 + bit) != 0) {
        packed |= static_cast<std::uint8_t>(1u << bit);
        ++seen;
      }
    }
    b.Append(&packed, 1);
  }
  PutInt(b, static_cast<std::int32_t>(
                GlobalSaveFile::CheckValue(seen, static_cast<std::uint32_t>(startCounter_))));

  const Sound::Settings levels = sound.SavedSettings();
  PutInt(b, levels.bgmVolume);
  PutInt(b, levels.voiceVolume);
  PutInt(b, levels.effectVolume);
  PutInt(b, levels.bgVoiceVolume);
  PutInt(b, levels.skipVoiceOnPage);
  PutInt(b, levels.duckOn);
  PutInt(b, levels.bgVoiceOn);
  PutInt(b, textWin.Speed().ms);
  PutInt(b, textWin.Speed().chosenMs);
  PutInt(b, textWin.AutoAdvance().WaitPerChar());
  PutInt(b, textWin.AutoAdvance().Flag());
  const TextOptions& o = textWin.Options();
  PutInt(b, o.antiAlias);
  PutInt(b, o.shadow);
  PutInt(b, o.outline);
  PutInt(b, o.darken);
  b.Append(&o.transparency, 1);
  PutInt(b, static_cast<std::int32_t>(o.textColour));
  PutInt(b, static_cast<std::int32_t>(o.edgeColour));
  for (std::size_t i = 0; i < o.customTextColours.size(); ++i) {
    PutInt(b, static_cast<std::int32_t>(o.customTextColours[i]));
    PutInt(b, static_cast<std::int32_t>(o.customEdgeColours[i]));
  }
  PutInt(b, p.noTransitionsWhileSkipping);
  PutInt(b, p.noTransitions);
  PutInt(b, s.ConfirmExit());
  return b;
}

ByteBuffer GlobalSave::BytesToWrite() {
  parts_.settings.SetTextStyleSetting(parts_.textWin.TextStyle());
  return Bytes();
}

void GlobalSave::Write(bool atShutdown) {
  // Without a save folder (an engine that never finished its start-up) there is nowhere to
  // write, and a bare name would land in whatever folder the process runs in.
  const std::string& folder = parts_.saveFolder.path;
  if (folder.empty())
    return;
  // A periodic write still running goes first: this one holds newer bytes and must land last.
  FinishBackgroundWrite();
  const ByteBuffer b = BytesToWrite();
  file_.NoteWriteBegun();
  const platform::WriteResult written =
      file_.Write(folder, std::span(b.data(), static_cast<std::size_t>(b.size())), Layout());
  TellOutcome(written, atShutdown);
}

void GlobalSave::WriteReadMarksWhenDue() {
  TakeBackgroundResult();
  const std::string& folder = parts_.saveFolder.path;
  if (folder.empty() || !ReadMarkWriteDue())
    return;
  auto bytes = std::make_shared<const ByteBuffer>(BytesToWrite());
  file_.NoteWriteBegun();
  background_.Start([this, folder, bytes, layout = Layout()] {
    return file_.Write(folder, std::span(bytes->data(), static_cast<std::size_t>(bytes->size())),
                       layout);
  });
}

void GlobalSave::FinishBackgroundWrite() {
  background_.Finish();
  TakeBackgroundResult();
}

void GlobalSave::TakeBackgroundResult() {
  if (const std::optional<platform::WriteResult> written = background_.TakeResult())
    TellOutcome(*written, false);
}

void GlobalSave::TellOutcome(const platform::WriteResult& written, bool atShutdown) {
  // A write that fails leaves the old file; the next call tries again. The player hears of it
  // once (a full disk or a read-only folder would otherwise go unnoticed until the read marks
  // and settings are missing); standard error hears of every one.
  const bool firstFailure = file_.FirstFailureOfARun(!written);
  if (written)
    return;
  file_.NoteWriteFailed();
  const std::string path = Path();
  // The box is left on standard error too; failures without one go there alone. A save folder
  // that could not be made was told at start-up, with what it costs.
  if (!firstFailure || atShutdown || !parts_.saveFolder.unmade.empty()) {
    TellWriteFailure("the global save", path, written, parts_.saveFolder);
    return;
  }
  const std::string text = WriteFailureText(resources::kGlobalSaveWriteFailedText, path, written,
                                            parts_.saveFolder, platform_.codec);
  platform_.messageBox.Show(text, caption_, platform::MB_ICONWARNING);
}

void GlobalSave::Read() {
  const std::string& folder = parts_.saveFolder.path;
  if (folder.empty())
    return;
  const GlobalSaveFile::Loaded loaded = file_.Load(folder, Layout());
  if (loaded.damaged)
    ReportUnreadable(loaded.movedTo);
  else if (loaded.fromBackup)
    std::fprintf(stderr, "quill: %s could not be read; its backup %s/%s was read instead\n",
                 Path().c_str(), folder.c_str(), GlobalSaveFile::kBackupName);
  if (loaded.bytes.size() > 0)
    Apply(loaded.bytes);
}

// The bytes were checked whole (GlobalSaveFile::IsIntact): every field up to the check value is
// there and right.
void GlobalSave::Apply(const ByteBuffer& b) {
  Parts& p = parts_;
  CTextWin& textWin = p.textWin;
  Sound& sound = p.sound;
  LZW& lzw = p.lzw;
  FieldReader r(b);
  std::int32_t version = -1;
  r.Int(version);

  std::int32_t storedCounter = 0;
  r.Int(storedCounter);
  startCounter_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(storedCounter) + 1u);

  // The settings take a read value to their controls' ranges themselves.
  PlayerSettings& s = p.settings;
  std::int32_t v = 0;
  if (r.Int(v))
    s.SetFullScreen(v);
  if (r.Int(v))
    s.SetScaleBySoftware(v);
  if (r.Int(v))
    s.SetTextSpeedMenuId(v);  // an id of no speed item changes nothing
  if (r.Int(v))
    s.SetVoiceSwitch(v);
  if (r.Int(v))
    s.SetEffectSwitch(v);
  if (r.Int(v))
    s.SetBgmSwitch(v);
  PlayerSettings::TextStyle style = s.TextStyleSetting();
  for (int& field : style)
    r.Into(field);  // indexes outside the font list take its first font
  s.SetTextStyleSetting(style);
  int skipUnread = p.fastForward.SkipUnread();
  r.Switch(skipUnread);
  p.fastForward.SetSkipUnread(skipUnread);
  PlayerSettings::DisplayValues values = s.DisplaySettings();
  for (int& field : values)
    r.Into(field);
  s.SetDisplaySettings(values);
  textWin.SetTextStyle(style);
  s.ApplyTo(textWin, sound, lzw);

  std::int32_t mapCount = 0;
  r.Int(mapCount);
  // The maps follow each other in script order.
  auto map = p.readMarks.All().begin();
  for (std::int32_t i = 0; i < mapCount && !r.Failed(); ++i) {
    std::int32_t n = 0;
    if (!r.Int(n))
      break;
    // Maps beyond the scripts this game has are passed over instead of being written into maps
    // that do not exist.
    if (map == p.readMarks.All().end()) {
      r.Skip(static_cast<std::size_t>(n));
      continue;
    }
    for (std::int32_t key = 1; key <= n; ++key) {
      std::uint8_t mark = 0;
      r.Bytes(&mark, 1);
      p.readMarks.SetMark(map->first, key, mark);
    }
    ++map;
  }

  for (std::int32_t key = 0; key <= p.variables.GlobalCount() && !r.Failed(); ++key) {
    std::int32_t value = 0;
    if (r.Int(value))
      p.variables.SetGlobalValue(key, value);
  }

  const int flagCount = std::max(0, lzw.SeenFlagCount());
  for (int byte = 0; byte < (flagCount + 7) / 8 && !r.Failed(); ++byte) {
    std::uint8_t packed = 0;
    if (!r.Bytes(&packed, 1))
      break;
    for (int bit = 0; bit < 8; ++bit)
      lzw.SetPictureSeenFlag(byte * 8 + bit, (packed >> bit) & 1);
  }

  std::int32_t check = 0;
  r.Int(check);

  // From here a field that is missing keeps its value, and so do all after it.
  Sound::Settings levels = sound.SavedSettings();
  r.Int(levels.bgmVolume);
  r.Int(levels.voiceVolume);
  r.Int(levels.effectVolume);
  r.Int(levels.bgVoiceVolume);
  r.Switch(levels.skipVoiceOnPage);
  r.Switch(levels.duckOn);
  r.Switch(levels.bgVoiceOn);
  sound.TakeSavedSettings(levels);
  p.moviePlayer.SetVolume(sound.BgmVolume());

  TextSpeed speed = textWin.Speed();
  r.Clamped(speed.ms, 0, kSlowestTextMs);
  r.Clamped(speed.chosenMs, 0, kSlowestTextMs);
  textWin.TakeSavedTextSpeed(speed.ms, speed.chosenMs);
  int autoWait = textWin.AutoAdvance().WaitPerChar();
  r.Clamped(autoWait, 0, kSlowestTextMs);
  textWin.AutoAdvance().SetWaitPerChar(autoWait);
  int autoFlag = textWin.AutoAdvance().Flag();
  r.Switch(autoFlag);
  textWin.AutoAdvance().SetFlag(autoFlag);
  TextOptions o = textWin.Options();
  r.Switch(o.antiAlias);
  r.Switch(o.shadow);
  r.Switch(o.outline);
  r.Switch(o.darken);
  const bool transparencyRead = r.Bytes(&o.transparency, 1);
  r.Colour(o.textColour);
  r.Colour(o.edgeColour);
  for (std::size_t i = 0; i < o.customTextColours.size(); ++i) {
    r.Colour(o.customTextColours[i]);
    r.Colour(o.customEdgeColours[i]);
  }
  textWin.TakeSavedOptions(o, transparencyRead);
  r.Switch(p.noTransitionsWhileSkipping);
  r.Switch(p.noTransitions);
  if (r.Int(v))
    s.SetConfirmExit(v);
}

void GlobalSave::ReportUnreadable(const std::string& movedTo) {
  const std::string path = Path();
  std::string text = resources::kGlobalSaveDamagedText;
  text += "\n";
  text += resources::kGlobalSaveDefaultsText;
  if (!movedTo.empty()) {
    text += "\n";
    text += resources::kGlobalSaveMovedText;
  }
  text += "\n\"";
  text += platform_.codec.Utf8ToSjis(movedTo.empty() ? path : movedTo);
  text += "\"";
  platform_.messageBox.Show(text, caption_, platform::MB_ICONWARNING);
}

}  // namespace quill
