// The entry point: read how the viewer is to be placed and which galaxy it
// opens, then initialise, create the window and run the message loop.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "app/launch_options.h"
#include "app/main_icon.h"
#include "app/view_port.h"
#include "platform/forms/application.h"

namespace {

// A program without a console (Windows') shows its text in a box; where no
// display has been opened yet, no box comes and standard output or error
// has it all.
void tell(const std::string& text, std::FILE* stream) {
  std::fputs(text.c_str(), stream);
  MessageBoxA(nullptr, text.c_str(), "Galaxy", MB_OK);
}

// galaxy LINK: the page's address, or its fragment, opens the same galaxy.
// What the link got wrong is named and left out; the viewer starts all the
// same. (In the browser the page hands over its own fragment.)
void openLink(const std::string& link) {
  if (link.empty()) return;
  for (const std::string& problem : mainWindow->openLink(link))
    std::fprintf(stderr, "galaxy: link: %s\n", problem.c_str());
}

int runViewer(const WindowPlacement& placement, const std::string& link) {
  bool failed = false;
  try {
    Application->SetPlacement(placement);
    Application->Initialize();
    Application->SetIcon(mainIcon());
    Application->CreateForm(mainWindow);
    openLink(link);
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

}  // namespace

int main(int argc, char** argv) {
  const LaunchContext context = launchContextOf(argc > 0 ? argv[0] : "");
  const std::vector<std::string> arguments(argv + std::min(argc, 1), argv + argc);
  const LaunchOptions launch = parseLaunchOptions(arguments, context);
  switch (launch.action) {
    case LaunchOptions::Action::ShowHelp: tell(launchUsage(context), stdout); return 0;
    case LaunchOptions::Action::ShowSettings:
      tell("Galaxy has nothing to set: the galaxy turns as it does in the viewer.\n", stdout);
      return 0;
    case LaunchOptions::Action::Reject:
      tell("galaxy: " + launch.problem + "\nTry 'galaxy --help'.\n", stderr);
      return 2;
    case LaunchOptions::Action::Run: break;
  }
  return runViewer(launch.placement, launch.link);
}
