// The SDL window's message routing on SDL's dummy video driver: events pushed into SDL's queue
// come out as the messages the shell reads; time is the headless clock's.
#include <gtest/gtest.h>
#include <imgui.h>

#include <vector>

#include "platform/common/iconv_codec.h"
#include "platform/headless/headless_clock.h"
#include "platform/message_box.h"
#include "platform/sdl/sdl_message_box.h"
#include "platform/sdl/sdl_window.h"

namespace quill::platform {
namespace {

constexpr unsigned kExitId = 32771;

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
      GTEST_SKIP() << "no SDL video: " << SDL_GetError();
    videoUp_ = true;
    Menu menu;
    menu.popups.push_back(
        MenuItem{"Quit(&F)", 0, {MenuItem{"Exit(&Q)      Esc", kExitId, {}, false}}, false});
    window_ = std::make_unique<SdlWindow>(clock_, codec_);
    ASSERT_TRUE(window_->Create("quill", 640, 360, menu,
                                [this](const Message& m) { handled_.push_back(m); }));
    window_->Show();
    bar_ = window_->MenuBarHeight();
    DrainAll();
  }
  void TearDown() override {
    window_.reset();
    if (videoUp_)
      SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  void PushWindowEvent(SDL_WindowEventID id) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = static_cast<Uint8>(id);
    e.window.windowID = window_->SdlWindowId();
    Push(e);
  }
  void PushButton(bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = window_->SdlWindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }
  void PushKey(bool down, SDL_Keycode key, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = window_->SdlWindowId();
    e.key.keysym.sym = key;
    e.key.keysym.mod = mod;
    Push(e);
  }
  // Every message the queue yields now, paints and timers left out.
  std::vector<Message> Drain() {
    std::vector<Message> out;
    Message m;
    while (window_->PeekMessage(m)) {
      if (m.message != WM_PAINT && m.message != WM_TIMER)
        out.push_back(m);
    }
    return out;
  }
  void DrainAll() {
    Drain();
    handled_.clear();
  }

  HeadlessClock clock_;
  IconvCodec codec_;
  std::unique_ptr<SdlWindow> window_;
  std::vector<Message> handled_;
  int bar_ = 0;
  bool videoUp_ = false;
};

TEST_F(SdlWindowTest, MouseBelowTheBarIsInClientCoordinatesAndTheBarIsNotTheGames) {
  EXPECT_GT(bar_, 0);
  EXPECT_EQ(window_->ClientRect(), (Rect{0, 0, 640, 360}));
  PushButton(true, 100, bar_ + 50);
  PushButton(false, 100, bar_ + 50);
  PushButton(true, 20, bar_ / 2);  // on the menu bar: ImGui's
  PushButton(false, 20, bar_ / 2);
  const std::vector<Message> got = Drain();
  ASSERT_EQ(got.size(), 2u);
  EXPECT_EQ(got[0].message, WM_LBUTTONDOWN);
  EXPECT_EQ(got[0].wParam & MK_LBUTTON, MK_LBUTTON);
  EXPECT_EQ(XFromLParam(got[0].lParam), 100);
  EXPECT_EQ(YFromLParam(got[0].lParam), 50);
  EXPECT_EQ(got[1].message, WM_LBUTTONUP);
  EXPECT_EQ(got[1].wParam & MK_LBUTTON, 0u);
}

TEST_F(SdlWindowTest, TheSystemCloseIsSentAtOnceAndDestroySendsDestroy) {
  window_->PostMessage({WM_COMMAND, kExitId, 0});
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  Message m;
  ASSERT_TRUE(window_->PeekMessage(m));
  // The close reached the handler while the posted command still waits in the queue.
  ASSERT_EQ(handled_.size(), 1u);
  EXPECT_EQ(handled_[0].message, WM_CLOSE);
  EXPECT_EQ(m.message, WM_COMMAND);
  window_->Destroy();
  EXPECT_FALSE(window_->IsCreated());
  ASSERT_EQ(handled_.size(), 2u);
  EXPECT_EQ(handled_[1].message, WM_DESTROY);
}

TEST_F(SdlWindowTest, LosingFocusReleasesShiftAndCtrl) {
  PushKey(true, SDLK_LSHIFT, KMOD_LSHIFT);
  PushKey(true, SDLK_RETURN, KMOD_LSHIFT);
  PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  const std::vector<Message> got = Drain();
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].message, WM_KEYDOWN);
  EXPECT_EQ(got[1].wParam, VK_RETURN);
  EXPECT_EQ(got[2].message, WM_KEYUP);
  EXPECT_EQ(got[2].wParam, VK_SHIFT);
}

