/*
 * Turns a Shift_JIS text, a caption and MB_ style bits into one of the ID answers. Both public
 * calls meet in ShowBox, which converts the strings to UTF-8, logs some styles to stderr, then
 * draws the box through the window's RunModal or, with no window created, hands over to
 * ShowWithoutWindow. In the modal loop the draw callback runs once a frame and returns 0 until a
 * button or key answers. What the font can draw is checked inside the first frame, and may replace
 * the text or shorten the title.
 */
#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>
#include <imgui.h>

#include <cfloat>
#include <cstdio>
#include <string>

namespace quill::platform {
namespace {

// はい, いいえ
constexpr char kYes[] = "\xE3\x81\xAF\xE3\x81\x84";
constexpr char kNo[] = "\xE3\x81\x84\xE3\x81\x84\xE3\x81\x88";
// キャンセル
constexpr char kCancel[] = "\xE3\x82\xAD\xE3\x83\xA3\xE3\x83\xB3\xE3\x82\xBB\xE3\x83\xAB";
// Sizes in pixels at scale 1; each use multiplies them by the dialog scale, so at 1.5 a button is
// 144 wide.
constexpr float kButtonWidth = 96.0f;
constexpr float kTextWrapWidth = 560.0f;
constexpr float kIconSize = 32.0f;
constexpr float kPadding = 14.0f;

enum class Icon { kNone, kError, kQuestion, kWarning, kInformation };

// Masks out the button bits first, so only the icon part of the style decides; an unlisted icon
// value gives a box without one.
Icon IconOf(unsigned style) {
  switch (style & MB_ICONMASK) {
    case MB_ICONERROR:
      return Icon::kError;
    case MB_ICONQUESTION:
      return Icon::kQuestion;
    case MB_ICONWARNING:
      return Icon::kWarning;
    case MB_ICONINFORMATION:
      return Icon::kInformation;
    default:
      return Icon::kNone;
  }
}

// The box's icon as the system draws it: a red disc with a cross, a blue disc with a question
// mark or an "i", a yellow triangle with an exclamation mark; it takes kIconSize × scale at the
// cursor.
void DrawIcon(Icon icon, float scale) {
  const float iconSize = kIconSize * scale;
  const ImVec2 at = ImGui::GetCursorScreenPos();
  // Reserves the square in ImGui's layout, since draw list shapes take up no space there. The
  // position is read before this, because Dummy moves the cursor on.
  ImGui::Dummy(ImVec2(iconSize, iconSize));
  ImDrawList* dl = ImGui::GetWindowDrawList();
  const ImVec2 centre(at.x + iconSize / 2, at.y + iconSize / 2);
  const float r = iconSize / 2;
  const ImU32 white = IM_COL32(255, 255, 255, 255);
  const char* mark = nullptr;
  switch (icon) {
    case Icon::kError: {
      dl->AddCircleFilled(centre, r, IM_COL32(208, 48, 48, 255), 32);
      // Half the extent of the cross: at scale 1 the radius is 16, so the arms reach 6.72 pixels
      // from the centre, well inside the disc.
      const float d = r * 0.42f;
      dl->AddLine(ImVec2(centre.x - d, centre.y - d), ImVec2(centre.x + d, centre.y + d), white,
                  3.5f * scale);
      dl->AddLine(ImVec2(centre.x - d, centre.y + d), ImVec2(centre.x + d, centre.y - d), white,
                  3.5f * scale);
      return;
    }
    case Icon::kQuestion:
      dl->AddCircleFilled(centre, r, IM_COL32(40, 110, 210, 255), 32);
      mark = "?";
      break;
    case Icon::kInformation:
      dl->AddCircleFilled(centre, r, IM_COL32(40, 110, 210, 255), 32);
      mark = "i";
      break;
    case Icon::kWarning:
      dl->AddTriangleFilled(ImVec2(centre.x, at.y + scale), ImVec2(at.x, at.y + iconSize - scale),
                            ImVec2(at.x + iconSize, at.y + iconSize - scale),
                            IM_COL32(240, 190, 30, 255));
      mark = "!";
      break;
    // Must return here: mark is still null and the code below measures and draws it.
    case Icon::kNone:
      return;
  }
  ImFont* font = ImGui::GetFont();
  const float size = ImGui::GetFontSize() * 1.4f;
  const ImVec2 extent = font->CalcTextSizeA(size, FLT_MAX, 0.0f, mark);
  // The triangle is wider towards its base, so its mark sits 4 scaled pixels below the middle of
  // the square.
  const float y =
      icon == Icon::kWarning ? centre.y - extent.y / 2 + 4 * scale : centre.y - extent.y / 2;
  const ImU32 ink = icon == Icon::kWarning ? IM_COL32(40, 30, 0, 255) : white;
  // Drawn twice, a pixel apart, so the mark is bold at this size.
  for (const float dx : {0.0f, scale})
    dl->AddText(font, size, ImVec2(centre.x - extent.x / 2 + dx - 0.5f * scale, y), ink, mark);
}

}  // namespace

int SdlMessageBox::Show(std::string_view textSjis, std::string_view captionSjis, unsigned style) {
  return ShowBox(textSjis, captionSjis, style, {});
}

int SdlMessageBox::ShowWithPlainText(std::string_view textSjis, std::string_view captionSjis,
                                     unsigned style, std::string_view plainText) {
  return ShowBox(textSjis, captionSjis, style, plainText);
}

// Looks for a real glyph, not the font's fallback. Code points above 0xFFFF are refused before the
// cast, which could cut them down to another character's value where ImWchar has 16 bits. A line
// feed needs no glyph, and an empty text passes.
bool SdlMessageBox::CanDraw(const ImFont& font, std::string_view textSjis) const {
  for (const char32_t c : codec_.SjisToUtf32(textSjis)) {
    if (c != U'\n' && (c > 0xFFFF || font.FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr))
      return false;
  }
  return true;
}

// Walks the caption one Shift_JIS character at a time, keeps those CanDraw accepts and converts
// the rest to UTF-8 only at the end. The result may be empty.
std::string SdlMessageBox::DrawableCaption(const ImFont& font, std::string_view captionSjis) const {
  std::string kept;
  for (std::size_t i = 0; i < captionSjis.size();) {
    const auto lead = static_cast<unsigned char>(captionSjis[i]);
    // A lead byte takes the next byte with it, which may look like ASCII: 0x83 0x5C is tested as
    // one character, not as a stray byte and a backslash. Bytes 0xA1 to 0xDF are single,
    // half-width katakana.
    const bool wide = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    // A lead byte that ends the caption is taken alone, so i never passes the end.
    const std::size_t n = wide && i + 1 < captionSjis.size() ? 2 : 1;
    const std::string_view c = captionSjis.substr(i, n);
    if (CanDraw(font, c))
      kept += c;
    i += n;
  }
  while (!kept.empty() && kept.back() == ' ')
    kept.pop_back();
  return codec_.SjisToUtf8(kept);
}

int SdlMessageBox::ShowBox(std::string_view textSjis, std::string_view captionSjis, unsigned style,
                           std::string_view plainText) {
  // The low four bits name the button set; any set other than these two gets a single OK button.
  const bool yesNo = (style & 0x0F) == MB_YESNO;
  const bool okCancel = (style & 0x0F) == MB_OKCANCEL;
  std::string text = codec_.SjisToUtf8(textSjis);
  const std::string caption = codec_.SjisToUtf8(captionSjis);
  const Icon icon = IconOf(style);
  // Errors and warnings are also left on standard error, where they outlive the box.
  if (IsReportedOnStderr(style))
    std::fprintf(stderr, "quill: %s%s%s%s%.*s\n", caption.c_str(), caption.empty() ? "" : ": ",
                 text.c_str(), plainText.empty() ? "" : " ", static_cast<int>(plainText.size()),
                 plainText.data());
  // Here the plain text replaces the whole text whenever there is one, as no ImGui font can be
  // asked what it draws.
  if (!window_.IsCreated())
    return ShowWithoutWindow(plainText.empty() ? text : std::string(plainText), caption, style,
                             yesNo, okCancel);

  // The title's text may change while its id stays.
  const std::string id = "###quill-message-box-" + std::to_string(++shown_);
  // ImGui hashes only the part from ### on, so a title shortened later still names the same popup.
  // The counter keeps a nested box apart from the one below it.
  std::string title = caption + id;
  bool fontChecked = false;
  return window_.RunModal([&](ModalKey key) {
    // The fonts are ImGui's from the first frame on.
    if (!fontChecked) {
      fontChecked = true;
      // The replacement is all or nothing: one character without a glyph swaps the whole text for
      // the plain one.
      if (!plainText.empty() && !CanDraw(*ImGui::GetFont(), textSjis)) {
        text = plainText;
        plainText = {};
      }
      if (!CanDraw(*ImGui::GetFont(), captionSjis))
        title = DrawableCaption(*ImGui::GetFont(), captionSjis) + id;
    }
    // The box's own sizes at the scale the window draws its prompts at.
    const float scale = window_.DialogScale();
    const float padding = kPadding * scale;
    const float wrapWidth = kTextWrapWidth * scale;
    const float iconSize = kIconSize * scale;
    const float buttonWidth = kButtonWidth * scale;
    // Asked every frame, so a popup that ImGui closed without an answer is opened again instead of
    // leaving the loop waiting on nothing.
    if (!ImGui::IsPopupOpen(title.c_str()))
      ImGui::OpenPopup(title.c_str());
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    // Auto-sizing measures only the contents: the box is made at least as wide as its title.
    const ImGuiStyle& imStyle = ImGui::GetStyle();
    // With a caption 300 wide, frame padding 4 and padding 14, the least width is 300 + 2 × 18 =
    // 336.
    ImGui::SetNextWindowSizeConstraints(
        ImVec2(ImGui::CalcTextSize(caption.c_str()).x + 2 * (imStyle.FramePadding.x + padding), 0),
        ImVec2(FLT_MAX, FLT_MAX));
    // Begin reads the padding, so it is pushed before and popped right after in both branches,
    // which keeps the style stack even and the contents unaffected.
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(padding, padding));
    int answer = 0;
    if (ImGui::BeginPopupModal(title.c_str(), nullptr,
                               ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings)) {
      ImGui::PopStyleVar();
      if (icon != Icon::kNone) {
        DrawIcon(icon, scale);
        ImGui::SameLine(0.0f, padding);
      }
      // A text shorter than the icon is centred beside it.
      const float textTop = ImGui::GetCursorPosY();
      // Measured with the same wrap width as the drawing below, or the centring would be off. At
      // scale 1 an 18 pixel line moves down (32 - 18) / 2 = 7.
      const float textHeight = ImGui::CalcTextSize(text.c_str(), nullptr, false, wrapWidth).y;
      if (icon != Icon::kNone && textHeight < iconSize)
        ImGui::SetCursorPosY(textTop + (iconSize - textHeight) / 2);
      // The wrap position counts from the window's left edge, so the cursor, already past the
      // icon, is added.
      ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + wrapWidth);
      ImGui::TextUnformatted(text.c_str());
      ImGui::PopTextWrapPos();
      ImGui::Spacing();
      ImGui::Separator();
      ImGui::Spacing();
      const ImVec2 size(buttonWidth, 0.0f);
      // The buttons stand at the right, as in the system's boxes.
      const float buttons =
          (yesNo || okCancel) ? 2 * buttonWidth + imStyle.ItemSpacing.x : buttonWidth;
      const float right = ImGui::GetWindowContentRegionMax().x;
      // With two 96 pixel buttons and a spacing of 8 the row is 200 wide, and a right edge at 500
      // starts it at 300. A box narrower than the row keeps the cursor at the left.
      if (right - buttons > ImGui::GetCursorPosX())
        ImGui::SetCursorPosX(right - buttons);
      if (yesNo || okCancel) {
        // Button stands before the key test because || stops at the first true: the other way
        // round, the button would not be drawn in the frame a key answers.
        if (ImGui::Button(yesNo ? kYes : "OK", size) || key == ModalKey::kEnter)
          answer = yesNo ? IDYES : IDOK;
        ImGui::SameLine();
        // An answer already given by the first button stays, so a click on it wins over Esc in the
        // same frame.
        if (ImGui::Button(yesNo ? kNo : kCancel, size) || key == ModalKey::kEscape)
          answer = answer == 0 ? (yesNo ? IDNO : IDCANCEL) : answer;
      } else if (ImGui::Button("OK", size) || key == ModalKey::kEnter || key == ModalKey::kEscape ||
                 key == ModalKey::kSpace) {
        answer = IDOK;
      }
      if (answer != 0)
        ImGui::CloseCurrentPopup();
      // Belongs before EndPopup, so that ImGui stacks an inner prompt on this popup rather than in
      // its place.
      window_.DrawInnerModals();
      ImGui::EndPopup();
    } else {
      ImGui::PopStyleVar();
    }
    return answer;
  });
}

