// The ImGui dialog host on SDL's dummy video driver: keys pushed into SDL's queue move the focus,
// press controls and move in the owner list; the handler hears them outside the frame and may
// open a message box over the dialog.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/common/iconv_codec.h"
#include "platform/headless/headless_clock.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "platform/sdl/sdl_dialogs.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_window.h"

namespace quill::platform {
namespace {

class Recorder final : public DialogHandler {
 public:
  explicit Recorder(MessageBoxService& box) : box_(box) {}
  void OnInitDialog(DialogHost& host) override {
    host.SetRowCount(0, 10, 4);
    host.SetRowSize(0, 10, 64, 20);
    host.SetTrackbarRange(0, 12, 0, 10);
    host.SetTrackbarPos(0, 12, 5);
    host.AddItem(0, 13, "a");
    host.AddItem(0, 13, "b");
    host.SetSelection(0, 13, 0);
  }
  void OnNotify(DialogHost& host, const DialogNotification& n) override {
    notes.push_back(n);
    if (n.event == DialogEvent::kCommand && n.id == IDOK) {
      // Asked from the handler while the dialog stays drawn under the box.
      answer = box_.Show("?", "q", MB_OKCANCEL);
      checkedAtOk = host.IsChecked(0, 11);
      // Frames without keys leave the controls as they are.
      trackbarAtOk = host.TrackbarPos(0, 12);
      tabAtOk = host.Selection(0, 13);
      selectedAtOk = host.Selection(0, 10);
      host.EndDialog(IDOK);
    }
  }
  void DrawListRow(DialogHost&, int, int, int row, const TextSurface& image) override {
    drawn.push_back(row);
    image.bits[0] = static_cast<std::uint8_t>(row);
  }

  MessageBoxService& box_;
  std::vector<DialogNotification> notes;
  std::vector<int> drawn;
  int answer = 0;
  bool checkedAtOk = false;
  int selectedAtOk = -2;
  int trackbarAtOk = -1;
  int tabAtOk = -2;
};

TEST(SdlDialogsTest, KeysMoveFocusPressControlsAndAMessageBoxOpensOverTheDialog) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    GTEST_SKIP() << "no SDL video: " << SDL_GetError();
  HeadlessClock clock(1000);
  IconvCodec codec;
  {
    SdlWindow window(clock, codec);
    ASSERT_TRUE(window.Create("quill", 640, 480, Menu{}, [](const Message&) {}));
    window.Show();
    SdlMessageBox box(window, codec);
    SdlDialogs dialogs(window, codec);
    DialogTemplate t{"dlg", 200, 150, {}};
    t.pages.push_back(DialogPage{0,
                                 0,
                                 true,
                                 {{ControlKind::kOwnerList, 10, "", {0, 0, 100, 60}},
                                  {ControlKind::kCheckBox, 11, "check", {0, 70, 80, 80}},
                                  {ControlKind::kButton, IDOK, "OK", {100, 130, 150, 144}},
                                  {ControlKind::kTrackbar, 12, "", {0, 90, 100, 104}},
                                  {ControlKind::kTabs, 13, "", {110, 70, 190, 84}}}});
    auto key = [&](SDL_Keycode k, Uint16 mod = KMOD_NONE) {
      for (const bool down : {true, false}) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = window.SdlWindowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        SDL_PushEvent(&e);
      }
    };
    key(SDLK_DOWN);    // the list has the focus first: row 0
    key(SDLK_DOWN);    // row 1
    key(SDLK_TAB);     // the check box
    key(SDLK_SPACE);   // on
    key(SDLK_TAB);     // OK
    key(SDLK_TAB);     // the trackbar: frames without keys leave it
    key(SDLK_RETURN);  // OK: the handler asks
    key(SDLK_RETURN);  // the box's OK
    Recorder handler(box);
    EXPECT_EQ(dialogs.RunModal(t, handler), IDOK);
    EXPECT_EQ(handler.answer, IDOK);
    EXPECT_TRUE(handler.checkedAtOk);
    EXPECT_EQ(handler.selectedAtOk, 1);
    EXPECT_EQ(handler.trackbarAtOk, 5);
    EXPECT_EQ(handler.tabAtOk, 0);
    ASSERT_GE(handler.notes.size(), 4u);
    EXPECT_EQ(handler.notes[0].event, DialogEvent::kKeyDown);
    EXPECT_EQ(handler.notes[0].value, static_cast<int>(VK_DOWN));
    EXPECT_EQ(handler.notes[2].event, DialogEvent::kCommand);
    EXPECT_EQ(handler.notes[2].id, 11);
    EXPECT_EQ(handler.notes[3].id, IDOK);
    // Every row in view was drawn, the selected ones again.
    EXPECT_GE(handler.drawn.size(), 4u);
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
}  // namespace quill::platform
