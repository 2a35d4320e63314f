// The Screen Saver settings' preview, as the tests under Wine need it: a
// window with a 152 x 112 preview area in it, the saver started with /p and
// that area's handle, then what Windows says of the child window the saver
// made there; the window is then destroyed and the saver's end awaited.
// Usage: preview_host.exe SAVER.scr
// Prints: "preview W H child W H visible 0|1 status N" (child 0 0 when none
// appeared within a minute, status -1 when the saver had not ended 30 s later).
#include <windows.h>

#include <cstdint>
#include <cstdio>

namespace {

constexpr int kPreviewWidth = 152, kPreviewHeight = 112;

// Handles what comes for this program's windows until the time is up or
// `done` says so; the saver's window sends its parent nothing it waits on,
// but Windows may.
template <class Done>
bool pumpUntil(DWORD timeoutMs, HANDLE process, Done done) {
  const DWORD start = GetTickCount();
  while (!done()) {
    if (GetTickCount() - start > timeoutMs) return false;
    MsgWaitForMultipleObjects(process ? 1 : 0, &process, FALSE, 50, QS_ALLINPUT);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  return true;
}

HWND makePreview(HWND& frame) {
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  windowClass.lpszClassName = L"PreviewHost";
  RegisterClassW(&windowClass);
  frame = CreateWindowExW(0, L"PreviewHost", L"Screen Saver Settings", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100,
                          400, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
  return CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 40, 30, kPreviewWidth, kPreviewHeight, frame,
                         nullptr, windowClass.hInstance, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  HWND frame = nullptr;
  HWND preview = makePreview(frame);
  char command[1024];
  std::snprintf(command, sizeof command, "\"%s\" /p %llu", argv[1],
                static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(preview)));
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION saver{};
  if (!CreateProcessA(nullptr, command, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &saver)) return 3;
  HWND child = nullptr;
  pumpUntil(60'000, nullptr, [&] { return (child = FindWindowExW(preview, nullptr, L"GalaxyViewPort", nullptr)); });
  RECT area{}, made{};
  GetClientRect(preview, &area);
  if (child) GetClientRect(child, &made);
  const bool visible = child && IsWindowVisible(child);
  DestroyWindow(frame);
  const bool ended = pumpUntil(30'000, saver.hProcess,
                               [&] { return WaitForSingleObject(saver.hProcess, 0) == WAIT_OBJECT_0; });
  DWORD status = 0;
  GetExitCodeProcess(saver.hProcess, &status);
  std::printf("preview %ld %ld child %ld %ld visible %d status %ld\n", area.right, area.bottom, made.right, made.bottom,
              visible ? 1 : 0, ended ? static_cast<long>(status) : -1L);
  if (!ended) TerminateProcess(saver.hProcess, 1);
  return 0;
}
