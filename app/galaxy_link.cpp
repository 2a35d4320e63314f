// Writing and reading the galaxy's link. Numbers are written in the C
// library's own notation and read back through the same path, whatever
// locale the process has taken on, so a value always comes back to its bits.
#include "app/galaxy_link.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <set>
#include <variant>

namespace {

// A 32-bit field of the link, written as decimal digits, with the inclusive range its value must
// fall in. The bounds are 64-bit so that readField can compare a value read as int64_t against
// them, even one beyond 32 bits.
struct Whole {
  int32_t LinkValues::*member;
  int64_t least, most;
};
// A float field, bounded by kMostVelocity either way when read.
struct Velocity {
  float LinkValues::*member;
};
// A double field, bounded by kMostReal either way when read.
struct Real {
  double LinkValues::*member;
};

// One link field: its name as written before '=', and which member of LinkValues it reads and
// writes. encodeGalaxyLink writes the fields in the table's order.
struct Field {
  std::string_view name;
  std::variant<Velocity, Whole, Real> kind;
};

// The whole 32-bit range, for fields with no tighter bound.
constexpr int64_t kLeastWhole = std::numeric_limits<int32_t>::min();
constexpr int64_t kMostWhole = std::numeric_limits<int32_t>::max();

// In the caption's order.
const Field kFields[] = {
    {"rotXVel", Velocity{&LinkValues::rotXVel}},
    {"rotYVel", Velocity{&LinkValues::rotYVel}},
    {"rotZVel", Velocity{&LinkValues::rotZVel}},
    {"zoomVel", Velocity{&LinkValues::zoomVel}},
    {"arms", Whole{&LinkValues::arms, 1, kMostWhole}},  // the keys never go below 1
    {"rings", Whole{&LinkValues::rings, kLeastWhole, kMostWhole}},
    {"twist", Real{&LinkValues::twist}},
    {"auxA", Whole{&LinkValues::auxA, kLeastWhole, kMostWhole}},
    {"auxC", Whole{&LinkValues::auxC, kLeastWhole, kMostWhole}},
    {"auxB", Whole{&LinkValues::auxB, kLeastWhole, kMostWhole}},
    {"spread", Real{&LinkValues::spread}},
    {"falloff", Whole{&LinkValues::falloff, kLeastWhole, kMostFalloff}},
};

// A linear search by exact, case-sensitive name. It returns null for anything not in kFields,
// including "v".
const Field* fieldNamed(std::string_view name) {
  for (const Field& field : kFields)
    if (field.name == name) return &field;
  return nullptr;
}

// The process's decimal point, which printf writes and strtod reads.
std::string_view decimalPoint() {
  // Falls back to "." when the locale reports no decimal point or an empty one, so readReal and
  // writeReal always have something to substitute.
  const char* point = std::localeconv()->decimal_point;
  return point && *point ? point : ".";
}

// Empty text is not digits, so an empty value, a lone "-" or a value with a '+' sign fails every
// check built on this.
bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// -?DIGITS(.DIGITS)?([eE][-+]?DIGITS)?: no spaces, no "inf" or "nan", no hex.
bool isRealText(std::string_view text) {
  // "12", "-0.5" and "3e-7" pass, while "1.", ".5", "+1" and "1e" fail, because each part that is
  // present needs at least one digit.
  if (text.starts_with('-')) text.remove_prefix(1);
  const size_t exponent = text.find_first_of("eE");
  std::string_view mantissa = text.substr(0, exponent);
  const size_t point = mantissa.find('.');
  // A point with nothing after it, as in "1.", fails here.
  if (point != std::string_view::npos && !isDigits(mantissa.substr(point + 1))) return false;
  if (!isDigits(mantissa.substr(0, point))) return false;
  if (exponent == std::string_view::npos) return true;
  std::string_view power = text.substr(exponent + 1);
  if (power.starts_with('-') || power.starts_with('+')) power.remove_prefix(1);
  return isDigits(power);
}

// A real number of the link's notation, correctly rounded; infinite where
// it is beyond a double. Only for text isRealText accepts.
double readReal(std::string_view text) {
  // isRealText leaves only digits, signs, 'e', 'E' and '.', so swapping each '.' for the locale's
  // point gives text that strtod reads the same way in any locale. A value past the double range
  // comes back infinite and fails readField's range check.
  std::string local;
  for (char c : text) c == '.' ? local.append(decimalPoint()) : local.append(1, c);
  return std::strtod(local.c_str(), nullptr);
}

// Prints at most `digits` significant digits in %g form: 0.01 at 1 digit is "0.01", and 1e6 at 10
// digits is "1000000". The locale's point is swapped back to '.', and text without a point, such
// as "1e+06", is returned as printed.
std::string writeReal(double value, int digits) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  std::string_view printed = text;
  const std::string_view point = decimalPoint();
  const size_t at = printed.find(point);
  if (at == std::string_view::npos) return text;
  std::string result(printed.substr(0, at));
  result += '.';
  result += printed.substr(at + point.size());
  return result;
}

