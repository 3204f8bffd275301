/*
 * Checks how SDL keyboard and mouse input becomes Win32-style messages, how menu captions split
 * into label and shortcut, and how a stepped clock sleeps. The events are built by hand and passed
 * straight to the translator, so no window or SDL event queue is needed. Each SdlInput appends to
 * a caller's vector and remembers between calls which keys went down and how. The order of the
 * calls within a test is therefore part of what is tested, and the vector is cleared between steps
 * so that the counts cover one step only.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/menu_text.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_input.h"

namespace quill::platform {
namespace {

// The event starts zeroed, so fields not set here, such as the scancode and window id, stay 0. The
// modifier state is not worked out from the key: a caller passes what should hold at that moment,
// such as KMOD_LALT with Alt's press and KMOD_NONE with its release.
SDL_KeyboardEvent KeyEvent(bool down, SDL_Keycode key, std::uint16_t mod = KMOD_NONE,
                           bool repeat = false) {
  SDL_KeyboardEvent e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.repeat = repeat ? 1 : 0;
  e.keysym.sym = key;
  e.keysym.mod = mod;
  return e;
}

// Left and right modifiers fold into one code, as do both Enter keys. Keypad digits are the
// entries where the modifier state decides: SDLK_KP_9 gives VK_NUMPAD0 + 9 with Num Lock and
// VK_PRIOR without. A key with no mapping gives 0.
TEST(SdlInput, VirtualKeys) {
  struct Case {
    SDL_Keycode key;
    std::uint16_t mod;
    std::uint32_t vk;
  };
  const Case cases[] = {
      {SDLK_a, KMOD_NONE, 'A'},
      {SDLK_z, KMOD_NONE, 'Z'},
      {SDLK_0, KMOD_NONE, '0'},
      {SDLK_9, KMOD_NONE, '9'},
      {SDLK_RETURN, KMOD_NONE, VK_RETURN},
      {SDLK_KP_ENTER, KMOD_NONE, VK_RETURN},
      {SDLK_ESCAPE, KMOD_NONE, VK_ESCAPE},
      {SDLK_SPACE, KMOD_NONE, VK_SPACE},
      {SDLK_TAB, KMOD_NONE, VK_TAB},
      {SDLK_LSHIFT, KMOD_NONE, VK_SHIFT},
      {SDLK_RSHIFT, KMOD_NONE, VK_SHIFT},
      {SDLK_LCTRL, KMOD_NONE, VK_CONTROL},
      {SDLK_RCTRL, KMOD_NONE, VK_CONTROL},
      {SDLK_LALT, KMOD_NONE, VK_MENU},
      {SDLK_PAGEUP, KMOD_NONE, VK_PRIOR},
      {SDLK_PAGEDOWN, KMOD_NONE, VK_NEXT},
      {SDLK_END, KMOD_NONE, VK_END},
      {SDLK_HOME, KMOD_NONE, VK_HOME},
      {SDLK_DELETE, KMOD_NONE, VK_DELETE},
      {SDLK_LEFT, KMOD_NONE, VK_LEFT},
      {SDLK_UP, KMOD_NONE, VK_UP},
      {SDLK_RIGHT, KMOD_NONE, VK_RIGHT},
      {SDLK_DOWN, KMOD_NONE, VK_DOWN},
      {SDLK_F1, KMOD_NONE, VK_F1},
      {SDLK_F12, KMOD_NONE, VK_F1 + 11},
      // Keypad digits with Num Lock, and the keys printed on them without it.
      {SDLK_KP_0, KMOD_NUM, VK_NUMPAD0},
      {SDLK_KP_7, KMOD_NUM, VK_NUMPAD0 + 7},
      {SDLK_KP_9, KMOD_NUM, VK_NUMPAD0 + 9},
      {SDLK_KP_1, KMOD_NONE, VK_END},
      {SDLK_KP_9, KMOD_NONE, VK_PRIOR},
      {SDLK_KP_PERIOD, KMOD_NONE, VK_DELETE},
      {SDLK_CAPSLOCK, KMOD_NONE, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(VirtualKeyOf(c.key, c.mod), c.vk) << SDL_GetKeyName(c.key);
}

TEST(SdlInput, KeysRepeatAndAltMakesSystemKeys) {
  SdlInput input;
  std::vector<Message> out;
  input.Key(KeyEvent(true, SDLK_RETURN), out);
  input.Key(KeyEvent(true, SDLK_RETURN, KMOD_NONE, true), out);  // auto-repeat
  input.Key(KeyEvent(false, SDLK_RETURN), out);
  ASSERT_EQ(out.size(), 3u);
  EXPECT_EQ(out[0].message, WM_KEYDOWN);
  EXPECT_EQ(out[1].message, WM_KEYDOWN);
  EXPECT_EQ(out[1].wParam, VK_RETURN);
  EXPECT_NE(out[1].lParam & (LParam{1} << 30), 0);  // was down before
  EXPECT_EQ(out[2].message, WM_KEYUP);

  // Alt+Enter and Alt+1: pressed and released as system keys, never as plain key-ups.
  out.clear();
  input.Key(KeyEvent(true, SDLK_LALT, KMOD_LALT), out);
  input.Key(KeyEvent(true, SDLK_RETURN, KMOD_LALT), out);
  input.Key(KeyEvent(false, SDLK_RETURN, KMOD_LALT), out);
  input.Key(KeyEvent(true, SDLK_1, KMOD_LALT), out);
  input.Key(KeyEvent(false, SDLK_1, KMOD_LALT), out);
  // Alt's own release already carries KMOD_NONE, yet a system key-up is expected, so the modifier
  // state of the event alone cannot decide the kind of message.
  input.Key(KeyEvent(false, SDLK_LALT, KMOD_NONE), out);
  ASSERT_EQ(out.size(), 6u);
  const std::uint32_t words[] = {WM_SYSKEYDOWN, WM_SYSKEYDOWN, WM_SYSKEYUP,
                                 WM_SYSKEYDOWN, WM_SYSKEYUP,   WM_SYSKEYUP};
  const std::uint32_t keys[] = {VK_MENU, VK_RETURN, VK_RETURN, '1', '1', VK_MENU};
  for (std::size_t i = 0; i < out.size(); ++i) {
    EXPECT_EQ(out[i].message, words[i]) << i;
    EXPECT_EQ(out[i].wParam, keys[i]) << i;
  }
  EXPECT_NE(out[2].lParam & kKeyAltDown, 0);

  // Alt let go before the digit or Tab: the release is still the system key's.
  out.clear();
  input.Key(KeyEvent(true, SDLK_LALT, KMOD_LALT), out);
  input.Key(KeyEvent(true, SDLK_TAB, KMOD_LALT), out);
  input.Key(KeyEvent(false, SDLK_LALT, KMOD_NONE), out);
  // Nothing in this event mentions Alt any more. The translator has to remember that Tab went down
  // as a system key to pair the release with its press.
  input.Key(KeyEvent(false, SDLK_TAB, KMOD_NONE), out);
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[3].message, WM_SYSKEYUP);
  EXPECT_EQ(out[3].wParam, VK_TAB);
  // The same key pressed alone afterwards is a plain key again.
  out.clear();
  // The release above must have cleared that memory, or this press and release of Tab would still
  // count as system keys.
  input.Key(KeyEvent(true, SDLK_TAB), out);
  input.Key(KeyEvent(false, SDLK_TAB), out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].message, WM_KEYDOWN);
  EXPECT_EQ(out[1].message, WM_KEYUP);
}

TEST(SdlInput, FocusLossAndModalsReleaseShiftAndCtrlOnce) {
  SdlInput input;
  std::vector<Message> out;
  input.Key(KeyEvent(true, SDLK_LSHIFT, KMOD_LSHIFT), out);
  input.Key(KeyEvent(true, SDLK_LCTRL, KMOD_LSHIFT | KMOD_LCTRL), out);
  // Drops the two key-downs, so the count below covers only the releases made up by the call.
  out.clear();
  input.ReleaseHeldModifiers(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].message, WM_KEYUP);
  EXPECT_EQ(out[0].wParam, VK_SHIFT);
  EXPECT_EQ(out[1].wParam, VK_CONTROL);
  // The real releases that follow are not heard twice; nothing is released twice either.
  out.clear();
  // Both modifiers already count as up here, so the second call finds nothing to release and the
  // late key-ups are swallowed. Passing them on would give the reader two releases for one press.
  input.ReleaseHeldModifiers(out);
  input.Key(KeyEvent(false, SDLK_LSHIFT), out);
  input.Key(KeyEvent(false, SDLK_LCTRL), out);
  EXPECT_TRUE(out.empty());

  // After a modal loop: only what is no longer down is released.
  input.Key(KeyEvent(true, SDLK_LSHIFT, KMOD_LSHIFT), out);
  input.Key(KeyEvent(true, SDLK_LCTRL, KMOD_LSHIFT | KMOD_LCTRL), out);
  out.clear();
  // The flags tell whether Shift and Ctrl are physically down, in that order. Shift is up, so its
  // release is made up; Ctrl is still held, so it stays recorded and its real key-up further down
  // comes through.
  input.ReleaseModifiersNotDown(false, true, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].wParam, VK_SHIFT);
  out.clear();
  input.Key(KeyEvent(false, SDLK_LCTRL), out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].wParam, VK_CONTROL);
}

TEST(SdlInput, MouseAndWheelPacking) {
  SdlInput input;
  std::vector<Message> out;
  // The negative y checks the sign: coordinates travel as 16-bit halves of lParam, so -3 is stored
  // as 0xFFFD and must be read back signed, not as 65533.
  input.MouseMove(640, -3, MK_LBUTTON, out);
  input.MouseButton(false, SDL_BUTTON_RIGHT, 10, 20, 0, out);
  input.MouseButton(true, SDL_BUTTON_MIDDLE, 10, 20, 0, out);  // not a message of the game
  input.Wheel(1, 900, 500, 0, out);
  input.Wheel(-2, 900, 500, MK_SHIFT, out);
  // Five calls give four messages, because the middle button adds none.
  ASSERT_EQ(out.size(), 4u);
  EXPECT_EQ(out[0].message, WM_MOUSEMOVE);
  EXPECT_EQ(XFromLParam(out[0].lParam), 640);
  EXPECT_EQ(YFromLParam(out[0].lParam), -3);
  EXPECT_EQ(out[1].message, WM_RBUTTONUP);
  EXPECT_EQ(out[2].message, WM_MOUSEWHEEL);
  EXPECT_EQ(static_cast<std::int16_t>(HIWORD(out[2].wParam)), 120);
  EXPECT_EQ(XFromLParam(out[2].lParam), 900);
  // One wheel notch counts 120, so two notches towards the user give -240, which is 0xFF10 in the
  // high word of wParam. The low word keeps the key flags passed in.
  EXPECT_EQ(static_cast<std::int16_t>(HIWORD(out[3].wParam)), -240);
  EXPECT_EQ(HIWORD(out[3].wParam) & 0x8000, 0x8000);  // towards the user: bit 15 set
  EXPECT_EQ(LOWORD(out[3].wParam), MK_SHIFT);
  // Held buttons and modifier keys come from two separate SDL masks and are merged into one set of
  // MK_ flags.
  EXPECT_EQ(MouseKeyFlags(SDL_BUTTON_LMASK | SDL_BUTTON_RMASK, KMOD_LCTRL),
            MK_LBUTTON | MK_RBUTTON | MK_CONTROL);
}

// A single & is dropped and && becomes a literal one. The shortcut starts after a tab or a run of
// spaces; the single space in "two words" stays in the label, so one space must not split. Without
// a shortcut that part is empty.
TEST(SdlMenuText, MnemonicsAndShortcutColumn) {
  struct Case {
    const char* text;
    const char* label;
    const char* shortcut;
  };
  const Case cases[] = {
      {"Exit(&Q)      Esc", "Exit(Q)", "Esc"},
      {"about(&V)", "about(V)", ""},
      {"Fish && Chips\tCtrl+F", "Fish & Chips", "Ctrl+F"},
      {"two words  Alt+Enter", "two words", "Alt+Enter"},
  };
  for (const Case& c : cases) {
    const MenuText t = SplitMenuText(c.text);
    EXPECT_EQ(t.label, c.label) << c.text;
    EXPECT_EQ(t.shortcut, c.shortcut) << c.text;
  }
}

TEST(SdlClock, SleepWakesOnATimerStepAfterTheTime) {
  SdlClock clock(15625);
  const std::uint32_t start = clock.TickCount();
  clock.Sleep(1);
  const std::uint32_t after = clock.TickCount();
  EXPECT_GE(after - start, 1u);
  // The sleep may begin anywhere within a step, so the bound is loose: 40 ms leaves room for two
  // steps of 15.625 ms and some lateness.
  EXPECT_LE(after - start, 40u);
  // Readings are whole timer steps: 0, 15, 31, 46, 62, ... ms.
  const std::uint64_t steps = (after * 1000ull + 15624) / 15625;
  // Rounding up undoes the truncation to whole milliseconds: 31 gives 2 steps, and 2 × 15625 /
  // 1000 is 31 again. A reading of 32 would give 3 steps, hence 46, and fail.
  EXPECT_EQ(after, static_cast<std::uint32_t>(steps * 15625 / 1000));
}

}  // namespace
}  // namespace quill::platform
