// The Windows names the program is written with: window, device and
// rendering-context handles, the pixel-format request, virtual-key codes,
// and the calls that set up OpenGL for a window and show a message box. On
// Windows they are the system's own; everywhere else they are the stand-ins
// below, and the calls are routed to the GL binding and window backend in
// use (windows_stand_ins.cpp). Nothing else in the program is named after
// Windows.
#pragma once

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdint>

// The native window: each backend derives its own.
struct NativeWindow {
  virtual ~NativeWindow() = default;
};
using HWND = NativeWindow*;

// The device and rendering contexts: each GL binding has its own.
struct DeviceContext;
struct RenderingContext;
using HDC = DeviceContext*;
using HGLRC = RenderingContext*;

inline constexpr uint32_t PFD_DOUBLEBUFFER = 0x1;
inline constexpr uint32_t PFD_DRAW_TO_WINDOW = 0x4;
inline constexpr uint32_t PFD_SUPPORT_OPENGL = 0x20;
inline constexpr uint8_t PFD_TYPE_RGBA = 0;
inline constexpr uint8_t PFD_TYPE_COLORINDEX = 1;
inline constexpr uint32_t PFD_MAIN_PLANE = 0;

// The pixel-format request, field for field (40 bytes).
struct PIXELFORMATDESCRIPTOR {
  uint16_t nSize;
  uint16_t nVersion;
  uint32_t dwFlags;
  uint8_t iPixelType;
  uint8_t cColorBits;
  uint8_t cRedBits, cRedShift, cGreenBits, cGreenShift, cBlueBits, cBlueShift;
  uint8_t cAlphaBits, cAlphaShift;
  uint8_t cAccumBits, cAccumRedBits, cAccumGreenBits, cAccumBlueBits, cAccumAlphaBits;
  uint8_t cDepthBits;
  uint8_t cStencilBits;
  uint8_t cAuxBuffers;
  uint8_t iLayerType;
  uint8_t bReserved;
  uint32_t dwLayerMask;
  uint32_t dwVisibleMask;
  uint32_t dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40);

HDC GetDC(HWND window);
int ChoosePixelFormat(HDC dc, const PIXELFORMATDESCRIPTOR* request);
int SetPixelFormat(HDC dc, int index, const PIXELFORMATDESCRIPTOR* request);
HGLRC wglCreateContext(HDC dc);
int wglMakeCurrent(HDC dc, HGLRC context);
int SwapBuffers(HDC dc);
int wglDeleteContext(HGLRC context);
int ReleaseDC(HWND window, HDC dc);

inline constexpr unsigned MB_OK = 0;
// A modal box with the text, the caption and one OK button.
int MessageBoxA(HWND owner, const char* text, const char* caption, unsigned type);

// Virtual-key codes: letters and main-row digits are their capital ASCII
// codes ('A', '1').
inline constexpr uint16_t VK_BACK = 8, VK_TAB = 9, VK_CLEAR = 12, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17,
                          VK_MENU = 18, VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32,
                          VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38,
                          VK_RIGHT = 39, VK_DOWN = 40, VK_SNAPSHOT = 44, VK_INSERT = 45, VK_DELETE = 46,
                          VK_LWIN = 91, VK_RWIN = 92, VK_APPS = 93, VK_NUMPAD0 = 96, VK_MULTIPLY = 106,
                          VK_ADD = 107, VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F1 = 112,
                          VK_F2 = 113, VK_F3 = 114, VK_F11 = 122, VK_NUMLOCK = 144, VK_SCROLL = 145, VK_OEM_1 = 186,
                          VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189, VK_OEM_PERIOD = 190,
                          VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219, VK_OEM_5 = 220, VK_OEM_6 = 221,
                          VK_OEM_7 = 222, VK_OEM_102 = 226;
#endif