template <class T>
bool sameBits(T a, T b) {
  // Compares representations, so -0 and 0 differ, while two NaNs with the same bits are equal.
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The fewest digits that read back to the same bits, read as a field reads them.
template <class T>
std::string shortestText(T value) {
  // Tries 1 to 17 significant digits and stops at the first whose reading, narrowed to T, matches
  // bit for bit; for 0.1f that is "0.1" at 1 digit. If no count matches, the 17-digit text is what
  // is returned.
  std::string text;
  for (int digits = 1; digits <= 17; ++digits) {
    text = writeReal(value, digits);
    if (sameBits(static_cast<T>(readReal(text)), value)) break;
  }
  return text;
}

// A value as the user sent it, safe to print: printable ASCII, not too long.
std::string quoted(std::string_view text) {
  // Bytes outside printable ASCII become '?', including high-bit bytes, which are negative where
  // char is signed. Text longer than 24 characters is cut and ends in "..." inside the quotes.
  constexpr size_t kShown = 24;
  std::string shown;
  for (char c : text.substr(0, kShown)) shown += c >= 0x20 && c < 0x7f ? c : '?';
  return "'" + shown + (text.size() > kShown ? "...'" : "'");
}

std::string rangeText(double least, double most) {
  // Ten digits show every 32-bit bound exactly, e.g. -2147483648, and show kMostReal as 1000000.
  return " is out of range (" + writeReal(least, 10) + " to " + writeReal(most, 10) + "); left out";
}

// Reads one field into values; an empty result or the problem with it.
std::string readField(const Field& field, std::string_view text, LinkValues& values) {
  const std::string name(field.name);
  if (const Whole* whole = std::get_if<Whole>(&field.kind)) {
    int64_t value = 0;
    // A sign is allowed only in front and only as '-', so "+5", " 5" and "-" are reported as not
    // whole numbers before any range check.
    const bool digits = isDigits(text.starts_with('-') ? text.substr(1) : text);
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (!digits) return name + ": " + quoted(text) + " is not a whole number; left out";
    // With the digits already checked, from_chars can fail here only by overflowing int64_t, which
    // is reported as out of range like any value past the bounds. For example, arms=0 gives "arms:
    // '0' is out of range (1 to 2147483647); left out".
    if (error != std::errc() || end != text.data() + text.size() || value < whole->least || value > whole->most)
      return name + ": " + quoted(text) + rangeText(static_cast<double>(whole->least), static_cast<double>(whole->most));
    // values is written only once every check has passed, so a rejected field leaves the base
    // value in place.
    values.*(whole->member) = static_cast<int32_t>(value);
    return "";
  }
  if (!isRealText(text)) return name + ": " + quoted(text) + " is not a number; left out";
  const double value = readReal(text);
  const double most = std::holds_alternative<Velocity>(field.kind) ? kMostVelocity : kMostReal;
  // Written negated so that a NaN also fails, as does an infinity from readReal. A velocity within
  // 1000 fits a float, so the narrowing below cannot overflow.
  if (!(std::fabs(value) <= most)) return name + ": " + quoted(text) + rangeText(-most, most);
  if (const Velocity* velocity = std::get_if<Velocity>(&field.kind))
    values.*(velocity->member) = static_cast<float>(value);
  else
    values.*(std::get<Real>(field.kind).member) = value;
  return "";
}

std::string writeField(const Field& field, const LinkValues& values) {
  const std::string name(field.name);
  // Whole numbers are written with std::to_string, which readField's from_chars reads back
  // exactly.
  if (const Whole* whole = std::get_if<Whole>(&field.kind)) return name + "=" + std::to_string(values.*(whole->member));
  if (const Velocity* velocity = std::get_if<Velocity>(&field.kind))
    return name + "=" + shortestText(values.*(velocity->member));
  return name + "=" + shortestText(values.*(std::get<Real>(field.kind).member));
}

// The version a link says it is of; problems are noted.
int readVersion(std::string_view text, std::vector<std::string>& problems) {
  int version = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), version);
  // Only plain digits naming version 1 or later are taken. Anything else, including "0", "-1" or
  // an int overflow, is noted and read as the current version.
  if (isDigits(text) && error == std::errc() && end == text.data() + text.size() && version >= 1) return version;
  problems.push_back("v: " + quoted(text) + " is not a version number; read as version " + std::to_string(kLinkVersion));
  return kLinkVersion;
}

