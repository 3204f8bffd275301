/*
 * Translates SDL input into window messages appended to the caller's list. Key maps the key to a
 * virtual key, decides between plain and system messages, and records whether Shift and Ctrl are
 * held. That record lets the release methods make up a key-up when the window stops hearing the
 * keyboard, and lets Key swallow the real one if it arrives later. The mouse methods keep no
 * state.
 */
#include "platform/sdl/sdl_input.h"

#include <algorithm>

namespace quill::platform {
namespace {

constexpr std::uint32_t VK_BACK = 0x08;
constexpr std::uint32_t VK_CLEAR = 0x0C;
constexpr std::uint32_t VK_PAUSE = 0x13;
constexpr std::uint32_t VK_INSERT = 0x2D;
constexpr std::uint32_t VK_F10 = VK_F1 + 9;
constexpr std::uint32_t VK_MULTIPLY = 0x6A;
constexpr std::uint32_t VK_ADD = 0x6B;
constexpr std::uint32_t VK_SUBTRACT = 0x6D;
constexpr std::uint32_t VK_DECIMAL = 0x6E;
constexpr std::uint32_t VK_DIVIDE = 0x6F;

// Key-message lParam: repeat count 1; bit 29 Alt held, bit 30 the key was down before, bit 31
// the key is being released.
LParam KeyLParam(bool alt, bool wasDown, bool up) {
  std::uint32_t v = 1;
  if (alt)
    v |= 1u << 29;
  if (wasDown)
    v |= 1u << 30;
  if (up)
    v |= 1u << 31;
  return static_cast<LParam>(v);
}

std::uint32_t KeypadKey(SDL_Keycode key, bool numLock) {
  struct Pad {
    SDL_Keycode key;
    std::uint32_t digit;
    std::uint32_t navigation;
  };
  // A table, because SDL numbers keypad 0 after 9, so the digits can't be reached by adding to the
  // first.
  static constexpr Pad kPad[] = {
      {SDLK_KP_0, VK_NUMPAD0 + 0, VK_INSERT},  {SDLK_KP_1, VK_NUMPAD0 + 1, VK_END},
      {SDLK_KP_2, VK_NUMPAD0 + 2, VK_DOWN},    {SDLK_KP_3, VK_NUMPAD0 + 3, VK_NEXT},
      {SDLK_KP_4, VK_NUMPAD0 + 4, VK_LEFT},    {SDLK_KP_5, VK_NUMPAD0 + 5, VK_CLEAR},
      {SDLK_KP_6, VK_NUMPAD0 + 6, VK_RIGHT},   {SDLK_KP_7, VK_NUMPAD0 + 7, VK_HOME},
      {SDLK_KP_8, VK_NUMPAD0 + 8, VK_UP},      {SDLK_KP_9, VK_NUMPAD0 + 9, VK_PRIOR},
      {SDLK_KP_PERIOD, VK_DECIMAL, VK_DELETE},
  };
  for (const Pad& p : kPad) {
    if (p.key == key)
      return numLock ? p.digit : p.navigation;
  }
  return 0;
}

}  // namespace

// Letters and digits use their ASCII capitals and digits as codes, so SDLK_c gives 0x43. Left and
// right modifiers share one code, as do the Enter keys.
std::uint32_t VirtualKeyOf(SDL_Keycode key, std::uint16_t mod) {
  if (key >= SDLK_a && key <= SDLK_z)
    return static_cast<std::uint32_t>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9)
    return static_cast<std::uint32_t>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12)
    return VK_F1 + static_cast<std::uint32_t>(key - SDLK_F1);
  if (const std::uint32_t pad = KeypadKey(key, (mod & KMOD_NUM) != 0); pad != 0)
    return pad;
  switch (key) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
      return VK_RETURN;
    case SDLK_ESCAPE:
      return VK_ESCAPE;
    case SDLK_SPACE:
      return VK_SPACE;
    case SDLK_TAB:
      return VK_TAB;
    case SDLK_BACKSPACE:
      return VK_BACK;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
      return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
      return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT:
      return VK_MENU;
    case SDLK_PAGEUP:
      return VK_PRIOR;
    case SDLK_PAGEDOWN:
      return VK_NEXT;
    case SDLK_END:
      return VK_END;
    case SDLK_HOME:
      return VK_HOME;
    case SDLK_LEFT:
      return VK_LEFT;
    case SDLK_UP:
      return VK_UP;
    case SDLK_RIGHT:
      return VK_RIGHT;
    case SDLK_DOWN:
      return VK_DOWN;
    case SDLK_INSERT:
      return VK_INSERT;
    case SDLK_DELETE:
      return VK_DELETE;
    case SDLK_PAUSE:
      return VK_PAUSE;
    case SDLK_KP_MULTIPLY:
      return VK_MULTIPLY;
    case SDLK_KP_PLUS:
      return VK_ADD;
    case SDLK_KP_MINUS:
      return VK_SUBTRACT;
    case SDLK_KP_DIVIDE:
      return VK_DIVIDE;
    default:
      return 0;
  }
}

