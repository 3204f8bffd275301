// The settings dialog (template 158, "設定"): a tab control over three pages, OK and Cancel. It
// lives with the engine, so its pages keep their values and it reopens on the tab it was
// closed on.
#pragma once

#include "dialogs/settings_pages.h"
#include "platform/dialogs.h"

namespace quill {

class TabDialog final : public platform::DialogHandler {
 public:
  static constexpr int kTabs = 1022;
  static constexpr int kOk = 1;
  static constexpr int kCancel = 2;
  static constexpr int kResultOk = 1;
  static constexpr int kResultCancel = 2;

  static platform::DialogTemplate Template();
  // Runs the dialog; result tells how it ended.
  void DoModal(platform::DialogService& dialogs);

  void OnInitDialog(platform::DialogHost& host) override;
  void OnNotify(platform::DialogHost& host, const platform::DialogNotification& n) override;
  void OnSelchangeTab(platform::DialogHost& host);
  void OnCommand(platform::DialogHost& host, int id);

  TextDialog textPage;
  CVolumeSet volumePage;
  DrawDialog drawPage;
  int result = 0;
  int currentTab = 0;
};

}  // namespace quill
