/*
 * Converts the menu once, at construction, into UTF-8 entries with label and shortcut already
 * split, and draws those entries anew on each call of Draw. Draw handles the top level and
 * DrawItems recurses through the submenus; both write a pick into one variable, which stays 0 when
 * nothing is picked.
 */
#include "platform/sdl/menu_bar.h"

#include <imgui.h>

#include "platform/sdl/menu_text.h"

namespace quill::platform {

MenuBar::MenuBar(const Menu& menu, const TextCodec& codec) {
  for (const MenuItem& popup : menu.popups)
    popups_.push_back(Convert(popup, codec));
}

MenuBar::Entry MenuBar::Convert(const MenuItem& item, const TextCodec& codec) {
  MenuText text = SplitMenuText(codec.SjisToUtf8(item.text));
  Entry e{std::move(text.label), std::move(text.shortcut), item.id, item.rightAligned, {}};
  for (const MenuItem& child : item.children)
    e.children.push_back(Convert(child, codec));
  return e;
}

void MenuBar::DrawItems(const std::vector<Entry>& items, unsigned& picked, bool close) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Entry& e = items[i];
    // The index as ID keeps items with equal labels apart.
    ImGui::PushID(static_cast<int>(i));
    if (!e.children.empty()) {
      if (ImGui::BeginMenu(e.label.c_str())) {
        DrawItems(e.children, picked, close);
        // Must come before EndMenu, as CloseCurrentPopup acts on the popup being drawn; the
        // recursion has closed inner menus by then.
        if (close)
          ImGui::CloseCurrentPopup();
        ImGui::EndMenu();
      }
    } else if (ImGui::MenuItem(e.label.c_str(),
                               e.shortcut.empty() ? nullptr : e.shortcut.c_str())) {
      picked = e.id;
    }
    ImGui::PopID();
  }
}

unsigned MenuBar::Draw(bool closeOpenMenu) const {
  unsigned picked = 0;
  if (!ImGui::BeginMainMenuBar())
    return 0;
  const ImGuiStyle& style = ImGui::GetStyle();
  for (std::size_t i = 0; i < popups_.size(); ++i) {
    const Entry& e = popups_[i];
    if (e.rightAligned) {
      // A menu title in the bar is its label plus the item spacing on both sides.
      const float width =
          ImGui::CalcTextSize(e.label.c_str(), nullptr, true).x + style.ItemSpacing.x * 2.0f;
      // In a bar 800 wide, a title of width 60 with padding 8 starts at 732; if earlier titles
      // already reach that far, it just follows them.
      const float x = ImGui::GetWindowWidth() - width - style.WindowPadding.x;
      if (x > ImGui::GetCursorPosX())
        ImGui::SetCursorPosX(x);
    }
    ImGui::PushID(static_cast<int>(i));
    if (e.children.empty()) {
      if (ImGui::MenuItem(e.label.c_str()))
        picked = e.id;
    } else if (ImGui::BeginMenu(e.label.c_str())) {
      DrawItems(e.children, picked, closeOpenMenu);
      if (closeOpenMenu)
        ImGui::CloseCurrentPopup();
      ImGui::EndMenu();
    }
    ImGui::PopID();
  }
  ImGui::EndMainMenuBar();
  return picked;
}

}  // namespace quill::platform
