// The command line: each host's screen saver switches, written as its host
// writes them, become one placement; anything else is one line of problem.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "app/launch_options.h"

namespace {

using Action = LaunchOptions::Action;
using Kind = WindowPlacement::Kind;

// The optional string is the XSCREENSAVER_WINDOW value; leaving it out is the case where --root
// draws on the root window (host 0).
LaunchContext xscreensaver(std::optional<std::string> saverWindow = std::nullopt) {
  return {ScreenSaverConventions::XScreenSaver, false, std::move(saverWindow)};
}
// scrFile says whether the program runs as a .scr: with it an empty command line opens settings,
// without it a framed window.
LaunchContext windows(bool scrFile = false) { return {ScreenSaverConventions::Windows, scrFile, std::nullopt}; }

// Copies the words into the std::vector<std::string> that parseLaunchOptions takes.
LaunchOptions parse(std::initializer_list<const char*> words, const LaunchContext& context) {
  const std::vector<std::string> arguments(words.begin(), words.end());
  return parseLaunchOptions(arguments, context);
}

// "run KIND HOST" or the action's name, for one-line comparisons.
std::string outcome(const LaunchOptions& o) {
  // Run only breaks out, so the switch covers every action; Reject keeps the problem text so a
  // failed comparison shows it.
  switch (o.action) {
    case Action::ShowHelp: return "help";
    case Action::ShowSettings: return "settings";
    case Action::Reject: return "reject: " + o.problem;
    case Action::Run: break;
  }
  // The kind is printed as its integer, so a comparison with run() must match both kind and host
  // id.
  return "run " + std::to_string(static_cast<int>(o.placement.kind)) + " " + std::to_string(o.placement.host);
}

// Builds the string outcome() gives for Run; host 0 covers placements without a host window.
std::string run(Kind kind, uint64_t host = 0) {
  return "run " + std::to_string(static_cast<int>(kind)) + " " + std::to_string(host);
}

}  // namespace

// Ids are read in hex with 0x or 0X and in decimal: 0x1a00007 and 27262983 are the same id, as are
// 0x400001 and 4194305; an explicit --window-id wins over XSCREENSAVER_WINDOW (0x99 is ignored);
// single and double dashes and the =value form all work.
TEST(LaunchOptions, XScreenSaversSwitchesDrawOnTheHostsWindow) {
  EXPECT_EQ(outcome(parse({}, xscreensaver())), run(Kind::Framed));
  EXPECT_EQ(outcome(parse({"--fullscreen"}, xscreensaver())), run(Kind::FullScreen));
  EXPECT_EQ(outcome(parse({"--root"}, xscreensaver())), run(Kind::OnHost, 0)) << "no XSCREENSAVER_WINDOW: the root";
  EXPECT_EQ(outcome(parse({"-root"}, xscreensaver("0x1a00007"))), run(Kind::OnHost, 0x1a00007));
  EXPECT_EQ(outcome(parse({"--root"}, xscreensaver("27262983"))), run(Kind::OnHost, 27262983));
  EXPECT_EQ(outcome(parse({"--window-id", "0x400001"}, xscreensaver("0x99"))), run(Kind::OnHost, 0x400001));
  EXPECT_EQ(outcome(parse({"-window-id", "4194305"}, xscreensaver())), run(Kind::OnHost, 4194305));
  EXPECT_EQ(outcome(parse({"--window-id=0X400001"}, xscreensaver())), run(Kind::OnHost, 0x400001));
  EXPECT_EQ(outcome(parse({"--help"}, xscreensaver())), "help");
}

