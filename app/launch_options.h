// How the viewer was asked to start, read from its command line in this one
// place: in a window, full screen, or as a screen saver by its host's
// conventions (Windows: /s over the desktop, /p in the preview, /c for the
// settings; XScreenSaver: --root, --window-id); and the galaxy's link it
// opens. What comes out is a window placement for the form library; nothing
// past main knows which it was.
#pragma once
#include <optional>
#include <span>
#include <string>

#include "platform/platform.h"
#include "platform/window_types.h"

struct LaunchOptions {
  enum class Action { Run, ShowSettings, ShowHelp, Reject };
  Action action = Action::Run;
  WindowPlacement placement;  // where Run puts the window
  std::string problem;        // Reject: what was wrong, in one line
  std::string link;           // the galaxy's link to open (what is in it is the link's reader's)
};

// What a command line is read against.
struct LaunchContext {
  ScreenSaverConventions conventions = ScreenSaverConventions::None;
  bool screenSaverFile = false;            // started as a .scr: no argument asks for the settings
  std::optional<std::string> saverWindow;  // XSCREENSAVER_WINDOW, as the host set it
};

// This process's context: its system's conventions, its file's name, its environment.
LaunchContext launchContextOf(const std::string& programPath);

// The arguments after the program's name. Switches take "--", "-" or, by
// Windows' conventions, "/"; a value follows as the next argument or after
// ":" or "=" ("/p:1234", "--window-id=0x1a00007"); Windows' one-letter
// switches in either case. More than one placement is a problem.
LaunchOptions parseLaunchOptions(std::span<const std::string> arguments, const LaunchContext& context);

// What --help shows, for the context's conventions.
std::string launchUsage(const LaunchContext& context);
