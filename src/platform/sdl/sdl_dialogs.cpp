/*
 * Runs a dialog as an ImGui popup inside the window's modal loop. Each opening gets a Session,
 * which holds the model and goes through two phases per frame: Draw applies the key, lays out the
 * controls and queues what happened, then AfterFrame hands the queues to the handler. DrawListRow
 * is the exception, as the handler is asked for row images in the middle of the frame. Focus,
 * queues and texture maps refer to controls by their address in the model, so those controls must
 * stay in place while the session lives.
 */
#include "platform/sdl/sdl_dialogs.h"

#include <SDL.h>
#include <imgui.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/common/dialog_model.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/sdl/dialog_close_button.h"
#include "platform/sdl/sdl_handles.h"

namespace quill::platform {
namespace {

// ImVec2 has no operators of its own unless ImGui is built with them, hence this helper.
ImVec2 Add(ImVec2 a, ImVec2 b) {
  return ImVec2(a.x + b.x, a.y + b.y);
}

// Dialog units to pixels at the window's dialog scale.
ImVec2 ToPixels(int x, int y, float scale) {
  return ImVec2(static_cast<float>(DialogUnitsToPixels(x)) * scale,
                static_cast<float>(DialogUnitsToPixels(y)) * scale);
}

// Statics and edits are drawn as plain text here, so there is nothing in them for a key to act on.
bool TakesFocus(ControlKind kind) {
  return kind != ControlKind::kStatic && kind != ControlKind::kEdit;
}

// One opening of a dialog: its controls' state, the notifications the last frame produced and
// the row textures of its owner lists.
class Session {
 public:
  // ImGui takes the id from the part starting at "###" alone, so the popup stays the same one when
  // its caption changes. The serial keeps two openings of the same template apart.
  Session(SdlWindow& window, const TextCodec& codec, const DialogTemplate& dialog,
          DialogHandler& handler, int serial)
      : window_(window),
        codec_(codec),
        model_(dialog),
        handler_(handler),
        title_("###quill-dialog-" + std::to_string(serial)) {}

  // The handler fills in the model before the focus is chosen, so the pages it shows decide which
  // control comes first. If it ends the dialog right there, the result is returned without a frame
  // being drawn.
  int Run() {
    handler_.OnInitDialog(model_);
    FocusFirst();
    if (model_.Ended())
      return model_.Result();
    window_.RunModal([this](ModalKey key) { return Draw(key); }, [this] { return AfterFrame(); });
    // The window went away under the dialog.
    model_.EndDialog(IDCANCEL);
    return model_.Result();
  }

 private:
  struct RowTexture {
    SdlTextureHandle texture;
    int width = 0;
    int height = 0;
  };

  // ImGui shows the text before "##" but hashes the whole string, so page and id keep controls
  // with equal texts apart: "OK" with id 1 on page 0 becomes "OK##0-1".
  std::string Label(const ControlState& c) const {
    return codec_.SjisToUtf8(c.text) + "##" + std::to_string(c.page) + "-" +
           std::to_string(c.control->id);
  }

  // Collected anew on each call, since the shown pages can change between frames. The model's
  // control order is the Tab order.
  std::vector<ControlState*> Focusable() {
    std::vector<ControlState*> out;
    for (ControlState& c : model_.Controls())
      if (TakesFocus(c.control->kind) && model_.PageShown(c.page))
        out.push_back(&c);
    return out;
  }

  void FocusFirst() {
    const auto all = Focusable();
    focus_ = all.empty() ? nullptr : all.front();
  }

  void MoveFocus(int step) {
    const auto all = Focusable();
    if (all.empty()) {
      focus_ = nullptr;
      return;
    }
    // If the focused control is no longer in the list, the start is picked so that Tab lands on
    // the first control and Shift+Tab on the last.
    auto it = std::find(all.begin(), all.end(), focus_);
    int i = it == all.end() ? (step > 0 ? -1 : 0) : static_cast<int>(it - all.begin());
    const int n = static_cast<int>(all.size());
    // The second modulo brings a negative remainder back into range: with three controls, stepping
    // back from 0 gives -1, then 2.
    i = ((i + step) % n + n) % n;
    focus_ = all[static_cast<std::size_t>(i)];
  }

  void Queue(const DialogNotification& n) { pending_.push_back(n); }