// Gives SDL the ID constants as button ids, so the id it reports is already the answer.
int SdlMessageBox::ShowWithoutWindow(const std::string& text, const std::string& caption,
                                     unsigned style, bool yesNo, bool okCancel) const {
  const SDL_MessageBoxButtonData yesNoButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDNO, kNo},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDYES, kYes},
  };
  const SDL_MessageBoxButtonData okCancelButtons[] = {
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDCANCEL, kCancel},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, IDOK, "OK"},
  };
  const SDL_MessageBoxButtonData okButton[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, IDOK,
       "OK"},
  };
  const Icon icon = IconOf(style);
  // SDL has no question kind; a question, like a box with no icon, is shown as information.
  const Uint32 kind = icon == Icon::kError     ? SDL_MESSAGEBOX_ERROR
                      : icon == Icon::kWarning ? SDL_MESSAGEBOX_WARNING
                                               : SDL_MESSAGEBOX_INFORMATION;
  const SDL_MessageBoxData data{kind,
                                nullptr,
                                caption.c_str(),
                                text.c_str(),
                                yesNo || okCancel ? 2 : 1,
                                yesNo      ? yesNoButtons
                                : okCancel ? okCancelButtons
                                           : okButton,
                                nullptr};
  int answer = 0;
  if (SDL_ShowMessageBox(&data, &answer) == 0 && answer != 0)
    return answer;
  if (yesNo || okCancel)
    std::fprintf(stderr, "quill: %s: %s (no answer possible: %s)\n", caption.c_str(), text.c_str(),
                 yesNo ? "no" : "cancel");
  // When SDL's box fails, a question is answered with the refusing choice, No or Cancel, and a
  // plain notice counts as read.
  return yesNo ? IDNO : okCancel ? IDCANCEL : IDOK;
}

}  // namespace quill::platform
