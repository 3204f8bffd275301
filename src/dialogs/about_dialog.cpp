#include "dialogs/about_dialog.h"

namespace quill {
namespace {

constexpr char kMakerLine[] = "Quill visual-novel runtime  version 1.0  (2026)";

}  // namespace

int CQuillDlg::DoModal(platform::MessageBoxService& box, const std::string& gameTitleSjis) const {
  // A box without an icon, like the dialog it stands for.
  return box.Show(gameTitleSjis + "\n" + kMakerLine, gameTitleSjis, platform::MB_OK);
}

}  // namespace quill
