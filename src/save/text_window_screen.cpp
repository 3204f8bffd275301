/*
 * Forwards each request for the message window to the one CTextWin, supplying the renderer, the
 * archive, the update queue and the text style. The style is read from the settings at each call,
 * so a style changed between two calls is used by the next draw. Nothing is owned or cached here:
 * the references must outlive this object.
 */
#include "save/text_window_screen.h"

#include "graphics/c_draw.h"
#include "save/player_settings.h"
#include "text/c_text_win.h"
#include "text/open_choice_list.h"

namespace quill {

TextWindowScreen::TextWindowScreen(CTextWin& textWin, CDraw& draw, LZW& lzw,
                                   UpdateRectQueue& updates, PlayerSettings& settings)
    : textWin_(textWin), draw_(draw), lzw_(lzw), updates_(updates), settings_(settings) {}

void TextWindowScreen::RedrawPage() {
  textWin_.RedrawPageOnScreen(draw_, lzw_, updates_, settings_.TextStyleSetting());
}

void TextWindowScreen::RedrawOverChange() {
  textWin_.RedrawOverChange(draw_, lzw_, updates_, settings_.TextStyleSetting());
}

void TextWindowScreen::Show() {
  textWin_.ShowOnScreen(draw_, lzw_, updates_, settings_.TextStyleSetting());
}

bool TextWindowScreen::AdvancePage(bool skipMode, bool fastForward) {
  return textWin_.AdvancePage(draw_, lzw_, updates_, settings_.TextStyleSetting(), skipMode,
                              fastForward);
}

void TextWindowScreen::ClearPage(bool fastForward) {
  textWin_.ClearPage(draw_, lzw_, updates_, settings_.TextStyleSetting(), fastForward);
}

void TextWindowScreen::InitWindow() {
  textWin_.InitWindow(lzw_, draw_.Animations().sets);
  // Read back only after the set-up, and it overwrites what the settings held; the draws that
  // follow pass this value.
  settings_.SetTextStyleSetting(textWin_.TextStyle());
}

bool TextWindowScreen::ShowPopupList(OpenChoiceList& list) {
  // Tested before InitWindow, so a list closed here does not overwrite the style setting.
  if (textWin_.CloseEmptyList(textWin_.Choices().popupWin, list))
    return false;
  InitWindow();
  textWin_.ShowPopupList(draw_, updates_, list);
  return true;
}

bool TextWindowScreen::ShowSelectpopList(OpenChoiceList& list) {
  if (textWin_.CloseEmptyList(textWin_.Choices().selectpopWin, list))
    return false;
  InitWindow();
  textWin_.ShowSelectpopList(draw_, lzw_, updates_, list);
  return true;
}

bool TextWindowScreen::RedrawListInWindow(const OpenChoiceList& list) {
  const int kind = textWin_.ChoiceKind();
  if (!list.IsOpen() || (kind != 1 && kind != 2))
    return false;
  textWin_.MarkChoicesForRedraw();
  textWin_.DrawChoiceWindow(draw_, updates_);
  return true;
}

bool TextWindowScreen::ShowChoiceList(OpenChoiceList& list) {
  // An open list of kind 1 or 2 ends here. With no open list, those kinds reach the default below:
  // true, with nothing drawn or held.
  if (RedrawListInWindow(list)) {
    textWin_.HoldForPick();
    return true;
  }
  switch (textWin_.ChoiceKind()) {
    case 3:
      return ShowPopupList(list);
    case 4:
      return ShowSelectpopList(list);
    default:
      return true;
  }
}

}  // namespace quill
