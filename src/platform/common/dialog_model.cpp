/*
 * Holds the state of a dialog's controls in one flat list, searched by page index and control id,
 * and applies to it what the handler sets and what the player does. Setters given an unknown page
 * or id do nothing, and getters return false, 0 or -1. An owner list has a row count and one
 * redraw flag per row in place of strings, so its row count must be set before a row can be
 * selected. Selecting a row there also marks the rows that changed and scrolls the new one into
 * view.
 */
#include "platform/common/dialog_model.h"

#include <algorithm>

namespace quill::platform {

DialogModel::DialogModel(const DialogTemplate& dialog)
    : dialog_(dialog), caption_(dialog.captionSjis) {
  for (std::size_t p = 0; p < dialog_.pages.size(); ++p) {
    pageShown_.push_back(dialog_.pages[p].shown);
    for (const DialogControl& c : dialog_.pages[p].controls) {
      ControlState s;
      // Points at the control in dialog_, the model's own template, so the template's pages and
      // controls must stay where they are while the states exist.
      s.control = &c;
      s.page = static_cast<int>(p);
      s.text = c.textSjis;
      controls_.push_back(std::move(s));
    }
  }
}

ControlState* DialogModel::Find(int page, int id) {
  for (ControlState& c : controls_)
    if (c.page == page && c.control->id == id)
      return &c;
  return nullptr;
}

const ControlState* DialogModel::Find(int page, int id) const {
  // The cast is harmless because the search changes nothing, and the result is const again.
  return const_cast<DialogModel*>(this)->Find(page, id);
}

void DialogModel::EndDialog(int result) {
  // The first result stands; later calls, with whatever value, are ignored.
  if (ended_)
    return;
  ended_ = true;
  result_ = result;
}

void DialogModel::SetText(int page, int id, std::string_view sjis) {
  if (ControlState* c = Find(page, id))
    c->text = sjis;
}

void DialogModel::SetCheck(int page, int id, bool on) {
  if (ControlState* c = Find(page, id))
    c->checked = on;
}

bool DialogModel::IsChecked(int page, int id) const {
  const ControlState* c = Find(page, id);
  return c != nullptr && c->checked;
}

void DialogModel::SetTrackbarRange(int page, int id, int min, int max) {
  if (ControlState* c = Find(page, id)) {
    // The bounds may come in either order, but clamp needs the lower one first. The position is
    // pulled into the new range: 80 becomes 50 when the range is set to 50 and 0.
    c->min = std::min(min, max);
    c->max = std::max(min, max);
    c->pos = std::clamp(c->pos, c->min, c->max);
  }
}

void DialogModel::SetTrackbarPos(int page, int id, int pos) {
  if (ControlState* c = Find(page, id))
    c->pos = std::clamp(pos, c->min, c->max);
}

int DialogModel::TrackbarPos(int page, int id) const {
  const ControlState* c = Find(page, id);
  return c != nullptr ? c->pos : 0;
}

void DialogModel::ClearItems(int page, int id) {
  if (ControlState* c = Find(page, id)) {
    c->items.clear();
    // The old index would otherwise point into a list that no longer has that item.
    c->selection = -1;
  }
}

void DialogModel::AddItem(int page, int id, std::string_view sjis) {
  if (ControlState* c = Find(page, id))
    c->items.emplace_back(sjis);
}

void DialogModel::SetSelection(int page, int id, int index) {
  ControlState* c = Find(page, id);
  if (c == nullptr)
    return;
  const int count =
      c->control->kind == ControlKind::kOwnerList ? c->rowCount : static_cast<int>(c->items.size());
  const int old = c->selection;
  // An index outside the list clears the selection and is not clamped: 5 in a list of 5 gives -1.
  c->selection = index >= 0 && index < count ? index : -1;
  if (c->control->kind == ControlKind::kOwnerList) {
    // The old and the new selected rows look different now.
    RedrawRows(page, id, old, old);
    // A selection of -1 marks nothing, since RedrawRows raises first to 0 and leaves last at -1.
    RedrawRows(page, id, c->selection, c->selection);
    if (c->selection >= 0)
      EnsureVisible(*c, c->selection);
  }
}

int DialogModel::Selection(int page, int id) const {
  const ControlState* c = Find(page, id);
  return c != nullptr ? c->selection : -1;
}

void DialogModel::ShowPage(int page, bool shown) {
  if (page >= 0 && page < static_cast<int>(pageShown_.size()))
    pageShown_[static_cast<std::size_t>(page)] = shown;
}

bool DialogModel::PageShown(int page) const {
  return page >= 0 && page < static_cast<int>(pageShown_.size()) &&
         pageShown_[static_cast<std::size_t>(page)];
}

void DialogModel::SetRowCount(int page, int id, int count) {
  if (ControlState* c = Find(page, id)) {
    c->rowCount = std::max(count, 0);
    c->selection = -1;
    c->topRow = 0;
    // The flags must match rowCount in length, as RedrawRows indexes them up to rowCount - 1. The
    // new rows all start out waiting to be drawn.
    c->rowDirty.assign(static_cast<std::size_t>(c->rowCount), true);
  }
}

void DialogModel::SetRowSize(int page, int id, int width, int height) {
  if (ControlState* c = Find(page, id)) {
    c->rowWidth = std::max(width, 0);
    c->rowHeight = std::max(height, 0);
    RedrawList(page, id);
  }
}

int DialogModel::ListClientWidth(int page, int id) const {
  const ControlState* c = Find(page, id);
  if (c == nullptr)
    return 0;
  // The scroll bar's width is taken off whether or not the rows need scrolling, so the width does
  // not change with the row count.
  return std::max(DialogUnitsToPixels(c->control->rect.Width()) - kListScrollBarWidth, 0);
}

void DialogModel::RedrawRows(int page, int id, int first, int last) {
  ControlState* c = Find(page, id);
  if (c == nullptr)
    return;
  // Clipped to the rows that exist: -3 to 99 in a list of 4 marks rows 0 to 3, and an empty list
  // marks none.
  first = std::max(first, 0);
  last = std::min(last, c->rowCount - 1);
  for (int r = first; r <= last; ++r)
    c->rowDirty[static_cast<std::size_t>(r)] = true;
}

void DialogModel::RedrawList(int page, int id) {
  if (ControlState* c = Find(page, id))
    RedrawRows(page, id, 0, c->rowCount - 1);
}

int DialogModel::VisibleRows(const ControlState& list) const {
  // Until a row height is set, all rows count as in view, which also avoids dividing by zero.
  if (list.rowHeight <= 0)
    return list.rowCount;
  const int h = DialogUnitsToPixels(list.control->rect.Height());
  // Rounds up to count a row that is cut off at the bottom: 100 pixels with rows of 30 give 4.
  return std::max((h + list.rowHeight - 1) / list.rowHeight, 1);
}

void DialogModel::EnsureVisible(ControlState& list, int row) {
  // Rounds down, unlike VisibleRows, because the row has to be wholly in view: 100 pixels with
  // rows of 30 give 3.
  const int whole =
      list.rowHeight > 0
          ? std::max(DialogUnitsToPixels(list.control->rect.Height()) / list.rowHeight, 1)
          : list.rowCount;
  // Scrolls no further than needed. With 3 whole rows and topRow at 0, row 2 moves nothing and row
  // 5 makes topRow 3.
  if (row < list.topRow)
    list.topRow = row;
  else if (row >= list.topRow + whole)
    list.topRow = row - whole + 1;
  list.topRow = std::clamp(list.topRow, 0, std::max(list.rowCount - 1, 0));
}

// The state changes before the notification is returned, so a handler that asks for the check
// state gets the new one.
DialogNotification DialogModel::Click(ControlState& c) {
  switch (c.control->kind) {
    case ControlKind::kCheckBox:
      c.checked = !c.checked;
      break;
    case ControlKind::kRadioButton:
      // All radio buttons of a page form one group; clicking the one already on leaves it on.
      for (ControlState& other : controls_)
        if (other.page == c.page && other.control->kind == ControlKind::kRadioButton)
          other.checked = &other == &c;
      break;
    default:
      break;
  }
  return {DialogEvent::kCommand, c.page, c.control->id, 0};
}

void DialogModel::MoveListSelection(ControlState& list, int delta) {
  if (list.rowCount <= 0)
    return;
  // Without a selection either direction starts at row 0; at the ends the selection stays put,
  // though SetSelection still marks the row and scrolls to it.
  const int next =
      list.selection < 0 ? 0 : std::clamp(list.selection + delta, 0, list.rowCount - 1);
  SetSelection(list.page, list.control->id, next);
}

}  // namespace quill::platform