  // The position is read back from the model, and a step that left it unchanged is not reported. A
  // key step has no drag to let go of, so the move and its end are queued together.
  void TrackbarStep(ControlState& c, int delta) {
    const int old = c.pos;
    model_.SetTrackbarPos(c.page, c.control->id, c.pos + delta);
    if (c.pos == old)
      return;
    Queue({DialogEvent::kTrackbarMove, c.page, c.control->id, c.pos});
    Queue({DialogEvent::kTrackbarEnd, c.page, c.control->id, c.pos});
  }

  // Shared by keys and mouse. An index out of range or already chosen is dropped, so an arrow key
  // at either end neither wraps around nor notifies.
  void ChooseItem(ControlState& c, int index) {
    const int count = static_cast<int>(c.items.size());
    if (index < 0 || index >= count || index == c.selection)
      return;
    c.selection = index;
    Queue({DialogEvent::kSelChange, c.page, c.control->id, index});
  }

  // Enter, Escape and Tab work whatever has the focus; the other keys go to the focused control.
  // Nothing calls the handler here: the effects wait in the queues for AfterFrame.
  void HandleKey(ModalKey key) {
    switch (key) {
      case ModalKey::kNone:
        return;
      case ModalKey::kEnter:
        Queue({DialogEvent::kCommand, 0, IDOK, 0});
        return;
      case ModalKey::kEscape:
        Queue({DialogEvent::kCommand, 0, IDCANCEL, 0});
        return;
      case ModalKey::kTab:
        MoveFocus(1);
        return;
      case ModalKey::kBackTab:
        MoveFocus(-1);
        return;
      default:
        break;
    }
    // The focused control's page may have been hidden since; a key must not change a control the
    // player can't see.
    if (focus_ == nullptr || !model_.PageShown(focus_->page))
      FocusFirst();
    if (focus_ == nullptr)
      return;
    ControlState& c = *focus_;
    // Space also comes out as 1, so the cases below that use the step must rule it out first.
    const int step = key == ModalKey::kUp || key == ModalKey::kLeft ? -1 : 1;
    switch (c.control->kind) {
      case ControlKind::kButton:
      case ControlKind::kCheckBox:
      case ControlKind::kRadioButton:
        if (key == ModalKey::kSpace)
          pendingClicks_.push_back(&c);
        break;
      case ControlKind::kTrackbar:
        if (key != ModalKey::kSpace)
          TrackbarStep(c, step);
        break;
      case ControlKind::kDropList:
      case ControlKind::kTabs:
        // With nothing selected, either direction picks item 0; otherwise the selection moves by
        // one, and ChooseItem refuses to pass the ends.
        if (key != ModalKey::kSpace)
          ChooseItem(c, (c.selection < 0 ? 0 : c.selection) + (c.selection < 0 ? 0 : step));
        break;
      case ControlKind::kOwnerList:
        // Kept in a queue of its own because the handler has to hear the key before the selection
        // moves.
        if (key == ModalKey::kUp || key == ModalKey::kDown)
          pendingListKeys_.push_back({&c, key == ModalKey::kUp ? -1 : 1});
        break;
      default:
        break;
    }
  }

  // The frame is placed around ImGui's last item, so this must be called right after the control
  // is submitted, before any other item.
  void DrawFocusFrame(const ControlState& c) {
    if (&c != focus_)
      return;
    ImDrawList* dl = ImGui::GetWindowDrawList();
    dl->AddRect(Add(ImGui::GetItemRectMin(), ImVec2(-2 * scale_, -2 * scale_)),
                Add(ImGui::GetItemRectMax(), ImVec2(2 * scale_, 2 * scale_)),
                ImGui::GetColorU32(ImGuiCol_NavHighlight), 0.0f, 0, 1.5f * scale_);
  }

