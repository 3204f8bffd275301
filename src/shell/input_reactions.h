// The engine's reactions to the player's clicks, keys, wheel turns and mouse moves, as the main
// window's handlers route them; the next tick carries their effects on.
#pragma once

#include "script/main_executive.h"
#include "text/bar_buttons.h"

namespace quill {

class InputReactions {
 public:
  explicit InputReactions(MainExecutive& engine) : e_(engine) {}

  // A left click at (x, y), or the Enter and Space keys at (-9999, -9999), and the Home key: 1
  // when a message-window button took it, 2 when a waiting page went on, otherwise 0.
  int OnClickAdvance(int x, int y);
  int OnHomeKey();
  void OnRightClick();
  // A wheel turn (the high word of the message's wParam), or -1 from the page keys.
  void OnWheel(int delta);

  // While a choice waits (shell/choice_picks.cpp): the picks of the list and the open map, and
  // the hover over their items.
  void OnChoiceWheel(int down);
  void OnChoiceCancel(int x, int y);
  void OnChoiceKey(int index);
  void OnChoiceClick(int x, int y);
  void OnMouseMove(int x, int y);
  // A mouse move over the message window's bar while its page waits (shell/bar_picks.cpp).
  void OnBarHover(int x, int y);

 private:
  // What a click or the Home key does to the page and the message window's buttons.
  int ReactOnPage(int x, int y, bool homeKey);
  // The message window's bar (shell/bar_picks.cpp): its button index pressed by a click or the
  // Home key, 1 when it acted.
  BarButtons Bar();
  int ActOnBarButton(int index, bool homeKey);
  // The open map's picks (shell/map_picks.cpp): a button taken by a click or a key, and the
  // value a wheel turn or a cancel gives (none for -1); the hover sound of a button (-1: none).
  void TakeMapButton(int index, bool byClick);
  void TakeMapValue(std::int32_t value, bool resetButtons);
  void PlayHoverSound(std::int32_t sound);

  MainExecutive& e_;
};

}  // namespace quill
