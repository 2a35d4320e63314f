// The galaxy's link: every value comes back to its bits, under any locale;
// whatever a link holds, each bad field is named and left out and the rest
// applies; a window that opens a link has the galaxy the keys made.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <random>

#include "app/galaxy_link.h"
#include "headless_viewport.h"
#include "platform/windows_names.h"

namespace {

// Fields in declaration order: four velocities, arms 4, rings 100, auxA 64, auxC 2, auxB 512,
// falloff 2, twist 2.2π and spread 1.1, matching the expected link text in the first test.
LinkValues defaults() {
  return {0.01f, 0.01f, 0.1f, 0.0f, 4, 100, 64, 2, 512, 2, 2.2 * kPi, 1.1};
}

// Reinterprets one engine draw as the type's bits; for a 4-byte type the 64-bit draw is cut to its
// low 32 bits. Any pattern can come out, NaN, infinities, denormals and -0 included.
template <class T>
T randomBits(std::mt19937_64& random) {
  using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
  const Bits bits = static_cast<Bits>(random());
  T value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

// Any bit pattern of the type that a link may carry: finite, within `most`.
template <class T>
T randomValue(std::mt19937_64& random, double most) {
  // Retries until the value fits: NaN fails the comparison and infinities exceed most, so only
  // finite values within ±most are returned.
  for (;;)
    if (const T value = randomBits<T>(random); std::fabs(double{value}) <= most) return value;
}

LinkValues randomValues(std::mt19937_64& random) {
  // Converts every 32-bit pattern to an int32, negative values included.
  auto whole = [&] { return static_cast<int32_t>(static_cast<uint32_t>(random())); };
  LinkValues v;
  v.rotXVel = randomValue<float>(random, kMostVelocity), v.rotYVel = randomValue<float>(random, kMostVelocity);
  v.rotZVel = randomValue<float>(random, kMostVelocity), v.zoomVel = randomValue<float>(random, kMostVelocity);
  // Arms are raised to at least 1 and falloff capped at kMostFalloff because the decoder reports
  // arms of 0 or below and too large falloffs as out of range; the other whole fields take any
  // value.
  v.arms = std::max(1, whole()), v.rings = whole(), v.auxA = whole(), v.auxC = whole(), v.auxB = whole();
  v.falloff = std::min(kMostFalloff, whole());
  v.twist = randomValue<double>(random, kMostReal), v.spread = randomValue<double>(random, kMostReal);
  return v;
}

// Encodes, decodes over the defaults, and requires no problem and values equal to those encoded,
// with the link in the failure message.
void expectRoundTrip(const LinkValues& values) {
  const std::string link = encodeGalaxyLink(values);
  const DecodedLink decoded = decodeGalaxyLink(link, defaults());
  EXPECT_TRUE(decoded.problems.empty()) << link << ": " << (decoded.problems.empty() ? "" : decoded.problems[0]);
  EXPECT_TRUE(decoded.values == values) << link << " does not read back to the same bits";
}

// A locale whose printf writes a decimal comma, made for the test.
class CommaLocale {
 public:
  // Builds a de_DE UTF-8 locale with localedef into a temporary folder, points LOCPATH there and
  // makes it the process locale; made_ is false if either step fails. The destructor restores the
  // C locale and removes the folder.
  CommaLocale() : folder_(std::filesystem::temp_directory_path() / "galaxy-link-locale") {
    std::filesystem::create_directories(folder_);
    const std::string make = "localedef -i de_DE -f UTF-8 '" + (folder_ / "de_DE.UTF-8").string() + "' 2>/dev/null";
    made_ = std::system(make.c_str()) == 0;
    setenv("LOCPATH", folder_.c_str(), 1);
    made_ = made_ && std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  }
  ~CommaLocale() {
    std::setlocale(LC_ALL, "C");
    unsetenv("LOCPATH");
    std::filesystem::remove_all(folder_);
  }
  bool made() const { return made_; }

 private:
  std::filesystem::path folder_;
  bool made_ = false;
};

}  // namespace

TEST(GalaxyLink, EveryValueReadsBackToItsBits) {
  expectRoundTrip(defaults());
  LinkValues edges = defaults();
  // Edge values: negative zero, the smallest denormals, the velocity limit itself, a tiny float
  // left by the float and double rounding of 0.1, the int32 extremes, the falloff cap and a large
  // twist.
  edges.rotXVel = -0.0f, edges.rotYVel = std::numeric_limits<float>::denorm_min();
  edges.rotZVel = static_cast<float>(kMostVelocity), edges.zoomVel = static_cast<float>(0.1f - 0.1);
  edges.rings = std::numeric_limits<int32_t>::min(), edges.auxA = std::numeric_limits<int32_t>::max();
  edges.falloff = kMostFalloff, edges.twist = 39 * kPi, edges.spread = std::numeric_limits<double>::denorm_min();
  expectRoundTrip(edges);
  std::mt19937_64 random(28);
  for (int i = 0; i < 2000; ++i) expectRoundTrip(randomValues(random));
  // v=1 leads, then every field in a fixed order.
  EXPECT_EQ(encodeGalaxyLink(defaults()),
            "v=1&rotXVel=0.01&rotYVel=0.01&rotZVel=0.1&zoomVel=0&arms=4&rings=100&twist=6.911503837897546&auxA=64"
            "&auxC=2&auxB=512&spread=1.1&falloff=2")
      << "the shortest digits that read back";
}

// A library in the process may set a locale with a decimal comma; links
// still use the full stop, and read back.
TEST(GalaxyLink, IsTheSameUnderALocaleWithADecimalComma) {
  // Encoded before the locale changes, so the comparison shows the comma locale changes nothing.
  const std::string plain = encodeGalaxyLink(defaults());
  CommaLocale comma;
  ASSERT_TRUE(comma.made()) << "localedef could not make de_DE.UTF-8 (Debian: the locales package)";
  EXPECT_EQ(encodeGalaxyLink(defaults()), plain);
  std::mt19937_64 random(2);
  for (int i = 0; i < 200; ++i) expectRoundTrip(randomValues(random));
}

TEST(GalaxyLink, ReadsAnAddressAFragmentOrTheFieldsAlone) {
  // Only what follows the "#" is read when there is one: the query's x=1 produces no problem.
  for (const char* text : {"https://example.org/galaxy/index.html?x=1#v=1&rings=50", "#rings=50", "rings=50"}) {
    const DecodedLink decoded = decodeGalaxyLink(text, defaults());
    EXPECT_TRUE(decoded.problems.empty()) << text;
    EXPECT_EQ(decoded.values.rings, 50) << text;
    EXPECT_EQ(decoded.values.arms, 4) << text << ": a field not given keeps its value";
  }
}

// Each bad field is named in one line and left out; the rest applies.
TEST(GalaxyLink, NamesEachBadFieldAndAppliesTheRest) {
  struct Case {
    std::string fragment;
    std::string named;
  };
  const Case cases[] = {
      {"rings=abc", "rings: 'abc' is not a whole number"},
      {"rings=99999999999999999999", "rings: '99999999999999999999' is out of range"},
      {"rings=" + std::string(900, '9'), "rings: '999999999999999999999999...' is out of range"},
      {"twist=NaN", "twist: 'NaN' is not a number"},
      {"spread=Infinity", "spread: 'Infinity' is not a number"},
      {"zoomVel=1e400", "zoomVel: '1e400' is out of range"},
      {"rotXVel=1000.5", "rotXVel: '1000.5' is out of range"},
      {"twist=0x1p3", "twist: '0x1p3' is not a number"},
      {"spread= 1", "spread: ' 1' is not a number"},
      {"arms=-4", "arms: '-4' is out of range (1 to 2147483647)"},
      {"arms=0", "arms: '0' is out of range"},
      {"falloff=2000000", "falloff: '2000000' is out of range"},
      {"auxA=+5", "auxA: '+5' is not a whole number"},
      {"%%%garbage\x01", "%%%garbage?: not a field of galaxy links"},
      {"v=9&glow=3", "glow: not a field of galaxy links of version 1 (the link is of version 9)"},
      {"v=one", "v: 'one' is not a version number"},
      {"auxB=7&auxB=8", "auxB: given twice; the first is used"},
  };
  for (const Case& c : cases) {
    const bool aboutRings = c.fragment.starts_with("rings");
    // Each bad field is followed by one good field and two empty ones; exactly one problem is
    // expected, so empty fields are skipped silently.
    const DecodedLink decoded = decodeGalaxyLink("#" + c.fragment + (aboutRings ? "&arms=5&&" : "&rings=50&&"), defaults());
    ASSERT_EQ(decoded.problems.size(), 1u) << c.fragment;
    // rfind from position 0 checks that the problem begins with the expected text.
    EXPECT_EQ(decoded.problems[0].rfind(c.named, 0), 0u) << decoded.problems[0];
    EXPECT_LT(decoded.problems[0].size(), 120u) << "a problem is one short line";
    LinkValues expected = defaults();
    (aboutRings ? expected.arms : expected.rings) = aboutRings ? 5 : 50;
    if (c.fragment.starts_with("auxB")) expected.auxB = 7;
    EXPECT_TRUE(decoded.values == expected) << c.fragment << ": the bad field keeps the value in force, the rest applies";
  }
}

TEST(GalaxyLink, AFragmentTooLongIsNotRead) {
  std::string fragment = "rings=50";
  while (fragment.size() <= kLongestLink) fragment += "&auxA=1";
  const DecodedLink decoded = decodeGalaxyLink(fragment, defaults());
  ASSERT_EQ(decoded.problems.size(), 1u);
  EXPECT_NE(decoded.problems[0].find("too long"), std::string::npos) << decoded.problems[0];
  EXPECT_TRUE(decoded.values == defaults());
  std::string endless(1 << 24, '&');  // sixteen megabytes, read in no time
  EXPECT_EQ(decodeGalaxyLink(endless, defaults()).problems.size(), 1u);
}

// The keys' galaxy, opened from its link in another window: the same
// caption, the same points, also over the capacity; published once a tick.
TEST(GalaxyLink, AWindowOpeningTheLinkHasTheKeysGalaxy) {
  const uint16_t keys[] = {VK_RIGHT, VK_UP, 'S', 'S', 'X', 'B', 'J', 'D', 'Q', VK_ADD, VK_DIVIDE};
  const int extraArms[] = {0, 195};  // 199 arms of 100 rings are over a million points
  for (int extra : extraArms) {
    std::string link, caption;
    auto points = std::make_unique<GalaxyCloud>();
    {
      HeadlessViewport first;
      TViewPort& w = first.window();
      for (uint16_t key : keys) w.FormKeyDown(&w, key, 0);
      // The key goes through a variable because FormKeyDown takes it by non-const reference.
      for (uint16_t i = 0, x = 'X'; i < extra; ++i) w.FormKeyDown(&w, x, 0);
      w.TimerTimer(&w);
      // The first tick publishes one link for the whole burst; the second, with nothing changed,
      // publishes none.
      w.TimerTimer(&w);
      ASSERT_EQ(first.backend().linksSet().size(), 1u) << "one link for the burst, none for a tick without change";
      link = first.backend().linksSet()[0];
      caption = w.GetText();
      // Points and count are copied out before the first viewport is destroyed at the end of this
      // block.
      std::memcpy(points->points, w.galaxy.points, sizeof points->points);
      points->count = w.galaxy.count;
    }
    HeadlessViewport second;
    TViewPort& w = second.window();
    // An empty result means the link was read without a problem.
    EXPECT_TRUE(w.openLink("https://example.org/#" + link).empty());
    w.TimerTimer(&w);
    EXPECT_EQ(w.GetText(), caption);
    EXPECT_EQ(w.galaxy.count, points->count) << link;
    // Over the capacity the count is 0 in both windows, so there are no points to compare.
    if (extra) EXPECT_EQ(w.galaxy.count, 0) << "over the capacity: nothing to draw";
    else EXPECT_EQ(std::memcmp(w.galaxy.points, points->points, sizeof points->points), 0) << link;
  }
}