// The middle button is flagged here although MouseButton sends no message of its own for it.
WParam MouseKeyFlags(std::uint32_t sdlButtons, std::uint16_t mod) {
  WParam flags = 0;
  if ((sdlButtons & SDL_BUTTON_LMASK) != 0)
    flags |= MK_LBUTTON;
  if ((sdlButtons & SDL_BUTTON_RMASK) != 0)
    flags |= MK_RBUTTON;
  if ((sdlButtons & SDL_BUTTON_MMASK) != 0)
    flags |= MK_MBUTTON;
  if ((mod & KMOD_SHIFT) != 0)
    flags |= MK_SHIFT;
  if ((mod & KMOD_CTRL) != 0)
    flags |= MK_CONTROL;
  return flags;
}

// Null for every key but Shift and Ctrl, the two whose release can be made up.
SdlInput::Held* SdlInput::HeldFor(std::uint32_t vk) {
  if (vk == VK_SHIFT)
    return &shift_;
  if (vk == VK_CONTROL)
    return &control_;
  return nullptr;
}

void SdlInput::Key(const SDL_KeyboardEvent& e, std::vector<Message>& out) {
  const std::uint32_t vk = VirtualKeyOf(e.keysym.sym, e.keysym.mod);
  if (vk == 0)
    return;
  const bool down = e.type == SDL_KEYDOWN;
  const bool repeat = e.repeat != 0;
  // Alt itself, F10 and every key while Alt is held are system keys.
  const bool alt = (e.keysym.mod & KMOD_ALT) != 0;
  bool system = alt || vk == VK_MENU || vk == VK_F10;
  const auto pressed = std::find(systemPressed_.begin(), systemPressed_.end(), vk);
  if (down) {
    // Auto-repeat finds the key already listed and doesn't add it twice. A press without Alt takes
    // it off the list, so its release is a plain one.
    if (system && pressed == systemPressed_.end())
      systemPressed_.push_back(vk);
    else if (!system && pressed != systemPressed_.end())
      systemPressed_.erase(pressed);
  } else if (pressed != systemPressed_.end()) {
    // For Alt+1 with Alt let go first, the 1 is still released as a system key, though the Alt bit
    // in its lParam is clear by then.
    system = true;
    systemPressed_.erase(pressed);
  }
  if (Held* h = HeldFor(vk)) {
    if (down) {
      h->down = true;
      h->releasedEarly = false;
    } else {
      // Read before the flags are cleared. The game has already been given this release, so it is
      // dropped; a new key-down would have reset the flag.
      const bool madeUp = h->releasedEarly;
      h->down = false;
      h->releasedEarly = false;
      if (madeUp)
        return;
    }
  }
  const std::uint32_t word =
      down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  out.push_back({word, vk, KeyLParam(alt, repeat || !down, !down)});
}

// Does nothing unless the game believes the key is down, so repeated calls send a single key-up.
void SdlInput::Release(std::uint32_t vk, Held& h, std::vector<Message>& out) {
  if (!h.down)
    return;
  h.down = false;
  h.releasedEarly = true;
  out.push_back({WM_KEYUP, vk, KeyLParam(false, true, true)});
}

void SdlInput::ReleaseHeldModifiers(std::vector<Message>& out) {
  Release(VK_SHIFT, shift_, out);
  Release(VK_CONTROL, control_, out);
}

void SdlInput::ReleaseModifiersNotDown(bool shiftDown, bool ctrlDown, std::vector<Message>& out) {
  if (!shiftDown)
    Release(VK_SHIFT, shift_, out);
  if (!ctrlDown)
    Release(VK_CONTROL, control_, out);
}

void SdlInput::MouseMove(int clientX, int clientY, WParam flags, std::vector<Message>& out) const {
  out.push_back({WM_MOUSEMOVE, flags, MakeLParam(clientX, clientY)});
}

void SdlInput::MouseButton(bool down, std::uint8_t button, int clientX, int clientY, WParam flags,
                           std::vector<Message>& out) const {
  std::uint32_t word = 0;
  if (button == SDL_BUTTON_LEFT)
    word = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  else if (button == SDL_BUTTON_RIGHT)
    word = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  // Buttons other than left and right produce no message.
  if (word == 0)
    return;
  out.push_back({word, flags, MakeLParam(clientX, clientY)});
}

void SdlInput::Wheel(int notches, int screenX, int screenY, WParam flags,
                     std::vector<Message>& out) const {
  if (notches == 0)
    return;
  // The delta must fit the signed high word: 273 notches give 32760, while 274 would give 32880
  // and are held at 32767.
  const int delta = std::clamp(notches * kWheelDelta, -32768, 32767);
  // Going through 16 unsigned bits keeps a negative delta from spreading its sign upwards: one
  // notch back, -120, becomes 0xFF88.
  const WParam high =
      static_cast<WParam>(static_cast<std::uint16_t>(static_cast<std::int16_t>(delta)));
  out.push_back({WM_MOUSEWHEEL, (high << 16) | (flags & 0xFFFF), MakeLParam(screenX, screenY)});
}

}  // namespace quill::platform
