// The executive's blob: written field by field in the layout of the save file, and read back
// whole, every count bounded by what the blob still holds.
#include "save/saved_executive.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "base/strict_reader.h"
#include "script/executive_mode.h"

namespace quill {
namespace {

// Collects the blob in memory, integers as four bytes with the lowest first. Take moves the bytes
// out, so it comes last.
class BlobOut {
 public:
  void Int(std::int32_t v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int shift = 0; shift < 32; shift += 8)
      bytes_.push_back(static_cast<std::uint8_t>(u >> shift));
  }
  void Bytes(const std::uint8_t* bytes, std::size_t n) {
    bytes_.insert(bytes_.end(), bytes, bytes + n);
  }
  // A count, then eight bytes a pair in ascending key order; an empty bank is just the count 0.
  void Pairs(const std::map<std::int32_t, std::int32_t>& bank) {
    Int(static_cast<std::int32_t>(bank.size()));
    for (const auto& [key, value] : bank) {
      Int(key);
      Int(value);
    }
  }
  // The line's stored length, then its text up to that length within the line's capacity.
  void LineText(const ScriptLine& line) {
    Int(line.length);
    Bytes(line.text.data(),
          static_cast<std::size_t>(std::clamp(line.length, 0, ScriptLine::kCapacity)));
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// Adds the stored pairs to the bank; a key stored twice keeps its later value. False means the
// blob ran short, and the bank may then hold part of the pairs.
bool ReadPairs(StrictReader& in, std::map<std::int32_t, std::int32_t>& into) {
  std::int32_t n = 0;
  // 8 is the size of one pair, which lets the count be checked against the bytes left before the
  // loop trusts it.
  in.Count(n, 8);
  for (std::int32_t i = 0; i < n && !in.Failed(); ++i) {
    std::int32_t key = 0;
    std::int32_t value = 0;
    in.Int(key);
    in.Int(value);
    into[key] = value;
  }
  return !in.Failed();
}

// A stored line of at most the line's capacity is taken; the bytes beyond it are passed over.
bool ReadLineText(StrictReader& in, ScriptLine& line) {
  std::span<const std::uint8_t> text;
  // The caller has already read line.length from the blob, since the two script lines store
  // different fields before their text.
  if (!in.Bytes(text, line.length))
    return false;
  const std::size_t kept = std::min<std::size_t>(text.size(), ScriptLine::kCapacity);
  std::copy_n(text.begin(), kept, line.text.begin());
  line.length = static_cast<std::int32_t>(kept);
  return true;
}

}  // namespace

std::string SaveTimeStamp() {
  int hour = -1;
  int minute = -1;
  int year = 0;
  int month = 0;
  int day = 0;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  // When the clock or the conversion fails, the starting values stay and the stamp reads "[-1:-1
  // 0,00/00]".
  if (now != static_cast<std::time_t>(-1) && localtime_r(&now, &local) != nullptr) {
    hour = local.tm_hour;
    minute = local.tm_min;
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
  }
  char text[64];
  std::snprintf(text, sizeof text, "[%02d:%02d %d,%02d/%02d]", hour, minute, year, month, day);
  return text;
}

std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> SavedArrays(
    const ScriptArrayMap& arrays) {
  std::map<std::int32_t, std::map<std::int32_t, std::int32_t>> kept;
  const auto count = static_cast<std::int32_t>(arrays.size());
  // With four arrays, keys 1, 2 and 3 get an entry. An absent array still gets an empty one,
  // because the blob stores banks by position, without their numbers.
  for (std::int32_t a = 1; a < count; ++a) {
    const auto it = arrays.find(a);
    kept[a] = it == arrays.end() ? std::map<std::int32_t, std::int32_t>{} : it->second;
  }
  return kept;
}

// The order of the writes is the format: ReadSavedExecutive takes the same fields in the same
// order, so a change here needs its counterpart there.
std::vector<std::uint8_t> SavedExecutiveBytes(const SavedExecutive& s) {
  BlobOut out;
  out.Int(static_cast<std::int32_t>(s.stamp.size()));
  out.Bytes(reinterpret_cast<const std::uint8_t*>(s.stamp.data()), s.stamp.size());
  out.Int(s.decodeLine.key);
  out.LineText(s.decodeLine);
  out.LineText(s.fetchLine);
  out.Int(s.readPosition);

  out.Int(static_cast<std::int32_t>(s.frames.size()));
  for (const CallFrame& f : s.frames) {
    for (const std::int32_t v : {f.script, f.line, f.textPosition, f.ifDepth, f.localCount})
      out.Int(v);
    out.Pairs(f.locals);
  }
  out.Int(s.ifDepth);
  // Passing through a map sorts the variables by key; of two pairs with one key the first is
  // written.
  out.Pairs(std::map<std::int32_t, std::int32_t>(s.gameVariables.begin(), s.gameVariables.end()));
  out.Int(s.localVariableCount);
  out.Pairs(s.localVariables);
  // No count goes before the arrays. The reader is told how many the game has, and another number
  // would shift every field after them.
  for (const auto& [a, entries] : s.arrays)
    out.Pairs(entries);
  for (const std::int32_t v : {s.pictureAnimationsActive, s.mode, s.scriptNumber, s.choiceListOpen,
                               s.endOfLine, s.lineIndex})
    out.Int(v);

  out.Int(static_cast<std::int32_t>(s.pictures.size()));
  for (const SavedExecutive::Picture& p : s.pictures) {
    for (const std::int32_t v : {p.number, p.x, p.y, p.refCount})
      out.Int(v);
  }

  out.Int(s.mapOpen);
  if (s.mapOpen != 0) {
    out.Int(s.mapIndex);
    out.Int(s.mapResultVariable);
    out.Int(s.mapEnabledOnly);
    // The flags have no count either; the reader takes their number from the map's buttons.
    for (const std::int32_t v : s.buttonEnabledFlags)
      out.Int(v);
  }
  // The length is in bytes, so eight fields store 32, and the reader can take them as a blob.
  out.Int(static_cast<std::int32_t>(4 * s.choiceSpriteFields.size()));
  for (const std::int32_t v : s.choiceSpriteFields)
    out.Int(v);
  out.Int(s.fullScreenTextLayout);
  for (const std::int32_t v : s.numberSlots)
    out.Int(v);
  const bool interrupted = std::any_of(s.frames.begin(), s.frames.end(), [](const CallFrame& f) {
    return f.interruptedClickWait != 0;
  });
  if (s.inputWait || interrupted) {
    // When only a frame's click wait needs keeping, a default wait fills the fields and the
    // leading 0 tells the reader to ignore it.
    const InputJumps::Wait w = s.inputWait.value_or(InputJumps::Wait{});
    for (const std::int32_t v : {s.inputWait ? 1 : 0, w.lines.left, w.lines.right,
                                 w.lines.wheelDown, w.lines.wheelUp, w.elapsed, w.timeout})
      out.Int(v);
    // One flag a frame, bottom first, matching the frame count stored earlier.
    for (const CallFrame& f : s.frames)
      out.Int(f.interruptedClickWait);
  }
  return out.Take();
}

// Fills a separate object and returns it only when everything fits, so a refused blob changes
// nothing. Most reads go unchecked here; the reader remembers a failure and the end tests it once,
// while the loops stop early on it.
std::optional<SavedExecutive> ReadSavedExecutive(
    std::span<const std::uint8_t> blob, std::int32_t arrayCount,
    const std::vector<std::unique_ptr<GGClickableMap>>& maps) {
  StrictReader in(blob);
  SavedExecutive s;
  in.String(s.stamp);
  in.Int(s.decodeLine.key);
  in.Int(s.decodeLine.length);
  ReadLineText(in, s.decodeLine);
  in.Int(s.fetchLine.length);
  ReadLineText(in, s.fetchLine);
  in.Int(s.readPosition);

  std::int32_t depth = 0;
  // A frame takes at least 24 bytes: five numbers and the count of its local variables, which may
  // be 0.
  in.Count(depth, 6 * 4);
  for (std::int32_t i = 0; i < depth && !in.Failed(); ++i) {
    CallFrame f;
    for (std::int32_t* v : {&f.script, &f.line, &f.textPosition, &f.ifDepth, &f.localCount})
      in.Int(*v);
    ReadPairs(in, f.locals);
    s.frames.push_back(std::move(f));
  }
  in.Int(s.ifDepth);
  std::map<std::int32_t, std::int32_t> game;
  ReadPairs(in, game);
  s.gameVariables.assign(game.begin(), game.end());
  in.Int(s.localVariableCount);
  ReadPairs(in, s.localVariables);
  // An arrayCount of 4 reads three banks, as SavedArrays keeps them; indexing creates the entry
  // even for an empty bank.
  for (std::int32_t a = 1; a < arrayCount && !in.Failed(); ++a)
    ReadPairs(in, s.arrays[a]);
  for (std::int32_t* v : {&s.pictureAnimationsActive, &s.mode, &s.scriptNumber, &s.choiceListOpen,
                          &s.endOfLine, &s.lineIndex})
    in.Int(*v);

  std::int32_t c = 0;
  in.Count(c, 4 * 4);
  for (std::int32_t i = 0; i < c && !in.Failed(); ++i) {
    SavedExecutive::Picture p;
    in.Int(p.number);
    in.Place(p.x);
    in.Place(p.y);
    in.UseCount(p.refCount);
    s.pictures.push_back(p);
  }

  in.Int(s.mapOpen);
  if (s.mapOpen != 0) {
    in.Int(s.mapIndex);
    in.Int(s.mapResultVariable);
    in.Int(s.mapEnabledOnly);
    // A map the game does not have comes from another game or from damage. An open map
    // without one (-1) would load to a screen where nothing answers: no map to pick from, and
    // the page's input waits for the map.
    if (s.mapIndex < 0 || static_cast<std::size_t>(s.mapIndex) >= maps.size())
      return std::nullopt;
    if (s.mapEnabledOnly == 1) {
      const std::size_t buttons = maps[static_cast<std::size_t>(s.mapIndex)]->Buttons().size();
      // The index was checked above, so the map can be asked for its button count.
      for (std::size_t b = 0; b < buttons && !in.Failed(); ++b)
        in.Int(s.buttonEnabledFlags.emplace_back());
    }
  }
  std::span<const std::uint8_t> sprite;
  in.Blob(sprite);
  // The sprite has its own reader, so a short one does not fail the whole blob: 20 bytes give five
  // fields. Bytes beyond the eighth field are passed over.
  StrictReader spriteIn(sprite);
  for (int i = 0; i < 8; ++i) {
    std::int32_t v = 0;
    if (!spriteIn.Int(v))
      break;
    s.choiceSpriteFields.push_back(v);
  }
  in.Int(s.fullScreenTextLayout);
  for (std::int32_t& v : s.numberSlots)
    in.Int(v);
  // Bytes left here mean the optional waits follow; a blob that ends at the number slots leaves
  // them at their defaults.
  if (!in.Failed() && in.Remaining() > 0) {
    std::int32_t waiting = 0;
    InputJumps::Wait w;
    for (std::int32_t* v : {&waiting, &w.lines.left, &w.lines.right, &w.lines.wheelDown,
                            &w.lines.wheelUp, &w.elapsed, &w.timeout})
      in.Int(*v);
    // All seven numbers are read even when there is no wait, so that the frames' flags start at
    // the right place.
    if (waiting != 0)
      s.inputWait = w;
    for (CallFrame& f : s.frames) {
      in.Int(f.interruptedClickWait);
      // Any stored value other than 0 becomes 1.
      f.interruptedClickWait = f.interruptedClickWait != 0 ? 1 : 0;
    }
  }

  // A mode outside the known range is refused here, before the caller can take it over.
  const bool modeKnown = s.mode >= ModeNormal && s.mode <= ModePictureList;
  if (in.Failed() || !modeKnown || s.decodeLine.length < 0 || s.fetchLine.length < 0)
    return std::nullopt;
  return s;
}

}  // namespace quill
