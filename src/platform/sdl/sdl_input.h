// Turns SDL keyboard, mouse and wheel events into the window messages the game reads, in the
// shape Windows gives them: virtual keys, auto-repeat as repeated key-downs, keys pressed or
// released with Alt held as system keys, client coordinates and button flags for the mouse, the
// wheel's signed delta with screen coordinates.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/messages.h"

namespace quill::platform {

// Button and modifier flags of mouse messages (wParam).
inline constexpr WParam MK_LBUTTON = 0x0001;
inline constexpr WParam MK_RBUTTON = 0x0002;
inline constexpr WParam MK_SHIFT = 0x0004;
inline constexpr WParam MK_CONTROL = 0x0008;
inline constexpr WParam MK_MBUTTON = 0x0010;

// One notch of the wheel.
inline constexpr int kWheelDelta = 120;

// The virtual key of an SDL key, or 0 for a key the game has no code for. Keypad digits follow
// Num Lock as on Windows: without it they are the navigation keys printed on them.
std::uint32_t VirtualKeyOf(SDL_Keycode key, std::uint16_t mod);

// Button and modifier flags for a mouse message.
WParam MouseKeyFlags(std::uint32_t sdlButtons, std::uint16_t mod);

class SdlInput {
 public:
  // The messages of one key event (none for keys without a virtual key).
  void Key(const SDL_KeyboardEvent& e, std::vector<Message>& out);
  void MouseMove(int clientX, int clientY, WParam flags, std::vector<Message>& out) const;
  void MouseButton(bool down, std::uint8_t button, int clientX, int clientY, WParam flags,
                   std::vector<Message>& out) const;
  // notches > 0: turned away from the user.
  void Wheel(int notches, int screenX, int screenY, WParam flags, std::vector<Message>& out) const;

  // The window lost the keyboard: Shift and Ctrl the game saw pressed are released for it, so
  // that skip mode ends as if the player had let go.
  void ReleaseHeldModifiers(std::vector<Message>& out);
  // After a modal loop had the keyboard: the game hears the release of Shift or Ctrl let go
  // meanwhile.
  void ReleaseModifiersNotDown(bool shiftDown, bool ctrlDown, std::vector<Message>& out);

 private:
  struct Held {
    bool down = false;           // the game saw it pressed and not released
    bool releasedEarly = false;  // a release was made up for it; the real one is not repeated
  };
  Held* HeldFor(std::uint32_t vk);
  void Release(std::uint32_t vk, Held& h, std::vector<Message>& out);

  Held shift_;
  Held control_;
  // Keys pressed as system keys (with Alt held): released as system keys too, whichever of the
  // two the player lets go first, so Alt+1 picks and Alt+Tab never opens the settings.
  std::vector<std::uint32_t> systemPressed_;
};

}  // namespace quill::platform
