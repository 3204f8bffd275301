// Message boxes drawn with ImGui over the main window in a modal loop: the game loop is held
// while one is open, but the window keeps receiving paints and timers. Enter picks the default
// button (Yes or OK), Esc answers No or Cancel.
#pragma once

#include "platform/message_box.h"
#include "platform/sdl/sdl_window.h"
#include "platform/text_codec.h"

struct ImFont;

namespace quill::platform {

class SdlMessageBox final : public MessageBoxService {
 public:
  SdlMessageBox(SdlWindow& window, const TextCodec& codec) : window_(window), codec_(codec) {}

  int Show(std::string_view textSjis, std::string_view captionSjis, unsigned style) override;
  int ShowWithPlainText(std::string_view textSjis, std::string_view captionSjis, unsigned style,
                        std::string_view plainText) override;

 private:
  int ShowBox(std::string_view textSjis, std::string_view captionSjis, unsigned style,
              std::string_view plainText);
  // True when the font draws every character of the text (a font without Japanese draws "?").
  bool CanDraw(const ImFont& font, std::string_view textSjis) const;
  // The caption without the characters the font cannot draw (shown as "?" otherwise), and
  // without the spaces that then end it: "Quill" of a Japanese caption with no Japanese font.
  std::string DrawableCaption(const ImFont& font, std::string_view captionSjis) const;
  // Without the main window: the system's own box, or the text on stderr.
  int ShowWithoutWindow(const std::string& text, const std::string& caption, unsigned style,
                        bool yesNo, bool okCancel) const;

  SdlWindow& window_;
  const TextCodec& codec_;
  int shown_ = 0;  // gives each box its own ImGui id
};

}  // namespace quill::platform
