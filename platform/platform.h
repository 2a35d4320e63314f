// The platform the program runs on: a window backend and, except on Windows,
// whose WGL is the system's own, the GL binding behind the Windows-named GL
// calls. Each build has one platform of its own (SDL2 and EGL on Linux,
// Win32 on Windows, the page's canvas and WebGL in the browser), defined by
// its room; tests and tools may install another before
// Application->Initialize().
#pragma once
#include <string>

#include "platform/window_types.h"

class WindowBackend;
class GlBinding;

struct Platform {
  WindowBackend* backend = nullptr;
  GlBinding* glBinding = nullptr;  // null on Windows
};

// This build's own platform for a window placed so (linux/linux_platform.cpp,
// win32/win32_platform.cpp or web/web_platform.cpp: exactly one is built). On
// Linux a window another program made is drawn on through Xlib, every other
// through SDL.
Platform defaultPlatform(const WindowPlacement& placement);

// Whose conventions a screen saver of this build follows: Windows' (/s, /p,
// /c, a .scr file), XScreenSaver's (--root, --window-id), or none (the page).
enum class ScreenSaverConventions { Windows, XScreenSaver, None };
ScreenSaverConventions screenSaverConventions();

// The platform in use: the build's own until another is installed.
WindowBackend& windowBackend();
GlBinding& glBinding();

// Installs a backend and binding; both must outlive their use.
void usePlatform(WindowBackend& backend, GlBinding& binding);
// Back to the build's own platform.
void useDefaultPlatform();
// The build's own platform for a window placed so, unless a test or tool has
// installed one of its own.
void choosePlatformFor(const WindowPlacement& placement);

// Why the last of the GL set-up calls failed, decoded, for standard error.
std::string lastWglError();
