// The state of a running dialog's controls, shared by the backends: what the handler set, what
// the player changed, which owner-list rows wait to be drawn again, and the result once ended.
// The backends draw from it and turn the player's input into its changes and notifications.
#pragma once

#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace quill::platform {

struct ControlState {
  const DialogControl* control = nullptr;
  int page = 0;
  std::string text;  // Shift-JIS
  bool checked = false;
  int min = 0;
  int max = 100;
  int pos = 0;
  std::vector<std::string> items;  // Shift-JIS
  int selection = -1;
  // Owner list.
  int rowCount = 0;
  int rowWidth = 0;
  int rowHeight = 0;
  std::vector<bool> rowDirty;
  int topRow = 0;  // first row in view
};

class DialogModel : public DialogHost {
 public:
  explicit DialogModel(const DialogTemplate& dialog);

  void EndDialog(int result) override;
  void SetCaption(std::string_view sjis) override { caption_ = sjis; }
  void SetText(int page, int id, std::string_view sjis) override;
  void SetCheck(int page, int id, bool on) override;
  bool IsChecked(int page, int id) const override;
  void SetTrackbarRange(int page, int id, int min, int max) override;
  void SetTrackbarPos(int page, int id, int pos) override;
  int TrackbarPos(int page, int id) const override;
  void ClearItems(int page, int id) override;
  void AddItem(int page, int id, std::string_view sjis) override;
  void SetSelection(int page, int id, int index) override;
  int Selection(int page, int id) const override;
  void ShowPage(int page, bool shown) override;
  void SetRowCount(int page, int id, int count) override;
  void SetRowSize(int page, int id, int width, int height) override;
  int ListClientWidth(int page, int id) const override;
  void RedrawRows(int page, int id, int first, int last) override;
  void RedrawList(int page, int id) override;

  const DialogTemplate& Template() const { return dialog_; }
  const std::string& Caption() const { return caption_; }
  bool Ended() const { return ended_; }
  int Result() const { return result_; }
  bool PageShown(int page) const;
  ControlState* Find(int page, int id);
  const ControlState* Find(int page, int id) const;
  std::vector<ControlState>& Controls() { return controls_; }
  // Rows an owner list shows at once, from its height and its rows' height.
  int VisibleRows(const ControlState& list) const;
  // Scrolls the list so that the row is in view.
  void EnsureVisible(ControlState& list, int row);

  // The player's changes; each returns the notification the handler gets, if any.
  // A click on a button, check box or radio button.
  DialogNotification Click(ControlState& c);
  // An owner list's Up or Down after its notification: the selection moves by one.
  void MoveListSelection(ControlState& list, int delta);

 private:
  DialogTemplate dialog_;
  std::string caption_;
  std::vector<ControlState> controls_;
  std::vector<bool> pageShown_;
  bool ended_ = false;
  int result_ = 0;
};

}  // namespace quill::platform