TEST_F(SdlWindowTest, ModalLoopDeliversTimersKeepsInputAndTakesTheAnsweringKey) {
  window_->SetTimer(1, 100);
  window_->PostMessage({WM_COMMAND, kExitId, 0});
  clock_.Advance(150);
  PushKey(true, SDLK_a);  // input during the prompt is the prompt's
  PushKey(true, SDLK_RETURN);
  PushKey(true, SDLK_ESCAPE);  // comes after the answer: the game's
  std::vector<ModalKey> keys;
  const int result = window_->RunModal([&](ModalKey key) {
    keys.push_back(key);
    return key == ModalKey::kEnter ? IDYES : key == ModalKey::kEscape ? IDNO : 0;
  });
  EXPECT_EQ(result, IDYES);
  ASSERT_FALSE(keys.empty());
  EXPECT_EQ(keys.back(), ModalKey::kEnter);
  // The due timer reached the handler inside the modal loop; the posted command waited, and the
  // key pressed after the answer reaches the game.
  ASSERT_FALSE(handled_.empty());
  EXPECT_EQ(handled_[0].message, WM_TIMER);
  const std::vector<Message> after = Drain();
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(after[0].message, WM_COMMAND);
  EXPECT_EQ(after[1].message, WM_KEYDOWN);
  EXPECT_EQ(after[1].wParam, VK_ESCAPE);
}

// A prompt drawn at a scale has its font made at the size it is shown, at every scale: the
// glyphs are rasterised at that size, not scaled from the atlas of the menu bar's size.
TEST_F(SdlWindowTest, PromptsDrawTheirFontAtTheSizeTheyAreShown) {
  for (const double scale : {0.8, 1.5, 1.0}) {
    window_->SetDialogScale(scale);
    float shown = 0.0f;
    float madeAt = 0.0f;
    float scaledBy = 0.0f;
    window_->RunModal([&](ModalKey) {
      shown = ImGui::GetFontSize();
      madeAt = ImGui::GetFont()->FontSize;
      scaledBy = ImGui::GetFont()->Scale * ImGui::GetIO().FontGlobalScale;
      return 1;
    });
    EXPECT_FLOAT_EQ(shown, static_cast<float>(16.0 * scale)) << scale;
    EXPECT_FLOAT_EQ(madeAt, shown) << scale;
    EXPECT_FLOAT_EQ(scaledBy, 1.0f) << scale;
  }
}

TEST_F(SdlWindowTest, MessageBoxAnswersByKey) {
  struct Case {
    unsigned style;
    SDL_Keycode key;
    int answer;
  };
  const Case cases[] = {
      {MB_YESNO | MB_ICONQUESTION, SDLK_RETURN, IDYES},
      {MB_YESNO | MB_ICONQUESTION, SDLK_ESCAPE, IDNO},
      {MB_OK | MB_ICONERROR, SDLK_RETURN, IDOK},
      {MB_OK, SDLK_ESCAPE, IDOK},
  };
  SdlMessageBox box(*window_, codec_);
  for (const Case& c : cases) {
    PushKey(true, c.key);
    // 終了しますか？
    EXPECT_EQ(
        box.Show("\x8F\x49\x97\xB9\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81\x48", "quill", c.style),
        c.answer)
        << SDL_GetKeyName(c.key) << " style " << c.style;
  }
  EXPECT_TRUE(Drain().empty());  // the keys were the boxes'
}

TEST_F(SdlWindowTest, OnlyErrorsAndWarningsAreCopiedToStandardError) {
  struct Case {
    unsigned style;
    bool copied;
  };
  const Case cases[] = {
      {MB_ICONERROR, true},
      {MB_ICONWARNING, true},
      {MB_OK | kReportOnStderr, true},  // an error the game shows without an icon
      {MB_ICONINFORMATION | kReportOnStderr, true},
      {MB_ICONINFORMATION, false},  // "saved"
      {MB_OK, false},               // the About box
      {MB_YESNO | MB_ICONQUESTION, false},
      {MB_OKCANCEL | MB_ICONQUESTION, false},
  };
  SdlMessageBox box(*window_, codec_);
  for (const Case& c : cases) {
    PushKey(true, SDLK_RETURN);
    testing::internal::CaptureStderr();
    box.Show("text", "caption", c.style);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, c.copied ? "quill: caption: text\n" : "") << "style " << c.style;
  }
}

}  // namespace
}  // namespace quill::platform
