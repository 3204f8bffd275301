// Picks on the map a command opened: a button's value stored, its snapshot taken and its script
// called, or the value a wheel turn or a cancel gives; the pick closes the map.
#include "shell/input_reactions.h"

namespace quill {

void InputReactions::TakeMapButton(int index, bool byClick) {
  ClickableMaps& maps = e_.clickableMaps;
  const ClickableMaps::Pick pick = maps.PickOf(index);
  if (pick.value != -1)
    e_.SetVariable(pick.variable, pick.value);
  if (pick.snapshot) {
    // The game as it is at the pick, before the menu script runs, for its save screens.
    e_.savedGames.BuildImage();
    e_.savedGames.ScanSlots();
  }
  // After the return the script goes on after the line that opened the map. Only a menu
  // script's return brings parked windows back, so nothing is parked unless one was entered
  // (an entry that cannot be read enters none); and only a menu's return ends its snapshot.
  if (pick.script != -1 && e_.lzw.HasScript(pick.script) &&
      e_.EnterMenuScript(pick.script, e_.cursor.LineIndex())) {
    if (pick.snapshot)
      e_.menuScripts.NoteSnapshot();
    if (byClick)
      e_.textWin.SetMenuActive(true);
  }
  maps.EndPick(true);
  e_.SetMode(ModeNormal);
}

void InputReactions::TakeMapValue(std::int32_t value, bool resetButtons) {
  if (value == -1)
    return;
  e_.SetVariable(e_.clickableMaps.ActiveMap()->ResultVariable(), value);
  e_.clickableMaps.EndPick(resetButtons);
  e_.SetMode(ModeNormal);
}

void InputReactions::PlayHoverSound(std::int32_t sound) {
  if (sound != -1)
    e_.sound.PlaySystemSe(e_.lzw, sound);
}

}  // namespace quill
