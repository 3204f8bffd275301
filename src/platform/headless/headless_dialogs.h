// Dialogs for tests: each opening runs the script the test queued for it, which drives the
// dialog as a player would (click a control, drag a trackbar, choose a tab, pick a row, press a
// key) and reads what it shows. A dialog its script leaves open gets Esc, as a player who walks
// away would give it; one with no script gets only that Esc.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/common/dialog_model.h"
#include "platform/dialogs.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_window.h"

namespace quill::platform {

class HeadlessDialogDriver {
 public:
  HeadlessDialogDriver(DialogModel& model, DialogHandler& handler, HeadlessClock& clock,
                       HeadlessWindow& window)
      : model_(model), handler_(handler), clock_(clock), window_(window) {}

  // What is shown.
  const std::string& Caption() const { return model_.Caption(); }
  std::string Text(int page, int id) const;
  bool Checked(int page, int id) const { return model_.IsChecked(page, id); }
  int Pos(int page, int id) const { return model_.TrackbarPos(page, id); }
  int Selection(int page, int id) const { return model_.Selection(page, id); }
  std::vector<std::string> Items(int page, int id) const;
  bool PageShown(int page) const { return model_.PageShown(page); }
  int RowCount(int page, int id) const;
  // The row image as last drawn (rows bottom-up); empty when never drawn.
  const std::vector<std::uint8_t>& Row(int page, int id, int row);
  int RowWidth(int page, int id) const;
  bool Ended() const { return model_.Ended(); }

  // What the player does. Each is followed by a paint of the rows in view that changed.
  void Click(int page, int id);
  // Drags a trackbar to pos and lets it go.
  void Drag(int page, int id, int pos);
  // Chooses a drop-list item or a tab.
  void Choose(int page, int id, int index);
  void ClickRow(int page, int id, int row);
  void DoubleClickRow(int page, int id, int row);
  // Enter, Esc, or Up and Down in the first shown owner list.
  void Key(std::uint32_t vk);
  // Lets time pass while the dialog is open: timers and paints reach the main window.
  void Wait(std::uint32_t ms);

  void Paint();

 private:
  void Notify(const DialogNotification& n);
  ControlState* Shown(int page, int id);

  DialogModel& model_;
  DialogHandler& handler_;
  HeadlessClock& clock_;
  HeadlessWindow& window_;
  std::map<std::pair<int, int>, std::map<int, std::vector<std::uint8_t>>> rows_;
};

class HeadlessDialogs final : public DialogService {
 public:
  using Script = std::function<void(HeadlessDialogDriver&)>;

  HeadlessDialogs(HeadlessClock& clock, HeadlessWindow& window) : clock_(clock), window_(window) {}

  int RunModal(const DialogTemplate& dialog, DialogHandler& handler) override;

  void QueueScript(Script script) { scripts_.push_back(std::move(script)); }
  // Captions of the dialogs opened so far, as they showed when they closed.
  const std::vector<std::string>& Opened() const { return opened_; }

 private:
  HeadlessClock& clock_;
  HeadlessWindow& window_;
  std::deque<Script> scripts_;
  std::vector<std::string> opened_;
};

}  // namespace quill::platform
