#include "platform/sdl/sdl_message_box.h"

#include <SDL.h>
#include <imgui.h>

#include <cstdio>
#include <string>

namespace quill::platform {
namespace {

// はい, いいえ
constexpr char kYes[] = "\xE3\x81\xAF\xE3\x81\x84";
constexpr char kNo[] = "\xE3\x81\x84\xE3\x81\x84\xE3\x81\x88";
// キャンセル
constexpr char kCancel[] = "\xE3\x82\xAD\xE3\x83\xA3\xE3\x83\xB3\xE3\x82\xBB\xE3\x83\xAB";
constexpr float kButtonWidth = 96.0f;
constexpr float kTextWrapWidth = 560.0f;

}  // namespace

int SdlMessageBox::Show(std::string_view textSjis, std::string_view captionSjis, unsigned style) {
  const bool yesNo = (style & 0x0F) == MB_YESNO;
  const bool okCancel = (style & 0x0F) == MB_OKCANCEL;
  const std::string text = codec_.SjisToUtf8(textSjis);
  const std::string caption = codec_.SjisToUtf8(captionSjis);
  // Errors and warnings are also left on standard error, where they outlive the box.
  if (IsReportedOnStderr(style))
    std::fprintf(stderr, "quill: %s%s%s\n", caption.c_str(), caption.empty() ? "" : ": ",
                 text.c_str());
  if (!window_.IsCreated())
    return ShowWithoutWindow(text, caption, yesNo, okCancel);

  const std::string title = caption + "###quill-message-box-" + std::to_string(++shown_);
  return window_.RunModal([&](ModalKey key) {
    if (!ImGui::IsPopupOpen(title.c_str()))
      ImGui::OpenPopup(title.c_str());
    const ImGuiViewport* viewport = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(viewport->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    int answer = 0;
    if (ImGui::BeginPopupModal(title.c_str(), nullptr,
                               ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove |
                                   ImGuiWindowFlags_NoSavedSettings)) {
      ImGui::PushTextWrapPos(kTextWrapWidth);
      ImGui::TextUnformatted(text.c_str());
      ImGui::PopTextWrapPos();
      ImGui::Spacing();
      ImGui::Separator();
      ImGui::Spacing();
      const ImVec2 size(kButtonWidth, 0.0f);
      if (yesNo || okCancel) {
        if (ImGui::Button(yesNo ? kYes : "OK", size) || key == ModalKey::kEnter)
          answer = yesNo ? IDYES : IDOK;
        ImGui::SameLine();
        if (ImGui::Button(yesNo ? kNo : kCancel, size) || key == ModalKey::kEscape)
          answer = answer == 0 ? (yesNo ? IDNO : IDCANCEL) : answer;
      } else if (ImGui::Button("OK", size) || key == ModalKey::kEnter || key == ModalKey::kEscape ||
                 key == ModalKey::kSpace) {
        answer = IDOK;
      }
      if (answer != 0)
        ImGui::CloseCurrentPopup();
      window_.DrawInnerModals();
      ImGui::EndPopup();
    }
    return answer;
  });
}

int SdlMessageBox::ShowWithoutWindow(const std::string& text, const std::string& caption,
                                     bool yesNo, bool okCancel) const {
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
  const SDL_MessageBoxData data{SDL_MESSAGEBOX_INFORMATION,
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
  return yesNo ? IDNO : okCancel ? IDCANCEL : IDOK;
}

}  // namespace quill::platform
