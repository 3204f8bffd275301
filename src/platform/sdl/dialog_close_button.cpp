#include "platform/sdl/dialog_close_button.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <cmath>

namespace quill::platform {

bool DialogCloseButton(float scale) {
  ImGuiWindow* window = ImGui::GetCurrentWindow();
  const ImGuiStyle& style = ImGui::GetStyle();
  const float fontSize = ImGui::GetFontSize();
  // Where ImGui puts its own: the bar's right end, a character and its frame padding wide.
  const ImRect bar = window->TitleBarRect();
  const float right = bar.Max.x - window->WindowBorderSize;
  const ImRect bb(ImVec2(right - fontSize - style.FramePadding.x * 2.0f, bar.Min.y),
                  ImVec2(right, bar.Max.y));
  const ImGuiID id = window->GetID("#close");
  ImGui::PushClipRect(bar.Min, bar.Max, false);
  bool hovered = false;
  bool held = false;
  const bool shown = ImGui::ItemAdd(bb, id);
  const bool pressed = ImGui::ButtonBehavior(bb, id, &hovered, &held);
  if (shown) {
    ImDrawList* dl = window->DrawList;
    const ImVec2 centre = bb.GetCenter();
    if (hovered)
      dl->AddCircleFilled(centre, std::max(2.0f, fontSize * 0.5f + 1.0f),
                          ImGui::GetColorU32(held ? ImGuiCol_ButtonActive : ImGuiCol_ButtonHovered),
                          12);
    // The cross as ImGui sizes it, in squares of whole pixels along its two diagonals, an odd
    // number of pixels across so that both meet in one.
    const int thickness = std::max(1, static_cast<int>(scale));
    const int across = 2 * static_cast<int>(std::lround(fontSize * 0.5f * 0.7071f - 1.0f)) + 1;
    const int steps = std::max(1, across - thickness + 1);
    const float left = std::round(centre.x - static_cast<float>(across) / 2.0f);
    const float top = std::round(centre.y - static_cast<float>(across) / 2.0f);
    const ImU32 ink = ImGui::GetColorU32(ImGuiCol_Text);
    const float t = static_cast<float>(thickness);
    for (int k = 0; k < steps; ++k) {
      const float y = top + static_cast<float>(k);
      for (const int x : {k, steps - 1 - k})
        dl->AddRectFilled(ImVec2(left + static_cast<float>(x), y),
                          ImVec2(left + static_cast<float>(x) + t, y + t), ink);
    }
  }
  ImGui::PopClipRect();
  return pressed;
}

}  // namespace quill::platform