// A field this version does not read: damage, or one a later version added.
std::string unknownField(std::string_view name, int version) {
  const std::string shown = quoted(name);
  // Strips the quotes that quoted adds, keeping its replacement of unprintable bytes and its cut.
  std::string problem = shown.substr(1, shown.size() - 2) + ": not a field of galaxy links";
  // version is whatever "v" the link gave before this field, so a "v" written after the unknown
  // field does not change its message.
  if (version > kLinkVersion)
    problem += " of version " + std::to_string(kLinkVersion) + " (the link is of version " + std::to_string(version) + ")";
  return problem + "; left out";
}

}  // namespace

bool LinkValues::operator==(const LinkValues& o) const {
  // Floats and doubles compare by representation, 32-bit fields by value.
  return sameBits(rotXVel, o.rotXVel) && sameBits(rotYVel, o.rotYVel) && sameBits(rotZVel, o.rotZVel) &&
         sameBits(zoomVel, o.zoomVel) && arms == o.arms && rings == o.rings && auxA == o.auxA && auxC == o.auxC &&
         auxB == o.auxB && falloff == o.falloff && sameBits(twist, o.twist) && sameBits(spread, o.spread);
}

LinkValues linkValuesOf(const ViewState& view, const GalaxyCloud& g) {
  return {view.rotXVel, view.rotYVel, view.rotZVel, view.zoomVel, g.arms, g.rings, g.auxA, g.auxC,
          g.auxB,       g.falloff,    g.twist,      g.spread};
}

void applyLinkValues(const LinkValues& v, ViewState& view, GalaxyCloud& g) {
  view.rotXVel = v.rotXVel, view.rotYVel = v.rotYVel, view.rotZVel = v.rotZVel, view.zoomVel = v.zoomVel;
  g.arms = v.arms, g.rings = v.rings, g.auxA = v.auxA, g.auxC = v.auxC, g.auxB = v.auxB, g.falloff = v.falloff;
  g.twist = v.twist, g.spread = v.spread;
}

std::string encodeGalaxyLink(const LinkValues& values) {
  // The version comes first, then every field in kFields order, each after a '&'.
  std::string link = "v=";
  link += std::to_string(kLinkVersion);
  for (const Field& field : kFields) {
    link += '&';
    link += writeField(field, values);
  }
  return link;
}

DecodedLink decodeGalaxyLink(std::string_view text, const LinkValues& base) {
  DecodedLink result{base, {}};
  // Everything up to and including the first '#' is dropped; text without a '#' is read whole.
  if (const size_t hash = text.find('#'); hash != std::string_view::npos) text.remove_prefix(hash + 1);
  // The bound applies to the fragment alone. A link that is too long yields base unchanged, with
  // this as its only problem.
  if (text.size() > kLongestLink) {
    result.problems.push_back("the link is too long (" + std::to_string(text.size()) + " characters, at most " +
                              std::to_string(kLongestLink) + "); not read");
    return result;
  }
  int version = kLinkVersion;
  // Holds views into text, which the caller keeps alive for the call; remove_prefix only moves the
  // view, so the views stay valid.
  std::set<std::string_view> seen;
  while (!text.empty()) {
    const size_t end = text.find('&');
    const std::string_view part = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Empty parts, as from "&&" or a trailing '&', are skipped without a problem.
    if (part.empty()) continue;
    const size_t equals = part.find('=');
    // A part with no '=' reads as an empty value, which each reader rejects.
    const std::string_view name = part.substr(0, equals), value = equals == part.npos ? "" : part.substr(equals + 1);
    const Field* field = fieldNamed(name);
    // Unknown names are checked before duplicates and never enter seen, so each repeat of an
    // unknown name is reported on its own.
    if (name != "v" && !field) {
      result.problems.push_back(unknownField(name, version));
    } else if (!seen.insert(name).second) {
      result.problems.push_back(std::string(name) + ": given twice; the first is used");
    } else if (!field) {
      version = readVersion(value, result.problems);
    } else if (std::string problem = readField(*field, value, result.values); !problem.empty()) {
      result.problems.push_back(problem);
    }
  }
  return result;
}
