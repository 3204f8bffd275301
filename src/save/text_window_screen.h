// The message window on the screen in the player's text style: drawn again, set up from the
// system data with the settings taking the window's own style, and the popup's and select-pop's
// lists put on their pictures. The style lives in the player's settings, so the rules that draw
// with it sit here, above the window and the settings both.
#pragma once

namespace quill {

class CDraw;
class CTextWin;
class LZW;
class OpenChoiceList;
class PlayerSettings;
class UpdateRectQueue;

class TextWindowScreen {
 public:
  TextWindowScreen(CTextWin& textWin, CDraw& draw, LZW& lzw, UpdateRectQueue& updates,
                   PlayerSettings& settings);

  // The page drawn again over the window's graphics (also opcode 56).
  void RedrawPage();
  // The window drawn again over what changed under it.
  void RedrawOverChange();
  // Shown at once over the area under its text.
  void Show();
  // Past the waiting page, or a new page (CTextWin::AdvancePage, ClearPage): true when a shown
  // page was cleared.
  bool AdvancePage(bool skipMode, bool fastForward);
  void ClearPage(bool fastForward);
  // The window set up from the system data; the settings then hold the window's text style.
  void InitWindow();
  // The popup's or the select-pop's list shown on its picture, the window set up first; a list
  // without items is closed instead: false.
  bool ShowPopupList(OpenChoiceList& list);
  bool ShowSelectpopList(OpenChoiceList& list);
  // The open list of the window's choice kind shown again, as a pick finds it: the list in the
  // window drawn with its items' rectangles and the page held for the pick, the popup's and the
  // select-pop's on their pictures; false when an empty list was closed instead.
  bool ShowChoiceList(OpenChoiceList& list);
  // An open list of the kinds drawn in the window (1 and 2) drawn again over the page, which a
  // redraw of the page covers; the popup's and select-pop's pictures lie above it. False when no
  // such list is open.
  bool RedrawListInWindow(const OpenChoiceList& list);

 private:
  CTextWin& textWin_;
  CDraw& draw_;
  LZW& lzw_;
  UpdateRectQueue& updates_;
  PlayerSettings& settings_;
};

}  // namespace quill