  void DrawControl(ControlState& c, ImVec2 origin) {
    const DialogControl& t = *c.control;
    const DialogPage& page = model_.Template().pages[static_cast<std::size_t>(c.page)];
    // Page and control offsets are added as dialog units and converted once, so that any rounding
    // in the conversion happens a single time.
    const ImVec2 at = Add(origin, ToPixels(page.x + t.rect.left, page.y + t.rect.top, scale_));
    const ImVec2 size = ToPixels(t.rect.Width(), t.rect.Height(), scale_);
    ImGui::SetCursorPos(at);
    switch (t.kind) {
      case ControlKind::kButton:
        if (ImGui::Button(Label(c).c_str(), size))
          pendingClicks_.push_back(&c);
        break;
      case ControlKind::kCheckBox: {
        // ImGui flips only this copy. The click goes through the model in AfterFrame, and the box
        // is drawn from the model's state again next frame.
        bool on = c.checked;
        if (ImGui::Checkbox(Label(c).c_str(), &on))
          pendingClicks_.push_back(&c);
        break;
      }
      case ControlKind::kRadioButton:
        if (ImGui::RadioButton(Label(c).c_str(), c.checked))
          pendingClicks_.push_back(&c);
        break;
      case ControlKind::kStatic:
        ImGui::TextUnformatted(codec_.SjisToUtf8(c.text).c_str());
        break;
      case ControlKind::kEdit:
        ImGui::SetCursorPos(Add(at, ImVec2(0, 2 * scale_)));
        ImGui::TextUnformatted(codec_.SjisToUtf8(c.text).c_str());
        break;
      case ControlKind::kTrackbar: {
        // The slider works on a copy, so the change reaches the control only through the model,
        // and the notification carries the position the model kept.
        int pos = c.pos;
        ImGui::SetNextItemWidth(size.x);
        if (ImGui::SliderInt(Label(c).c_str(), &pos, c.min, c.max, "",
                             ImGuiSliderFlags_AlwaysClamp | ImGuiSliderFlags_NoInput) &&
            pos != c.pos) {
          model_.SetTrackbarPos(c.page, t.id, pos);
          Queue({DialogEvent::kTrackbarMove, c.page, t.id, c.pos});
        }
        // True on the frame the slider is let go, even if it never moved. Coming after the move
        // above, the end is queued last when both fall in one frame.
        if (ImGui::IsItemDeactivated())
          Queue({DialogEvent::kTrackbarEnd, c.page, t.id, c.pos});
        break;
      }
      case ControlKind::kDropList: {
        ImGui::SetNextItemWidth(size.x);
        const std::string shown =
            c.selection >= 0 ? codec_.SjisToUtf8(c.items[static_cast<std::size_t>(c.selection)])
                             : std::string();
        if (ImGui::BeginCombo(Label(c).c_str(), shown.c_str())) {
          for (std::size_t i = 0; i < c.items.size(); ++i) {
            const bool chosen = static_cast<int>(i) == c.selection;
            if (ImGui::Selectable(codec_.SjisToUtf8(c.items[i]).c_str(), chosen))
              ChooseItem(c, static_cast<int>(i));
          }
          ImGui::EndCombo();
        }
        break;
      }
      case ControlKind::kTabs:
        // DrawTabs frames a single tab button itself, so the common focus frame below is skipped.
        DrawTabs(c, at, size);
        return;
      case ControlKind::kOwnerList:
        DrawList(c, size);
        break;
    }
    DrawFocusFrame(c);
  }

  void DrawTabs(ControlState& c, ImVec2 at, ImVec2 size) {
    // A frame around the pages and a row of tabs on its top edge; none may be chosen.
    ImDrawList* dl = ImGui::GetWindowDrawList();
    // Draw lists take screen coordinates while SetCursorPos takes window ones; the cursor already
    // stands at the control's corner, so this is the same point as at.
    const ImVec2 screen = ImGui::GetCursorScreenPos();
    const float tabHeight = ImGui::GetFrameHeight();
    dl->AddRect(Add(screen, ImVec2(0, tabHeight)), Add(screen, size),
                ImGui::GetColorU32(ImGuiCol_Border));
    ImGui::SetCursorPos(at);
    for (std::size_t i = 0; i < c.items.size(); ++i) {
      if (i > 0)
        ImGui::SameLine(0.0f, 2.0f * scale_);
      const bool chosen = static_cast<int>(i) == c.selection;
      ImGui::PushStyleColor(ImGuiCol_Button,
                            ImGui::GetColorU32(chosen ? ImGuiCol_TabActive : ImGuiCol_Tab));
      const std::string label = codec_.SjisToUtf8(c.items[i]) + "##tab" + std::to_string(i);
      if (ImGui::Button(label.c_str()))
        ChooseItem(c, static_cast<int>(i));
      ImGui::PopStyleColor();
      if (&c == focus_ && chosen)
        DrawFocusFrame(c);
    }
    // No button was framed in the loop, so the focus is shown on the last tab drawn, which is
    // still ImGui's last item.
    if (&c == focus_ && c.selection < 0 && !c.items.empty())
      DrawFocusFrame(c);
  }

