// Reading the command line: a table of switches, each for the conventions
// it belongs to, turned into one action and one window placement.
#include "app/launch_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using Conventions = ScreenSaverConventions;
using Kind = WindowPlacement::Kind;

// None means the switch takes no value. Required means a value must be attached or follow as the
// next argument. OptionalNumber takes the next argument only if it reads as a window id.
enum class Value { None, Required, OptionalNumber };

// State carried across arguments: the options built so far, how many switches chose a placement,
// and the first of those as written, for the message when a second one comes.
struct Reading {
  LaunchOptions options;
  int placements = 0;
  std::string firstPlacement;
};

// One table entry. apply runs only after readArgument has checked the value against Value, so a
// Required switch's apply always gets a value.
struct Switch {
  std::string_view name;
  std::optional<Conventions> only;  // a host's convention, or every system's
  Value value;
  // Applies the switch, as written, with its value; false when the value is no good.
  bool (*apply)(Reading& reading, std::string_view written, std::optional<std::string_view> value,
                const LaunchContext& context);
};

// A window id as X11 writes it (0x1a00007) or Windows passes it (decimal).
std::optional<uint64_t> windowIdOf(std::string_view text) {
  // "0x1a00007" reads as hexadecimal and "1234" as decimal. "0x", "12ab", a value past 64 bits and
  // 0 all give nothing.
  int base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
    base = 16;
  }
  uint64_t id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id, base);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || id == 0) return std::nullopt;
  return id;
}

bool place(Reading& reading, std::string_view written, Kind kind, uint64_t host = 0) {
  // Every placing switch is counted so that readArgument can refuse a second one; the placement
  // itself is overwritten each time.
  if (reading.placements++ == 0) reading.firstPlacement = written;
  reading.options.placement = {kind, host};
  return true;
}

bool placeOnRoot(Reading& r, std::string_view written, std::optional<std::string_view>, const LaunchContext& c) {
  // Without XSCREENSAVER_WINDOW the host id stays 0.
  if (!c.saverWindow) return place(r, written, Kind::OnHost);
  const auto id = windowIdOf(*c.saverWindow);
  // This problem is set before readArgument calls reject, which keeps the first problem, so the
  // message names the variable rather than the switch.
  if (!id) r.options.problem = "XSCREENSAVER_WINDOW='" + *c.saverWindow + "' is not a window id";
  return id && place(r, written, Kind::OnHost, *id);
}

bool placeOnWindow(Reading& r, std::string_view written, std::optional<std::string_view> value, const LaunchContext&) {
  // value is present here because readArgument rejects a Required switch without one before
  // calling apply.
  const auto id = windowIdOf(*value);
  return id && place(r, written, Kind::OnHost, *id);
}

bool placeInPreview(Reading& r, std::string_view written, std::optional<std::string_view> value, const LaunchContext&) {
  const auto id = windowIdOf(*value);
  return id && place(r, written, Kind::InsideHost, *id);
}

// switchNamed searches this table in order. An entry with a convention applies only under that
// convention; the others apply under any.
constexpr Switch kSwitches[] = {
    {"help", std::nullopt, Value::None,
     [](Reading& r, auto, auto, auto&) { return r.options.action = LaunchOptions::Action::ShowHelp, true; }},
    {"?", Conventions::Windows, Value::None,
     [](Reading& r, auto, auto, auto&) { return r.options.action = LaunchOptions::Action::ShowHelp, true; }},
    {"fullscreen", std::nullopt, Value::None,
     [](Reading& r, auto written, auto, auto&) { return place(r, written, Kind::FullScreen); }},
    {"root", Conventions::XScreenSaver, Value::None, placeOnRoot},
    {"window-id", Conventions::XScreenSaver, Value::Required, placeOnWindow},
    {"s", Conventions::Windows, Value::None,
     [](Reading& r, auto written, auto, auto&) { return place(r, written, Kind::WholeDesktop); }},
    {"p", Conventions::Windows, Value::Required, placeInPreview},
    // The settings box's owner may follow; a box of our own needs none.
    {"c", Conventions::Windows, Value::OptionalNumber,
     [](Reading& r, auto, auto, auto&) { return r.options.action = LaunchOptions::Action::ShowSettings, true; }},
};

struct Written {
  std::string name;
  std::optional<std::string_view> attached;  // after ":" or "="
};

// "--name" and "-name" work under any conventions, but "/name" only under Windows; anything else
// is not a switch. A value may be attached after the first ':' or '=', as in "/p:1234".
std::optional<Written> switchOf(std::string_view argument, Conventions conventions) {
  const bool windowsSlash = argument.starts_with('/') && conventions == Conventions::Windows;
  if (argument.starts_with("--"))
    argument.remove_prefix(2);
  else if (argument.starts_with('-') || windowsSlash)
    argument.remove_prefix(1);
  else
    return std::nullopt;
  Written written;
  const size_t cut = argument.find_first_of(":=");
  written.name = argument.substr(0, cut);
  if (cut != std::string_view::npos) written.attached = argument.substr(cut + 1);
  // Windows passes its one-letter switches in either case.
  if (written.name.size() == 1) written.name[0] = static_cast<char>(std::tolower(static_cast<uint8_t>(argument[0])));
  return written;
}

