// The executive's own save blob: the script position and call frames, the variables and
// arrays, the cached pictures, the open clickable map, the choice picture's sprite and the
// number slots.
#include <cstdio>
#include <ctime>

#include "base/strict_reader.h"
#include "script/main_executive.h"

namespace quill {
namespace {

std::string TimeStamp() {
  int hour = -1;
  int minute = -1;
  int year = 0;
  int month = 0;
  int day = 0;
  const std::time_t now = std::time(nullptr);
  std::tm local{};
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

bool ReadPairs(StrictReader& in, std::map<std::int32_t, std::int32_t>& into) {
  std::int32_t n = 0;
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
  if (!in.Bytes(text, line.length))
    return false;
  const std::size_t kept = std::min<std::size_t>(text.size(), ScriptLine::kCapacity);
  std::copy_n(text.begin(), kept, line.text.begin());
  line.length = static_cast<std::int32_t>(kept);
  return true;
}

}  // namespace

void MainExecutive::AppendPairs(const std::map<std::int32_t, std::int32_t>& bank) {
  AppendInt32(static_cast<std::int32_t>(bank.size()));
  for (const auto& [key, value] : bank) {
    AppendInt32(key);
    AppendInt32(value);
  }
}

void MainExecutive::Save() {
  BeginSave();
  AppendString(TimeStamp());
  AppendInt32(decodeLine.key);
  AppendInt32(decodeLine.length);
  Append(decodeLine.text.data(),
         static_cast<std::size_t>(std::clamp(decodeLine.length, 0, ScriptLine::kCapacity)));
  AppendInt32(fetchLine.length);
  Append(fetchLine.text.data(),
         static_cast<std::size_t>(std::clamp(fetchLine.length, 0, ScriptLine::kCapacity)));
  AppendInt32(decodeLine.readPosition);

  // The stack is a deque with its top at the back: bottom first is front to back.
  AppendInt32(static_cast<std::int32_t>(callStack.size()));
  for (const CallFrame& f : callStack) {
    for (const std::int32_t v : {f.script, f.line, f.textPosition, f.ifDepth, f.localCount})
      AppendInt32(v);
    AppendPairs(f.locals);
  }
  AppendInt32(ifDepth);
  AppendPairs(variables.GameBank());
  AppendInt32(variables.LocalCount());
  AppendPairs(variables.LocalBank());
  // Arrays 1 to A − 1; the highest-numbered one is not kept, as the file layout has it.
  const ScriptArrayMap& arrays = variables.Arrays();
  const auto arrayCount = static_cast<std::int32_t>(arrays.size());
  for (std::int32_t a = 1; a < arrayCount; ++a) {
    const auto it = arrays.find(a);
    AppendPairs(it == arrays.end() ? std::map<std::int32_t, std::int32_t>{} : it->second);
  }
  for (const std::int32_t v :
       {draw.PictureAnimationsFlag(), static_cast<std::int32_t>(mode), scriptNumber,
        choiceList.Flag(), operands.endOfLine, ScriptLines().lineIndex})
    AppendInt32(v);

  std::int32_t c = 0;
  for (const auto& [number, picture] : lzw.pictureCache)
    c += number >= 0 && picture ? 1 : 0;
  AppendInt32(c);
  for (const auto& [number, picture] : lzw.pictureCache) {
    if (number < 0 || !picture)
      continue;
    for (const std::int32_t v : {picture->number, picture->x, picture->y, picture->refCount})
      AppendInt32(v);
  }

  AppendInt32(mapOpen);
  if (mapOpen != 0) {
    if (activeMap == nullptr) {
      for (int i = 0; i < 3; ++i)
        AppendInt32(-1);
    } else {
      AppendInt32(activeMap->mapIndex);
      AppendInt32(activeMap->resultVariable);
      AppendInt32(mapEnabledOnly);
      if (mapEnabledOnly == 1) {
        for (const auto& b : activeMap->buttons)
          AppendInt32(b->enabledFlag);
      }
    }
  }
  SpriteRecord& choiceSprite = choiceList.SavedSprite();
  choiceSprite.Save();
  AppendInt32(choiceSprite.saveBuffer.size());
  Append(choiceSprite.saveBuffer.data(), static_cast<std::size_t>(choiceSprite.saveBuffer.size()));
  AppendInt32(fullScreenTextLayout);
  for (const std::int32_t v : variables.Slots())
    AppendInt32(v);
}

std::optional<SavedExecutive> MainExecutive::ReadSavedExecutive(
    std::span<const std::uint8_t> blob) const {
  StrictReader in(blob);
  SavedExecutive s;
  std::string stamp;
  in.String(stamp);
  in.Int(s.decodeLine.key);
  in.Int(s.decodeLine.length);
  ReadLineText(in, s.decodeLine);
  in.Int(s.fetchLine.length);
  ReadLineText(in, s.fetchLine);
  std::int32_t readPosition = 0;
  in.Int(readPosition);

  std::int32_t depth = 0;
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
  const auto arrayCount = static_cast<std::int32_t>(variables.Arrays().size());
  for (std::int32_t a = 1; a < arrayCount && !in.Failed(); ++a)
    ReadPairs(in, s.arrays[a]);
  for (std::int32_t* v : {&s.pictureAnimationsActive, &s.mode, &s.scriptNumber, &s.choiceListOpen,
                          &s.endOfLine, &s.lineIndex})
    in.Int(*v);

  std::int32_t c = 0;
  in.Count(c, 4 * 4);
  for (std::int32_t i = 0; i < c && !in.Failed(); ++i) {
    SavedExecutive::Picture p;
    for (std::int32_t* v : {&p.number, &p.x, &p.y, &p.refCount})
      in.Int(*v);
    s.pictures.push_back(p);
  }

  in.Int(s.mapOpen);
  if (s.mapOpen != 0) {
    in.Int(s.mapIndex);
    in.Int(s.mapResultVariable);
    in.Int(s.mapEnabledOnly);
    if (s.mapIndex != -1) {
      // A map the game does not have comes from another game or from damage.
      if (s.mapIndex < 0 || static_cast<std::size_t>(s.mapIndex) >= clickableMaps.size())
        return std::nullopt;
      if (s.mapEnabledOnly == 1) {
        const std::size_t buttons =
            clickableMaps[static_cast<std::size_t>(s.mapIndex)]->buttons.size();
        for (std::size_t b = 0; b < buttons && !in.Failed(); ++b)
          in.Int(s.buttonEnabledFlags.emplace_back());
      }
    }
  }
  std::span<const std::uint8_t> sprite;
  in.Blob(sprite);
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

  const bool modeKnown = s.mode >= ModeNormal && s.mode <= ModePictureList;
  if (in.Failed() || !modeKnown || s.decodeLine.length < 0 || s.fetchLine.length < 0)
    return std::nullopt;
  return s;
}

void MainExecutive::ApplySavedExecutive(const SavedExecutive& s) {
  decodeLine.Clear();
  decodeLine.key = s.decodeLine.key;
  decodeLine.length = s.decodeLine.length;
  decodeLine.text = s.decodeLine.text;
  // The stored read position is not used: the line is decoded again from its start.
  decodeLine.readPosition = 0;
  fetchLine.Clear();
  fetchLine.length = s.fetchLine.length;
  fetchLine.text = s.fetchLine.text;

  callStack.assign(s.frames.begin(), s.frames.end());
  ifDepth = s.ifDepth;
  for (const auto& [key, value] : s.gameVariables)
    SetVariable(key, value);
  variables.RestoreLocals(s.localVariables, s.localVariableCount);
  for (const auto& [a, entries] : s.arrays)
    variables.SetArray(a, entries);
  draw.SetPictureAnimationsFlag(s.pictureAnimationsActive);
  mode = static_cast<ExecutiveMode>(s.mode);
  scriptNumber = s.scriptNumber;
  choiceList.RestoreFlag(s.choiceListOpen);
  operands.endOfLine = s.endOfLine;
  savedLineIndex = s.lineIndex;

  for (const SavedExecutive::Picture& p : s.pictures) {
    if (p.number == -1)
      continue;
    lzw.LoadPicture(p.number, p.x, p.y);
    // A picture that cannot be decoded any more is left out; its sprites stay without one.
    if (const auto slot = lzw.pictureCache.find(p.number);
        slot != lzw.pictureCache.end() && slot->second)
      slot->second->refCount = p.refCount;
  }
  currentPartSet.Clear();

  mapOpen = s.mapOpen;
  if (s.mapOpen != 0) {
    mapEnabledOnly = s.mapEnabledOnly;
    if (s.mapIndex != -1) {
      activeMap = clickableMaps[static_cast<std::size_t>(s.mapIndex)].get();
      activeMap->resultVariable = s.mapResultVariable;
      for (std::size_t b = 0; b < s.buttonEnabledFlags.size(); ++b)
        activeMap->buttons[b]->enabledFlag = s.buttonEnabledFlags[b];
    }
  }
  SpriteRecord& choiceSprite = choiceList.SavedSprite();
  int* spriteFields[8] = {&choiceSprite.owner,
                          &choiceSprite.pictureNumber,
                          &choiceSprite.x,
                          &choiceSprite.y,
                          &choiceSprite.layer,
                          &choiceSprite.shown,
                          &choiceSprite.releaseMarker,
                          &choiceSprite.stage};
  for (std::size_t i = 0; i < s.choiceSpriteFields.size(); ++i)
    *spriteFields[i] = s.choiceSpriteFields[i];
  fullScreenTextLayout = s.fullScreenTextLayout;
  for (std::size_t i = 0; i < s.numberSlots.size(); ++i)
    variables.SetNumberSlot(static_cast<std::int32_t>(i), s.numberSlots[i]);
}

void MainExecutive::Load() {
  const std::int64_t at = ReadCursor();
  const ByteBuffer& b = Buffer();
  if (at < 0 || at > b.size())
    return;
  if (const auto s = ReadSavedExecutive(std::span(b.data(), static_cast<std::size_t>(b.size()))
                                            .subspan(static_cast<std::size_t>(at))))
    ApplySavedExecutive(*s);
}

}  // namespace quill