  void DrawList(ControlState& c, ImVec2 size) {
    const std::string id = "##list" + std::to_string(c.page) + "-" + std::to_string(c.control->id);
    ImGui::BeginChild(id.c_str(), size, true);
    // The rows are drawn at their own size and shown at the dialog's scale.
    const float rowH = static_cast<float>(std::max(c.rowHeight, 1)) * scale_;
    // A keyboard move scrolled the model: the view follows it; otherwise the model follows the
    // view.
    if (c.topRow != shownTop_[&c]) {
      ImGui::SetScrollY(static_cast<float>(c.topRow) * rowH);
    } else {
      c.topRow = static_cast<int>(ImGui::GetScrollY() / rowH);
    }
    // Remembers the row both sides agreed on this frame. A difference next frame can then only
    // come from the model, and scrolling with the mouse isn't taken for a keyboard move.
    shownTop_[&c] = c.topRow;
    auto& textures = rowTextures_[&c];
    for (int r = 0; r < c.rowCount; ++r) {
      ImGui::PushID(r);
      const ImVec2 rowSize(static_cast<float>(c.rowWidth) * scale_, rowH);
      // The button takes up the row's space and catches the mouse; the image is painted over its
      // rectangle afterwards. PushID keeps the equally named buttons apart.
      if (ImGui::InvisibleButton("row", rowSize)) {
        model_.SetSelection(c.page, c.control->id, r);
        focus_ = &c;
      }
      if (ImGui::IsItemHovered() && ImGui::IsMouseDoubleClicked(ImGuiMouseButton_Left))
        Queue({DialogEvent::kDoubleClick, c.page, c.control->id, r});
      // Rows scrolled out of view are not asked for, so a long list costs the handler only the
      // rows that are seen.
      if (ImGui::IsItemVisible() && c.rowWidth > 0 && c.rowHeight > 0) {
        RowTexture& tex = textures[r];
        if (c.rowDirty[static_cast<std::size_t>(r)] || !tex.texture || tex.width != c.rowWidth ||
            tex.height != c.rowHeight) {
          // Cleared before the handler draws, so a row marked dirty again during the drawing keeps
          // its mark for the next frame.
          c.rowDirty[static_cast<std::size_t>(r)] = false;
          Upload(c, r, tex);
        }
        if (tex.texture)
          ImGui::GetWindowDrawList()->AddImage(tex.texture.get(), ImGui::GetItemRectMin(),
                                               ImGui::GetItemRectMax());
      }
      ImGui::PopID();
    }
    ImGui::EndChild();
  }

  // Has the handler draw one row into a zeroed buffer of three bytes per pixel without padding
  // between lines, then copies it to the texture. The caller makes sure width and height are
  // positive. If no texture can be created, the handle stays empty and the row is tried again when
  // next visible.
  void Upload(ControlState& c, int row, RowTexture& tex) {
    const int w = c.rowWidth;
    const int h = c.rowHeight;
    image_.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 3, 0);
    handler_.DrawListRow(model_, c.page, c.control->id, row, TextSurface{image_.data(), w, h});
    // The row image runs from the bottom; the texture from the top.
    flipped_.resize(image_.size());
    const std::size_t stride = static_cast<std::size_t>(w) * 3;
    for (int y = 0; y < h; ++y)
      std::copy_n(image_.data() + static_cast<std::size_t>(h - 1 - y) * stride, stride,
                  flipped_.data() + static_cast<std::size_t>(y) * stride);
    if (!tex.texture || tex.width != w || tex.height != h) {
      tex.texture.reset(SDL_CreateTexture(window_.Renderer(), SDL_PIXELFORMAT_BGR24,
                                          SDL_TEXTUREACCESS_STATIC, w, h));
      tex.width = w;
      tex.height = h;
    }
    if (tex.texture)
      SDL_UpdateTexture(tex.texture.get(), nullptr, flipped_.data(), static_cast<int>(stride));
  }