// Windows switches start with a slash or a dash, in either case, and take a value after a space or
// a colon; /c with or without a value opens settings.
TEST(LaunchOptions, WindowsSwitchesInEitherCaseWithASpaceOrAColon) {
  for (const char* s : {"/s", "/S", "-s"}) EXPECT_EQ(outcome(parse({s}, windows(true))), run(Kind::WholeDesktop)) << s;
  EXPECT_EQ(outcome(parse({"/p", "1234"}, windows(true))), run(Kind::InsideHost, 1234));
  EXPECT_EQ(outcome(parse({"/P:1234"}, windows(true))), run(Kind::InsideHost, 1234));
  for (auto words : {std::vector<const char*>{"/c"}, {"/C:3278"}, {"/c", "3278"}}) {
    const std::vector<std::string> arguments(words.begin(), words.end());
    EXPECT_EQ(outcome(parseLaunchOptions(arguments, windows(true))), "settings") << words.size() << " words";
  }
  EXPECT_EQ(outcome(parse({}, windows(true))), "settings") << "a .scr opened without a switch";
  EXPECT_EQ(outcome(parse({}, windows(false))), run(Kind::Framed)) << "galaxy.exe opens its window";
  EXPECT_EQ(outcome(parse({"--fullscreen"}, windows(false))), run(Kind::FullScreen));
  EXPECT_EQ(outcome(parse({"/?"}, windows(false))), "help");
}

// A switch of the other host's convention is rejected; the messages cover a missing value, an id
// that does not parse or is 0, an unreadable XSCREENSAVER_WINDOW, a value on a switch that takes
// none, and two placements at once.
TEST(LaunchOptions, AnythingElseIsOneLineOfProblemAndNothingRuns) {
  EXPECT_EQ(outcome(parse({"/s"}, xscreensaver())), "reject: unknown argument '/s'");
  EXPECT_EQ(outcome(parse({"--root"}, windows())), "reject: unknown argument '--root'");
  EXPECT_EQ(outcome(parse({"galaxy.png"}, xscreensaver())), "reject: unknown argument 'galaxy.png'");
  // A second link is an error, and the message names that second word.
  EXPECT_EQ(outcome(parse({"#rings=5", "v=1&arms=3"}, xscreensaver())), "reject: one link only, not also 'v=1&arms=3'");
  EXPECT_EQ(outcome(parse({"--window-id"}, xscreensaver())), "reject: '--window-id' needs a window id");
  EXPECT_EQ(outcome(parse({"--window-id", "0xzz"}, xscreensaver())), "reject: '--window-id 0xzz': not a window id");
  EXPECT_EQ(outcome(parse({"--window-id", "0"}, xscreensaver())), "reject: '--window-id 0': not a window id");
  EXPECT_EQ(outcome(parse({"/p"}, windows())), "reject: '/p' needs a window id");
  EXPECT_EQ(outcome(parse({"--root"}, xscreensaver("screen"))),
            "reject: XSCREENSAVER_WINDOW='screen' is not a window id");
  EXPECT_EQ(outcome(parse({"--root=1"}, xscreensaver())), "reject: '--root=1' takes no value");
  EXPECT_EQ(outcome(parse({"--root", "--fullscreen"}, xscreensaver())),
            "reject: '--root' and '--fullscreen' both say where to draw: give one");
  EXPECT_EQ(outcome(parse({"/s", "/p", "12"}, windows())), "reject: '/s' and '/p' both say where to draw: give one");
}

// The page's address or its fragment, beside any placement; what the link
// holds is the link reader's to judge.
TEST(LaunchOptions, AnArgumentWithAHashOrAnEqualsSignIsTheGalaxysLink) {
  // Any word with a # or an = becomes the link as given: "#rings=abc" is accepted here, and the
  // placement beside it is still parsed.
  for (const char* link : {"https://example.org/galaxy/#v=1&rings=5", "#rings=abc", "v=1&arms=3"}) {
    const LaunchOptions o = parse({"--fullscreen", link}, xscreensaver());
    EXPECT_EQ(outcome(o), run(Kind::FullScreen)) << link;
    EXPECT_EQ(o.link, link);
  }
  // The link is taken under the Windows conventions too, next to a placement switch.
  EXPECT_EQ(parse({"/s", "#rings=5"}, windows()).link, "#rings=5");
}
