// The platform the program runs on: a window backend and, except on Windows,
// whose WGL is the system's own, the GL binding behind the Windows-named GL
// calls. Each build has one platform of its own (SDL2 and EGL on Linux,
// Win32 on Windows, the page's canvas and WebGL in the browser), defined by
// its room; tests and tools may install another before
// Application->Initialize().
#pragma once
#include <string>

class WindowBackend;
class GlBinding;

struct Platform {
  WindowBackend* backend = nullptr;
  GlBinding* glBinding = nullptr;  // null on Windows
};

// This build's own platform (sdl/sdl_platform.cpp, win32/win32_platform.cpp
// or web/web_platform.cpp: exactly one is built).
Platform defaultPlatform();

// The platform in use: the build's own until another is installed.
WindowBackend& windowBackend();
GlBinding& glBinding();

// Installs a backend and binding; both must outlive their use.
void usePlatform(WindowBackend& backend, GlBinding& binding);
// Back to the build's own platform.
void useDefaultPlatform();

// Why the last of the GL set-up calls failed, decoded, for standard error.
std::string lastWglError();
