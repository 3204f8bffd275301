/*
 * Opens modal dialogs without a screen. RunModal builds a model, lets the handler fill it, then
 * hands a driver to the next queued script, or just presses Esc when none is queued. The driver's
 * actions look their control up through Shown, so one on a missing control, a hidden page or an
 * ended dialog does nothing, while the getters read the model whatever page is shown. Actions end
 * in Paint, which draws changed rows into rows_ for the script to read back.
 */
#include "platform/headless/headless_dialogs.h"

#include <algorithm>

#include "platform/message_box.h"
#include "platform/messages.h"

namespace quill::platform {

std::string HeadlessDialogDriver::Text(int page, int id) const {
  const ControlState* c = model_.Find(page, id);
  return c != nullptr ? c->text : std::string();
}

std::vector<std::string> HeadlessDialogDriver::Items(int page, int id) const {
  const ControlState* c = model_.Find(page, id);
  return c != nullptr ? c->items : std::vector<std::string>();
}

int HeadlessDialogDriver::RowCount(int page, int id) const {
  const ControlState* c = model_.Find(page, id);
  return c != nullptr ? c->rowCount : 0;
}

int HeadlessDialogDriver::RowWidth(int page, int id) const {
  const ControlState* c = model_.Find(page, id);
  return c != nullptr ? c->rowWidth : 0;
}

// Looking up a row that was never drawn adds an empty image for it, so the reference is valid
// either way.
const std::vector<std::uint8_t>& HeadlessDialogDriver::Row(int page, int id, int row) {
  return rows_[{page, id}][row];
}

ControlState* HeadlessDialogDriver::Shown(int page, int id) {
  ControlState* c = model_.Find(page, id);
  return c != nullptr && model_.PageShown(page) && !model_.Ended() ? c : nullptr;
}

void HeadlessDialogDriver::Notify(const DialogNotification& n) {
  handler_.OnNotify(model_, n);
  Paint();
}

void HeadlessDialogDriver::Click(int page, int id) {
  if (ControlState* c = Shown(page, id))
    Notify(model_.Click(*c));
}

// The notifications carry the position read back from the model after the set, not the pos asked
// for.
void HeadlessDialogDriver::Drag(int page, int id, int pos) {
  ControlState* c = Shown(page, id);
  if (c == nullptr || c->control->kind != ControlKind::kTrackbar)
    return;
  model_.SetTrackbarPos(page, id, pos);
  Notify({DialogEvent::kTrackbarMove, page, id, c->pos});
  Notify({DialogEvent::kTrackbarEnd, page, id, c->pos});
}

// The selection is stored before the notification, so a handler that reads the model sees the new
// choice.
void HeadlessDialogDriver::Choose(int page, int id, int index) {
  ControlState* c = Shown(page, id);
  if (c == nullptr || index < 0 || index >= static_cast<int>(c->items.size()))
    return;
  c->selection = index;
  Notify({DialogEvent::kSelChange, page, id, index});
}

void HeadlessDialogDriver::ClickRow(int page, int id, int row) {
  ControlState* c = Shown(page, id);
  if (c == nullptr || row < 0 || row >= c->rowCount)
    return;
  model_.SetSelection(page, id, row);
  Paint();
}

void HeadlessDialogDriver::DoubleClickRow(int page, int id, int row) {
  ClickRow(page, id, row);
  if (Shown(page, id) != nullptr)
    Notify({DialogEvent::kDoubleClick, page, id, row});
}

void HeadlessDialogDriver::Key(std::uint32_t vk) {
  if (model_.Ended())
    return;
  if (vk == VK_RETURN) {
    Notify({DialogEvent::kCommand, 0, IDOK, 0});
    return;
  }
  if (vk == VK_ESCAPE) {
    Notify({DialogEvent::kCommand, 0, IDCANCEL, 0});
    return;
  }
  if (vk != VK_UP && vk != VK_DOWN)
    return;
  for (ControlState& c : model_.Controls()) {
    if (c.control->kind != ControlKind::kOwnerList || !model_.PageShown(c.page))
      continue;
    // The handler hears of the key before the selection moves, and no move follows if it ended the
    // dialog.
    handler_.OnNotify(model_, {DialogEvent::kKeyDown, c.page, c.control->id, static_cast<int>(vk)});
    if (!model_.Ended())
      model_.MoveListSelection(c, vk == VK_UP ? -1 : 1);
    Paint();
    return;
  }
}

// Time passes in steps of at most 10 ms, so messages are dispatched between steps: 25 ms go as 10,
// 10 and 5.
void HeadlessDialogDriver::Wait(std::uint32_t ms) {
  while (ms > 0) {
    const std::uint32_t step = std::min<std::uint32_t>(ms, 10);
    clock_.Advance(step);
    ms -= step;
    Message m;
    while (window_.Queue().PeekModal(m))
      window_.DispatchMessage(m);
  }
}

void HeadlessDialogDriver::Paint() {
  if (model_.Ended())
    return;
  for (ControlState& c : model_.Controls()) {
    if (c.control->kind != ControlKind::kOwnerList || !model_.PageShown(c.page) ||
        c.rowWidth <= 0 || c.rowHeight <= 0)
      continue;
    auto& images = rows_[{c.page, c.control->id}];
    // The last page may be short: with topRow 5, 10 visible rows and 12 in all, rows 5 to 11 are
    // drawn.
    const int last = std::min(c.topRow + model_.VisibleRows(c), c.rowCount);
    for (int r = c.topRow; r < last; ++r) {
      if (!c.rowDirty[static_cast<std::size_t>(r)])
        continue;
      c.rowDirty[static_cast<std::size_t>(r)] = false;
      std::vector<std::uint8_t>& image = images[r];
      image.assign(static_cast<std::size_t>(c.rowWidth) * static_cast<std::size_t>(c.rowHeight) * 3,
                   0);
      handler_.DrawListRow(model_, c.page, c.control->id, r,
                           TextSurface{image.data(), c.rowWidth, c.rowHeight});
    }
  }
}

int HeadlessDialogs::RunModal(const DialogTemplate& dialog, DialogHandler& handler) {
  DialogModel model(dialog);
  handler.OnInitDialog(model);
  HeadlessDialogDriver driver(model, handler, clock_, window_);
  driver.Paint();
  if (!scripts_.empty()) {
    // The script leaves the queue before it runs, so a dialog opened while it runs takes the next
    // one.
    const Script script = std::move(scripts_.front());
    scripts_.pop_front();
    script(driver);
  }
  if (!model.Ended())
    driver.Key(VK_ESCAPE);
  // The handler may leave the dialog open on Esc, so closing does not rely on it.
  model.EndDialog(IDCANCEL);
  opened_.push_back(model.Caption());
  return model.Result();
}

}  // namespace quill::platform
