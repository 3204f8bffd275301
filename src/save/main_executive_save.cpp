// The executive's own save blob: the script position and call frames, the variables and
// arrays, the cached pictures, the open clickable map, the choice picture's sprite and the
// number slots, taken from the running game and put back into it (the blob's layout is in
// save/saved_executive.cpp).
#include "script/main_executive.h"

namespace quill {

void MainExecutive::Save() {
  SavedExecutive s;
  s.stamp = SaveTimeStamp();
  s.decodeLine = cursor.DecodeLine();
  s.fetchLine = cursor.FetchedLine();
  s.readPosition = cursor.DecodeLine().readPosition;
  // The stack is a deque with its top at the back: bottom first is front to back.
  s.frames.assign(cursor.Calls().begin(), cursor.Calls().end());
  s.ifDepth = cursor.IfDepth();
  s.gameVariables.assign(variables.GameBank().begin(), variables.GameBank().end());
  s.localVariableCount = variables.LocalCount();
  s.localVariables = variables.LocalBank();
  s.arrays = SavedArrays(variables.Arrays());
  s.pictureAnimationsActive = draw.PictureAnimationsFlag();
  s.mode = static_cast<std::int32_t>(mode);
  s.scriptNumber = cursor.ScriptNumber();
  s.choiceListOpen = choiceList.Flag();
  s.endOfLine = operands.endOfLine;
  s.lineIndex = cursor.LineIndex();

  for (const CPicture* picture : lzw.CachedPictures())
    s.pictures.push_back({picture->number, picture->x, picture->y, picture->refCount});

  ClickableMaps::SavedMap openMap = clickableMaps.SavedOpenMap();
  s.mapOpen = openMap.open;
  s.mapIndex = openMap.mapIndex;
  s.mapResultVariable = openMap.resultVariable;
  s.mapEnabledOnly = openMap.enabledOnly;
  s.buttonEnabledFlags = std::move(openMap.buttonEnabledFlags);
  const auto fields = choiceList.Sprite().StoredFields();
  s.choiceSpriteFields.assign(fields.begin(), fields.end());
  s.fullScreenTextLayout = textWin.FullScreenTextLayout();
  std::copy(variables.Slots().begin(), variables.Slots().end(), s.numberSlots.begin());
  s.inputWait = inputJumps.SavedWait();

  BeginSave();
  const std::vector<std::uint8_t> blob = SavedExecutiveBytes(s);
  Append(blob.data(), blob.size());
}

void MainExecutive::ApplySavedExecutive(const SavedExecutive& s) {
  // The stored read position is not used: the line is decoded again from its start.
  cursor.Restore({.decodeLine = s.decodeLine,
                  .fetchLine = s.fetchLine,
                  .frames = s.frames,
                  .ifDepth = s.ifDepth,
                  .scriptNumber = s.scriptNumber,
                  .endOfLine = s.endOfLine,
                  .lineIndex = s.lineIndex});
  for (const auto& [key, value] : s.gameVariables)
    SetVariable(key, value);
  variables.RestoreLocals(s.localVariables, s.localVariableCount);
  for (const auto& [a, entries] : s.arrays)
    variables.SetArray(a, entries);
  draw.SetPictureAnimationsFlag(s.pictureAnimationsActive);
  mode = static_cast<ExecutiveMode>(s.mode);
  choiceList.RestoreFlag(s.choiceListOpen);

  for (const SavedExecutive::Picture& p : s.pictures) {
    if (p.number == -1)
      continue;
    // A picture that cannot be decoded any more is left out; its sprites stay without one.
    lzw.RestoreCachedPicture(p.number, p.x, p.y, p.refCount);
  }
  clickableMaps.CurrentPartSet().Clear();

  clickableMaps.RestoreSavedMap(
      {s.mapOpen, s.mapIndex, s.mapResultVariable, s.mapEnabledOnly, s.buttonEnabledFlags});
  choiceList.RestoreSpriteFields(s.choiceSpriteFields);
  textWin.SetFullScreenTextLayout(s.fullScreenTextLayout);
  for (std::size_t i = 0; i < s.numberSlots.size(); ++i)
    variables.SetNumberSlot(static_cast<std::int32_t>(i), s.numberSlots[i]);
  inputJumps.RestoreWait(s.inputWait);
}

void MainExecutive::Load() {
  const std::int64_t at = ReadCursor();
  const ByteBuffer& b = Buffer();
  if (at < 0 || at > b.size())
    return;
  if (const auto s =
          savedGames.ReadExecutive(std::span(b.data(), static_cast<std::size_t>(b.size()))
                                       .subspan(static_cast<std::size_t>(at))))
    ApplySavedExecutive(*s);
}

}  // namespace quill
