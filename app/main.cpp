// The entry point: initialise, create the window, run the message loop.
#include <cstdio>
#include <exception>

#include "app/main_icon.h"
#include "app/view_port.h"
#include "platform/forms/application.h"

int main() {
  bool failed = false;
  try {
    Application->Initialize();
    Application->SetIcon(mainIcon());
    Application->CreateForm(mainWindow);
    Application->Run();
  } catch (const Exception& e) {
    Application->ShowException(e);
    failed = true;
  }
#ifdef __EMSCRIPTEN__
  // A page has no terminal to print an uncaught exception on: whatever else
  // escapes is shown as the application object shows its own, in place of
  // the canvas.
  catch (const std::exception& e) {
    Application->ShowException(Exception(e.what()));
    failed = true;
  }
#endif
  // A window that could not draw was reported already; say so in the status too.
  if (mainWindow && mainWindow->setupFailed) failed = true;
  return failed ? 1 : 0;
}
