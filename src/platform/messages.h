// Window messages in the shape the shell is written against: a message word with two parameters,
// the Windows message words, virtual keys and parameter packing.
#pragma once

#include <cstdint>

namespace quill::platform {

using WParam = std::uintptr_t;
using LParam = std::intptr_t;

struct Message {
  std::uint32_t message = 0;
  WParam wParam = 0;
  LParam lParam = 0;
};

// Message words.
inline constexpr std::uint32_t WM_NULL = 0x0000;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_MOVE = 0x0003;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
// The session ends (a logout or a termination signal): the game ends without asking.
inline constexpr std::uint32_t WM_ENDSESSION = 0x0016;
inline constexpr std::uint32_t WM_SETCURSOR = 0x0020;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
// The platform's own: the window manager asks for full screen (wParam 1) or for the window
// (wParam 0) by itself (a desktop's shortcut, a taskbar's menu), and shows the window so.
inline constexpr std::uint32_t kFullScreenRequest = 0x8001;

// Virtual keys.
inline constexpr std::uint32_t VK_TAB = 0x09;
inline constexpr std::uint32_t VK_RETURN = 0x0D;
inline constexpr std::uint32_t VK_SHIFT = 0x10;
inline constexpr std::uint32_t VK_CONTROL = 0x11;
inline constexpr std::uint32_t VK_MENU = 0x12;
inline constexpr std::uint32_t VK_ESCAPE = 0x1B;
inline constexpr std::uint32_t VK_SPACE = 0x20;
inline constexpr std::uint32_t VK_PRIOR = 0x21;
inline constexpr std::uint32_t VK_NEXT = 0x22;
inline constexpr std::uint32_t VK_END = 0x23;
inline constexpr std::uint32_t VK_HOME = 0x24;
inline constexpr std::uint32_t VK_LEFT = 0x25;
inline constexpr std::uint32_t VK_UP = 0x26;
inline constexpr std::uint32_t VK_RIGHT = 0x27;
inline constexpr std::uint32_t VK_DOWN = 0x28;
inline constexpr std::uint32_t VK_DELETE = 0x2E;
inline constexpr std::uint32_t VK_NUMPAD0 = 0x60;  // to VK_NUMPAD9 = 0x69
inline constexpr std::uint32_t VK_F1 = 0x70;       // to VK_F12 = 0x7B
// '0' to '9' and 'A' to 'Z' are their ASCII codes.

// Keyboard flag in the lParam of key messages: the Alt key was held.
inline constexpr LParam kKeyAltDown = LParam{1} << 29;

// WM_COMMAND of a menu pick: the item id in the low word of wParam.
inline constexpr std::uint16_t LOWORD(std::uintptr_t v) {
  return static_cast<std::uint16_t>(v & 0xFFFF);
}
inline constexpr std::uint16_t HIWORD(std::uintptr_t v) {
  return static_cast<std::uint16_t>((v >> 16) & 0xFFFF);
}
inline constexpr LParam MakeLParam(int low, int high) {
  return static_cast<LParam>(static_cast<std::uint32_t>(static_cast<std::uint16_t>(low)) |
                             (static_cast<std::uint32_t>(static_cast<std::uint16_t>(high)) << 16));
}
// Signed 16-bit coordinates packed in an lParam (GET_X_LPARAM, GET_Y_LPARAM).
inline constexpr int XFromLParam(LParam l) {
  return static_cast<std::int16_t>(LOWORD(static_cast<std::uintptr_t>(l)));
}
inline constexpr int YFromLParam(LParam l) {
  return static_cast<std::int16_t>(HIWORD(static_cast<std::uintptr_t>(l)));
}

}  // namespace quill::platform

namespace quill::platform {

// WM_PAINT carries the rectangle to repaint: left and top in wParam, right and bottom in lParam.
inline constexpr Message MakePaintMessage(int left, int top, int right, int bottom) {
  return {WM_PAINT, static_cast<WParam>(static_cast<std::uint32_t>(MakeLParam(left, top))),
          MakeLParam(right, bottom)};
}

}  // namespace quill::platform
