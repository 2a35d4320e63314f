// The entry point: initialise, create the window, open a link if one is
// given, run the message loop.
#include <cstdio>
#include <exception>

#include "app/main_icon.h"
#include "app/view_port.h"
#include "platform/forms/application.h"

namespace {

// galaxy [LINK]: the page's address, or its fragment, opens the same galaxy.
// What the link got wrong is named and left out; the viewer starts all the
// same. (In the browser the page hands over its own fragment.)
void openLinkArgument(int argc, char** argv) {
  if (argc < 2) return;
  for (const std::string& problem : mainWindow->openLink(argv[1]))
    std::fprintf(stderr, "galaxy: link: %s\n", problem.c_str());
  for (int i = 2; i < argc; ++i) std::fprintf(stderr, "galaxy: one link only; '%s' is left out\n", argv[i]);
}

}  // namespace

int main(int argc, char** argv) {
  bool failed = false;
  try {
    Application->Initialize();
    Application->SetIcon(mainIcon());
    Application->CreateForm(mainWindow);
    openLinkArgument(argc, argv);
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