  int Draw(ModalKey key) {
    const DialogTemplate& t = model_.Template();
    const std::string title = codec_.SjisToUtf8(model_.Caption()) + title_;
    if (!popupOpened_) {
      ImGui::OpenPopup(title.c_str());
      popupOpened_ = true;
    }
    // Set before anything is measured, since every size and offset of the frame is multiplied by
    // it.
    scale_ = window_.DialogScale();
    const ImGuiStyle& style = ImGui::GetStyle();
    const ImVec2 client = ToPixels(t.width, t.height, scale_);
    // The template gives the client area alone. A client of 400 by 300 with padding 8 and a title
    // bar of 19 needs a window of 416 by 335.
    ImGui::SetNextWindowSize(
        ImVec2(client.x + style.WindowPadding.x * 2.0f,
               client.y + style.WindowPadding.y * 2.0f + ImGui::GetFrameHeight()),
        ImGuiCond_Always);
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    bool open = true;
    if (ImGui::BeginPopupModal(title.c_str(), nullptr,
                               ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                                   ImGuiWindowFlags_NoSavedSettings |
                                   ImGuiWindowFlags_NoScrollbar)) {
      open = !DialogCloseButton(scale_);
      // Handled before the controls are drawn, so a focus or selection change already shows in
      // this frame.
      HandleKey(key);
      // Tab is the dialog's own: ImGui's tabbing would turn a trackbar into a text field.
      ImGui::PushAllowKeyboardFocus(false);
      const ImVec2 origin = ImGui::GetCursorPos();
      // Tabs first, so that the pages' controls are drawn over their frame.
      for (ControlState& c : model_.Controls())
        if (c.control->kind == ControlKind::kTabs && model_.PageShown(c.page))
          DrawControl(c, origin);
      for (ControlState& c : model_.Controls())
        if (c.control->kind != ControlKind::kTabs && model_.PageShown(c.page))
          DrawControl(c, origin);
      ImGui::PopAllowKeyboardFocus();
      // Has to stay between BeginPopupModal and EndPopup: ImGui stacks popups by nesting, and one
      // opened outside would take this one's place.
      window_.DrawInnerModals();
      ImGui::EndPopup();
    }
    // The close button sends the same command as Escape, leaving the handler to act on it.
    if (!open)
      Queue({DialogEvent::kCommand, 0, IDCANCEL, 0});
    return 0;
  }

  // The notifications of the frame reach the handler here, outside ImGui, so that it may open a
  // message box.
  int AfterFrame() {
    // Each queue is swapped out before it is walked, so whatever is queued while a handler runs
    // waits in the member instead of changing the vector under the loop.
    std::vector<ControlState*> clicks;
    clicks.swap(pendingClicks_);
    for (ControlState* c : clicks)
      if (!model_.Ended())
        pending_.push_back(model_.Click(*c));
    // List keys reach the handler ahead of the other notifications, and clicks come last. Once the
    // model has ended, the rest are dropped.
    std::vector<std::pair<ControlState*, int>> keys;
    keys.swap(pendingListKeys_);
    for (const auto& [list, delta] : keys) {
      if (model_.Ended())
        break;
      handler_.OnNotify(model_, {DialogEvent::kKeyDown, list->page, list->control->id,
                                 static_cast<int>(delta < 0 ? VK_UP : VK_DOWN)});
      model_.MoveListSelection(*list, delta);
    }
    std::vector<DialogNotification> notes;
    notes.swap(pending_);
    for (const DialogNotification& n : notes) {
      if (model_.Ended())
        break;
      handler_.OnNotify(model_, n);
    }
    if (!model_.Ended()) {
      // A notification may have switched pages and hidden the focused control.
      if (focus_ != nullptr && !model_.PageShown(focus_->page))
        FocusFirst();
      return 0;
    }
    return 1;
  }

  SdlWindow& window_;
  const TextCodec& codec_;
  DialogModel model_;
  DialogHandler& handler_;
  std::string title_;
  bool popupOpened_ = false;
  float scale_ = 1.0f;  // the window's dialog scale, as of this frame
  ControlState* focus_ = nullptr;
  std::vector<DialogNotification> pending_;
  std::vector<ControlState*> pendingClicks_;
  std::vector<std::pair<ControlState*, int>> pendingListKeys_;
  std::map<const ControlState*, int> shownTop_;
  // Textures belong to the window's renderer and are released with the session.
  std::map<const ControlState*, std::map<int, RowTexture>> rowTextures_;
  std::vector<std::uint8_t> image_;
  std::vector<std::uint8_t> flipped_;
};

}  // namespace

// Without a window the dialog counts as cancelled and the handler is never called.
int SdlDialogs::RunModal(const DialogTemplate& dialog, DialogHandler& handler) {
  if (!window_.IsCreated())
    return IDCANCEL;
  Session session(window_, codec_, dialog, handler, ++opened_);
  return session.Run();
}

}  // namespace quill::platform
