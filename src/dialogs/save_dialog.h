// The save/load screen (template 154): five tabs of 20 numbered slots over the slot list, the
// quick page of 50 shown only when the newest save is a quick save, and a close button.
#pragma once

#include "dialogs/save_list_ctrl.h"
#include "platform/dialogs.h"

namespace quill {

class SaveTab {
 public:
  static constexpr int kId = 1080;
  static constexpr int kTabCount = 5;

  explicit SaveTab(SaveSlots& slots) : slots_(slots) {}
  void InitTabs(platform::DialogHost& host, CSListCtrl& list);
  void OnSelChange(platform::DialogHost& host, CSListCtrl& list);

 private:
  SaveSlots& slots_;
};

class CSDialog final : public platform::DialogHandler {
 public:
  static constexpr int kCloseButton = 2;

  CSDialog(SaveSlots& slots, platform::FontService& fonts, platform::MessageBoxService& box)
      : tabs(slots), list(slots, fonts, box), slots_(slots) {}

  static platform::DialogTemplate Template();
  int DoModal(platform::DialogService& dialogs);

  void OnInitDialog(platform::DialogHost& host) override;
  void OnNotify(platform::DialogHost& host, const platform::DialogNotification& n) override;
  void DrawListRow(platform::DialogHost& host, int page, int id, int row,
                   const platform::TextSurface& image) override;
  void OnOK(platform::DialogHost& host);
  // "Data Save" or "Data Load", marked while the quick slots are listed.
  void ShowCaption(platform::DialogHost& host) const;

  SaveTab tabs;
  CSListCtrl list;

 private:
  SaveSlots& slots_;
};

}  // namespace quill