// Returns the first entry with this exact name whose convention matches or is unset.
const Switch* switchNamed(std::string_view name, Conventions conventions) {
  for (const Switch& s : kSwitches)
    if (s.name == name && (!s.only || *s.only == conventions)) return &s;
  return nullptr;
}

// The switch's value: attached, or the next argument (which it then uses up).
std::optional<std::string_view> valueFor(const Switch& s, const Written& written, std::span<const std::string> rest,
                                         size_t& used) {
  // An attached value is returned even for a None switch, so that readArgument can refuse it.
  if (written.attached || s.value == Value::None) return written.attached;
  // For "/c 1234" the id is used up; for "/c --fullscreen" the next argument is left to be read on
  // its own.
  if (rest.empty() || (s.value == Value::OptionalNumber && !windowIdOf(rest[0]))) return std::nullopt;
  used = 1;
  return rest[0];
}

bool reject(LaunchOptions& options, std::string problem) {
  options.action = LaunchOptions::Action::Reject;
  // Only the first problem is kept, so a more specific message set earlier survives.
  if (options.problem.empty()) options.problem = std::move(problem);
  return false;
}

// One argument and what it uses up after it; false once the line is rejected.
bool readArgument(Reading& r, std::span<const std::string> arguments, size_t& i, const LaunchContext& context) {
  const std::string& argument = arguments[i];
  const auto written = switchOf(argument, context.conventions);
  const Switch* s = written ? switchNamed(written->name, context.conventions) : nullptr;
  // An argument that is not a switch counts as a link only if it holds '#' or '='; any other bare
  // word falls through and is rejected as unknown.
  if (!written && argument.find_first_of("#=") != std::string::npos) {
    if (!r.options.link.empty()) return reject(r.options, "one link only, not also '" + argument + "'");
    r.options.link = argument;
    return true;
  }
  if (!s) return reject(r.options, "unknown argument '" + argument + "'");
  size_t used = 0;
  const auto value = valueFor(*s, *written, arguments.subspan(i + 1), used);
  // Skips the consumed value so that the caller's loop moves past it.
  i += used;
  if (s->value == Value::Required && !value) return reject(r.options, "'" + argument + "' needs a window id");
  if (s->value == Value::None && value) return reject(r.options, "'" + argument + "' takes no value");
  if (!s->apply(r, argument, value, context))
    return reject(r.options, "'" + argument + (used ? " " + arguments[i] : "") + "': not a window id");
  // Checked after apply, so "--fullscreen /s" gives "'--fullscreen' and '/s' both say where to
  // draw: give one".
  if (r.placements > 1)
    return reject(r.options, "'" + r.firstPlacement + "' and '" + argument + "' both say where to draw: give one");
  return true;
}

}  // namespace

LaunchContext launchContextOf(const std::string& programPath) {
  LaunchContext context;
  context.conventions = screenSaverConventions();
  std::string lower = programPath;
  // Lower-casing lets "GALAXY.SCR" count as a screen saver's file.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  context.screenSaverFile = context.conventions == Conventions::Windows && lower.ends_with(".scr");
  // Read under any conventions; only --root uses it.
  if (const char* window = std::getenv("XSCREENSAVER_WINDOW")) context.saverWindow = window;
  return context;
}

LaunchOptions parseLaunchOptions(std::span<const std::string> arguments, const LaunchContext& context) {
  Reading reading;
  // Stops at the first rejected argument; the options then carry Action::Reject and its problem.
  for (size_t i = 0; i < arguments.size(); ++i)
    if (!readArgument(reading, arguments, i, context)) return reading.options;
  // Windows opens a screen saver's file without a switch to set it up.
  if (arguments.empty() && context.screenSaverFile) reading.options.action = LaunchOptions::Action::ShowSettings;
  return reading.options;
}

std::string launchUsage(const LaunchContext& context) {
  std::string usage =
      "Usage: galaxy [--fullscreen] [LINK]\n"
      "A procedural spiral galaxy of glowing points, turning in 3D.\n"
      "  --fullscreen    start full screen (F11 or a double click toggles it, Escape leaves it)\n"
      "  LINK            the galaxy of the page's address, or of its fragment (#v=1&...)\n";
  // Each convention's section is added only under that convention, matching the switches
  // switchNamed accepts there.
  if (context.conventions == Conventions::XScreenSaver)
    usage +=
        "As an XScreenSaver screen saver:\n"
        "  --root          draw on the window XSCREENSAVER_WINDOW names, else on the root window\n"
        "  --window-id ID  draw on the X window ID (decimal, or hexadecimal after 0x)\n";
  if (context.conventions == Conventions::Windows)
    usage +=
        "As a screen saver (galaxy.scr):\n"
        "  /s              over every monitor, until a key, a click or a movement of the mouse\n"
        "  /p HWND         the preview, in the window HWND\n"
        "  /c              the settings (there are none)\n";
  return usage + "  --help          show this and end\n";
}
