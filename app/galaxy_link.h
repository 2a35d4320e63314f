// The galaxy as a link: every parameter and velocity in the fragment of an
// address, written so that each value reads back to the same bits. What a
// link says is never trusted: a field that is damaged, out of range or not
// known is left out and named, and the rest applies.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "galaxy/galaxy_cloud.h"
#include "render/view_state.h"

// What a link carries: the caption's values.
struct LinkValues {
  float rotXVel = 0, rotYVel = 0, rotZVel = 0, zoomVel = 0;
  int32_t arms = 0, rings = 0, auxA = 0, auxC = 0, auxB = 0, falloff = 0;
  double twist = 0, spread = 0;

  // Bit for bit: -0 is not 0 here, as it is not in a link.
  bool operator==(const LinkValues& other) const;
};

LinkValues linkValuesOf(const ViewState& view, const GalaxyCloud& galaxy);
// Stores the values; the galaxy is not regenerated.
void applyLinkValues(const LinkValues& values, ViewState& view, GalaxyCloud& galaxy);

// "v=1&rotXVel=0.01&...&falloff=2": each real value in the fewest digits
// that read back to its bits.
std::string encodeGalaxyLink(const LinkValues& values);

struct DecodedLink {
  LinkValues values;                  // `base`, with each good field of the link in place
  std::vector<std::string> problems;  // one line for each field left out, naming it
};

// Reads a whole address (what follows its '#'), a fragment with its '#', or
// the fragment alone. Fields may come in any order and any may be missing;
// a later version's links add fields, which this one names and leaves out.
// Ranges: arms at least 1; falloff at most kMostFalloff; velocities within
// kMostVelocity and twist and spread within kMostReal either way; any 32-bit
// value for the rest. Nothing in a link can make the program crash or hang.
DecodedLink decodeGalaxyLink(std::string_view text, const LinkValues& base);

inline constexpr int kLinkVersion = 1;
inline constexpr size_t kLongestLink = 1000;  // characters of the fragment
inline constexpr double kMostVelocity = 1000.0;  // degrees, or scene units, per tick
inline constexpr double kMostReal = 1e6;
// Each point is pulled towards its cluster's centre `falloff` times: beyond
// this a large galaxy would take minutes to build.
inline constexpr int32_t kMostFalloff = 10'000;
