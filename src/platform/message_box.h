// Modal message boxes on the main window. While a box is open the game loop does not run, but the
// main window keeps receiving WM_TIMER and WM_PAINT.
#pragma once

#include <string_view>

namespace quill::platform {

inline constexpr unsigned MB_OK = 0x00000000;
inline constexpr unsigned MB_OKCANCEL = 0x00000001;
inline constexpr unsigned MB_YESNO = 0x00000004;
inline constexpr unsigned MB_ICONERROR = 0x00000010;
inline constexpr unsigned MB_ICONQUESTION = 0x00000020;
inline constexpr unsigned MB_ICONWARNING = 0x00000030;
inline constexpr unsigned MB_ICONINFORMATION = 0x00000040;
inline constexpr unsigned MB_ICONMASK = 0x000000F0;
// Not a box style: marks an error or warning that the game shows without an error or warning
// icon, so that it is also left on standard error like those.
inline constexpr unsigned kReportOnStderr = 0x80000000;

// True when a box of this style is also written to standard error: errors and warnings are;
// questions and boxes that only inform are not.
constexpr bool IsReportedOnStderr(unsigned style) {
  const unsigned icon = style & MB_ICONMASK;
  return icon == MB_ICONERROR || icon == MB_ICONWARNING || (style & kReportOnStderr) != 0;
}

inline constexpr int IDOK = 1;
inline constexpr int IDCANCEL = 2;
inline constexpr int IDYES = 6;
inline constexpr int IDNO = 7;

class MessageBoxService {
 public:
  virtual ~MessageBoxService() = default;
  // Text and caption are Shift-JIS. Returns IDOK for MB_OK, IDOK or IDCANCEL for MB_OKCANCEL,
  // IDYES or IDNO for MB_YESNO.
  virtual int Show(std::string_view textSjis, std::string_view captionSjis, unsigned style) = 0;
  // As Show, for a text the box may have no font for (it tells that no Japanese font was found):
  // a box that cannot draw the text's characters shows plainText (ASCII) in its place, and
  // standard error gets both.
  virtual int ShowWithPlainText(std::string_view textSjis, std::string_view captionSjis,
                                unsigned style, std::string_view /*plainText*/) {
    return Show(textSjis, captionSjis, style);
  }
};

}  // namespace quill::platform
