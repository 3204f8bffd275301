// Modal dialogs built from templates: a dialog of pages of controls (page 0 is the dialog itself,
// further pages are child dialogs placed inside it, shown and hidden by the handler), run over
// the main window until the handler ends it. While one runs the game loop does not, but the main
// window keeps receiving WM_TIMER and WM_PAINT. Notifications reach the dialog's handler outside
// any drawing, so a handler may show a message box.
//
// Keys: Enter anywhere is the OK command (IDOK), Esc and closing the dialog are IDCANCEL; the
// host never ends a dialog by itself, the handler ends it. Tab moves between controls. In an
// owner list Up and Down are notified (kKeyDown) and then move the selection; a double click on
// a row is notified with the row.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/fonts.h"
#include "platform/geometry.h"

namespace quill::platform {

enum class ControlKind {
  kButton,
  kCheckBox,
  kRadioButton,  // one choice among the radio buttons of its page
  kStatic,
  kEdit,       // read-only text
  kTrackbar,   // horizontal, integer range
  kDropList,   // a drop-down list of items
  kTabs,       // a row of tabs; the selection may be none
  kOwnerList,  // rows the handler draws as 24-bit row images; only their number is stored
};

struct DialogControl {
  ControlKind kind = ControlKind::kStatic;
  int id = 0;
  std::string textSjis;
  Rect rect;  // dialog units, in its page
};

struct DialogPage {
  int x = 0;  // placement in the dialog's client area, dialog units
  int y = 0;
  bool shown = true;
  std::vector<DialogControl> controls;
};

struct DialogTemplate {
  std::string captionSjis;
  int width = 0;  // client size, dialog units
  int height = 0;
  std::vector<DialogPage> pages;  // pages[0]: the dialog's own controls
};

// One dialog unit is 3/2 pixel each way, in every backend: the template's 9-point font.
constexpr int DialogUnitsToPixels(int units) {
  return units * 3 / 2;
}
// An owner list's client width: its width less a vertical scroll bar.
inline constexpr int kListScrollBarWidth = 16;

enum class DialogEvent {
  kCommand,       // a button pressed, a check box toggled, a radio button chosen; IDOK, IDCANCEL
  kTrackbarMove,  // a trackbar moved while dragged or by a key
  kTrackbarEnd,   // a trackbar let go (the end of a drag or of a key move)
  kSelChange,     // a tab or drop-list item chosen
  kDoubleClick,   // value: the owner-list row
  kKeyDown,       // value: VK_UP or VK_DOWN in an owner list, before the selection moves
};

struct DialogNotification {
  DialogEvent event = DialogEvent::kCommand;
  int page = 0;
  int id = 0;
  int value = 0;
};

// The running dialog, as its handler sees it. Controls are named by page and id; a name that
// matches no control is ignored (reads give 0, or -1 for a selection).
class DialogHost {
 public:
  virtual ~DialogHost() = default;
  virtual void EndDialog(int result) = 0;
  virtual void SetCaption(std::string_view sjis) = 0;
  virtual void SetText(int page, int id, std::string_view sjis) = 0;
  virtual void SetCheck(int page, int id, bool on) = 0;
  virtual bool IsChecked(int page, int id) const = 0;
  virtual void SetTrackbarRange(int page, int id, int min, int max) = 0;
  // Held to the range.
  virtual void SetTrackbarPos(int page, int id, int pos) = 0;
  virtual int TrackbarPos(int page, int id) const = 0;
  // Items of a drop list or of tabs.
  virtual void ClearItems(int page, int id) = 0;
  virtual void AddItem(int page, int id, std::string_view sjis) = 0;
  // The chosen item of a drop list or tabs, or the selected row of an owner list; an index
  // outside the items (or rows) means none. An owner-list row is also scrolled into view.
  virtual void SetSelection(int page, int id, int index) = 0;
  virtual int Selection(int page, int id) const = 0;
  virtual void ShowPage(int page, bool shown) = 0;
  // Owner list: the number of rows (the selection is cleared), their size in pixels, the
  // width inside its frame, and rows to draw again.
  virtual void SetRowCount(int page, int id, int count) = 0;
  virtual void SetRowSize(int page, int id, int width, int height) = 0;
  virtual int ListClientWidth(int page, int id) const = 0;
  virtual void RedrawRows(int page, int id, int first, int last) = 0;
  virtual void RedrawList(int page, int id) = 0;
};

class DialogHandler {
 public:
  virtual ~DialogHandler() = default;
  // The controls exist; the handler fills them.
  virtual void OnInitDialog(DialogHost& host) = 0;
  virtual void OnNotify(DialogHost& host, const DialogNotification& n) = 0;
  // Draws a row of an owner list into image (the size of SetRowSize, rows bottom-up).
  virtual void DrawListRow(DialogHost& /*host*/, int /*page*/, int /*id*/, int /*row*/,
                           const TextSurface& /*image*/) {}
};

class DialogService {
 public:
  virtual ~DialogService() = default;
  // Runs the dialog modally; returns the result the handler ended it with.
  virtual int RunModal(const DialogTemplate& dialog, DialogHandler& handler) = 0;
};

}  // namespace quill::platform
