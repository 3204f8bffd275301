#include "dialogs/about_dialog.h"

#include "quill/build_settings.h"

namespace quill {

int CQuillDlg::DoModal(platform::MessageBoxService& box, const std::string& gameTitleSjis) const {
  // A box without an icon, like the dialog it stands for. The version is the build's own, the
  // one --version prints.
  const std::string makerLine =
      std::string("Quill visual-novel runtime  version ") + build::kVersion + "  (2026)";
  return box.Show(gameTitleSjis + "\n" + makerLine, gameTitleSjis, platform::MB_OK);
}

}  // namespace quill
