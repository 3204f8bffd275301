/*
 * Runs the modal slot screen: builds its template, opens it on the page holding the newest save,
 * and routes the host's notifications to the tab strip and the slot list. Tabs and list share the
 * slot tables, whose current table pointer decides which slots the list draws and confirms. The
 * outcome is left in that shared state as a chosen entry and a flag, because DoModal's return
 * value does not tell a double-click pick from a plain close.
 */
#include "dialogs/save_dialog.h"

#include <algorithm>
#include <string>

#include "dialogs/dialog_strings.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "save/save_slots.h"

namespace quill {

using platform::ControlKind;
using platform::DialogEvent;
using platform::DialogHost;
namespace s = dialog_strings;

namespace {

constexpr const char* kTabTexts[SaveTab::kTabCount] = {s::kTab0, s::kTab1, s::kTab2, s::kTab3,
                                                       s::kTab4};

}  // namespace

void SaveTab::InitTabs(DialogHost& host, CSListCtrl& /*list*/) {
  host.ClearItems(0, kId);
  for (const char* text : kTabTexts)
    host.AddItem(0, kId, text);
  // Numbers from 100 up are quick slots, so 103 becomes quick index 3. The other table's latest
  // index is set to -1 so that no row there gets the "New" mark.
  if (slots_.newestSlot < 100) {
    slots_.currentTable = &slots_.numberedSlots;
    slots_.quickSlots.latestIndex = -1;
    host.SetSelection(0, kId, std::max(slots_.newestSlot, 0) / 20);
  } else {
    slots_.currentTable = &slots_.quickSlots;
    slots_.numberedSlots.latestIndex = -1;
    slots_.quickSlots.latestIndex = slots_.newestSlot - 100;
    host.SetSelection(0, kId, kTabCount);  // no such tab: none is shown chosen
  }
}

void SaveTab::OnSelChange(DialogHost& host, CSListCtrl& list) {
  // Choosing a tab leaves the quick page; while this flag is 1, ConfirmSelection refuses to save.
  list.quickPage = 0;
  const int t = host.Selection(0, kId);
  if (t >= 0 && t < kTabCount) {
    list.pageStart = 20 * t;
    list.pageEnd = list.pageStart + 20;
    slots_.currentTable = &slots_.numberedSlots;
  }
  host.SetRowCount(0, CSListCtrl::kId, list.PageRows());
  // A cursor left further down a longer page is pulled onto the last row: with 20 rows, 37 becomes
  // 19.
  list.cursorRow = std::min(list.cursorRow, list.PageRows() - 1);
  host.SetSelection(0, CSListCtrl::kId, list.cursorRow);
  host.RedrawRows(0, CSListCtrl::kId, 0, 5);
}

platform::DialogTemplate CSDialog::Template() {
  platform::DialogTemplate t;
  t.captionSjis = s::kSaveCaptionTemplate;
  t.width = 419;
  t.height = 383;
  platform::DialogPage own;
  own.controls = {
      {ControlKind::kOwnerList, CSListCtrl::kId, "", {0, 13, 418, 365}},
      {ControlKind::kButton, kCloseButton, s::kCloseButton, {322, 367, 418, 381}},
      {ControlKind::kTabs, SaveTab::kId, "", {0, 0, 418, 366}},
  };
  t.pages.push_back(own);
  return t;
}

int CSDialog::DoModal(platform::DialogService& dialogs) {
  return dialogs.RunModal(Template(), *this);
}

void CSDialog::ShowCaption(DialogHost& host) const {
  const int mode = slots_.numberedSlots.saveLoadMode;
  std::string caption = mode == 0 ? s::kDataSave : mode == 1 ? s::kDataLoad : "";
  if (list.quickPage == 1 && !caption.empty())
    caption += s::kQuickPageMark;
  host.SetCaption(caption);
}

void CSDialog::OnInitDialog(DialogHost& host) {
  // Cleared first, so that closing without a pick leaves no earlier choice standing.
  slots_.choiceMade = 0;
  list.fontSize = 12;
  host.SetRowCount(0, CSListCtrl::kId, 0);
  list.cursorRow = -1;
  const int newest = slots_.newestSlot;
  if (newest >= 100) {
    list.pageStart = 0;
    list.pageEnd = 50;
  } else {
    list.pageStart = newest / 20 * 20;  // towards zero: -1 gives the first page
    list.pageEnd = list.pageStart + 20;
  }
  host.SetRowCount(0, CSListCtrl::kId, list.PageRows());
  // Sets cursorRow back to -1 and the row count again, so the selection has to come after it.
  list.OnSetFont(host);
  int row;
  if (newest >= 100) {
    list.quickPage = 1;
    row = newest - 100;
  } else {
    list.quickPage = 0;
    // Slot 45 gives page start 40 and row 5; -1 stays -1, which is no row.
    row = newest % 20;
  }
  host.SetSelection(0, CSListCtrl::kId, row);
  tabs.InitTabs(host, list);
  ShowCaption(host);
}

void CSDialog::OnOK(DialogHost& host) {
  // The result is also 1 when the player declines an overwrite, so the screen then closes with
  // choiceMade still 0.
  if (list.ConfirmSelection(host) == 1)
    host.EndDialog(platform::IDOK);
}

void CSDialog::OnNotify(DialogHost& host, const platform::DialogNotification& n) {
  switch (n.event) {
    case DialogEvent::kCommand:
      if (n.id == platform::IDOK)
        OnOK(host);
      else if (n.id == platform::IDCANCEL || n.id == kCloseButton)
        host.EndDialog(platform::IDCANCEL);
      break;
    case DialogEvent::kSelChange:
      if (n.id == SaveTab::kId) {
        tabs.OnSelChange(host, list);
        ShowCaption(host);
      }
      break;
    case DialogEvent::kDoubleClick:
      if (n.id == CSListCtrl::kId)
        list.OnDblClk(host);
      break;
    case DialogEvent::kKeyDown:
      if (n.id == CSListCtrl::kId)
        list.OnKeyDown(host, n.value);
      break;
    default:
      break;
  }
}

void CSDialog::DrawListRow(DialogHost& host, int page, int id, int row,
                           const platform::TextSurface& image) {
  if (page == 0 && id == CSListCtrl::kId)
    list.DrawItem(host, row, image);
}

}  // namespace quill
