// Our message numbers, the queued message record, and the packing of points and key flags
// into the two message parameters.
#pragma once

#include <cstdint>

#include "platform/region.h"

namespace volmar {

// 0 is no window.
using WindowHandle = std::uint32_t;

// Every window procedure has this shape; what it returns depends on the message.
using WindowProc = std::intptr_t (*)(WindowHandle window, std::uint32_t message,
                                     std::uintptr_t wParam, std::intptr_t lParam);

// Message numbers. Keys and mouse messages are contiguous so that a range filter can take
// all of one kind. Numbers from kUserMessage on belong to the program: kUserMessage + 3 is
// the user message 3, kUserMessage + 2 (1026) the private colour message.
enum MessageId : std::uint32_t {
  kNoMessage = 0,
  kCreate = 1,           // lParam: WindowSpec::createParam; return -1 to refuse the window
  kDestroy = 2,          // the window and its children are going; children hear it first
  kClose = 3,            // the user asked to close; the default destroys the window
  kQuit = 4,             // never dispatched; wParam: the code given to PostQuitMessage
  kQueryEndSession = 5,  // return non-zero to let the session end (the default does)
  kPaint = 6,            // generated while the window is invalid and nothing else is queued
  kSize = 7,             // lParam: PackPoint(width, height) of the client area
  kMove = 8,             // lParam: PackPoint(x, y) of the client origin in parent pixels
  kSetFocus = 9,         // wParam: the window that lost the focus (or 0)
  kKillFocus = 10,       // wParam: the window that gets the focus (or 0)
  kCaptureChanged = 11,  // sent to the window losing the capture; lParam: the new owner
  kTimer = 12,           // wParam: timer id; lParam: the timer's callback, or 0
  kCommand = 13,         // wParam: command identifier; lParam: 0 from menus and accelerators
  kSystemCommand = 14,   // wParam: system menu identifier

  kKeyDown = 0x100,  // wParam: key code
  kKeyUp = 0x101,    // wParam: key code
  kChar = 0x102,     // wParam: character code
  kKeyFirst = kKeyDown,
  kKeyLast = kChar,

  // wParam: mouse key flags below; lParam: PackPoint of the position in client pixels.
  kMouseMove = 0x200,
  kLeftButtonDown = 0x201,
  kLeftButtonUp = 0x202,
  kLeftButtonDoubleClick = 0x203,
  kRightButtonDown = 0x204,
  kRightButtonUp = 0x205,
  kMiddleButtonDown = 0x206,
  kMiddleButtonUp = 0x207,
  kMouseFirst = kMouseMove,
  kMouseLast = kMiddleButtonUp,

  kUserMessage = 0x400,
};

// The wParam of mouse messages: which buttons and modifier keys were down.
enum MouseKeyFlags : std::uintptr_t {
  kMouseKeyLeft = 0x1,
  kMouseKeyRight = 0x2,
  kMouseKeyShift = 0x4,
  kMouseKeyControl = 0x8,
  kMouseKeyMiddle = 0x10,
};

// A queued (or generated) message as GetMessage and PeekMessage hand it out.
struct Message {
  WindowHandle window = 0;
  std::uint32_t message = kNoMessage;
  std::uintptr_t wParam = 0;
  std::intptr_t lParam = 0;
  std::uint32_t time = 0;  // the platform clock when it was posted
  friend bool operator==(const Message&, const Message&) = default;
};

// x in the low 16 bits, y in the next 16, each cut to a signed 16-bit value, which is all
// the old parameters could carry (sizes beyond 32767 do not arise).
constexpr std::intptr_t PackPoint(std::int32_t x, std::int32_t y) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                                    ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}
constexpr std::int32_t ParamX(std::intptr_t lParam) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lParam & 0xFFFF));
}
constexpr std::int32_t ParamY(std::intptr_t lParam) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>((lParam >> 16) & 0xFFFF));
}
constexpr Point UnpackPoint(std::intptr_t lParam) { return Point{ParamX(lParam), ParamY(lParam)}; }

}  // namespace volmar
