// The status caption, word for word, and the number formatting beneath it.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "app/status_caption.h"
#include "headless_viewport.h"
#include "platform/forms/runtime.h"
#include "platform/windows_names.h"

namespace {

// Resets the global FormatSettings before and after each test, so a comma separator set by one
// test does not carry into the next.
class Caption : public ::testing::Test {
 protected:
  void SetUp() override {
    FormatSettings = TFormatSettings{};
    headless_ = std::make_unique<HeadlessViewport>(&gl_);
  }
  void TearDown() override { FormatSettings = TFormatSettings{}; }
  // Sends one key-down to the main window and returns its caption afterwards.
  std::string after(uint16_t key) {
    mainWindow->FormKeyDown(mainWindow, key, 0);
    return mainWindow->GetText();
  }

  // gl_ is declared before headless_, so it is made first and destroyed last, outliving the
  // viewport that holds its address.
  ScriptedGlBinding gl_;
  std::unique_ptr<HeadlessViewport> headless_;
};

const char* const kFirst = "Galaxy ~ Rotation(0.01:0.01:0.10) Zoom(0.00) Arm(4:100:6.91:64) Other(2:512:1.10:2)";

}  // namespace

TEST_F(Caption, FirstKeyDownShowsTheStartValues) {
  // The caption stays the bare title until a key arrives; any key, even Shift, then writes the
  // full status.
  EXPECT_EQ(mainWindow->GetText(), "Galaxy") << "until the first key";
  EXPECT_EQ(after(VK_SHIFT), kFirst);
}

TEST_F(Caption, ShowsTheValuesInForceAfterTheKey) {
  // VK_UP takes the first rotation value from 0.01 to -0.09.
  EXPECT_EQ(after(VK_UP),
            "Galaxy ~ Rotation(-0.09:0.01:0.10) Zoom(0.00) Arm(4:100:6.91:64) Other(2:512:1.10:2)");
  EXPECT_EQ(after('7'),
            "Galaxy ~ Rotation(-0.09:0.01:0.10) Zoom(0.00) Arm(3:155:4.19:64) Other(2:512:1.10:2)");
  EXPECT_NE(after('8').find("Arm(4:50:122.52:64)"), std::string::npos);
}

TEST_F(Caption, TinyAndNegativeValues) {
  EXPECT_EQ(after(VK_DIVIDE), "Galaxy ~ Rotation(0.01:0.01:0.00) Zoom(0.00) Arm(4:100:6.91:64) Other(2:512:1.10:2)");
  // Two more steps leave about -1.49e-9: no minus sign on a zero.
  after(VK_DIVIDE);
  EXPECT_NE(after(VK_MULTIPLY).find("Rotation(0.01:0.01:0.00)"), std::string::npos);
  // rings is set directly, bypassing the keys; after 'A' the caption shows -3, a negative integer
  // printed with its sign.
  mainWindow->galaxy.rings = -2;
  EXPECT_NE(after('A').find("Arm(4:-3:6.91:64)"), std::string::npos);
  // The lowest int, written this way because 2147483648 does not fit in an int; the caption must
  // print it whole.
  mainWindow->galaxy.falloff = -2147483647 - 1;
  EXPECT_NE(after(VK_SHIFT).find(":-2147483648)"), std::string::npos);
}

TEST_F(Caption, TheWheelAloneNeverChangesIt) {
  after(VK_SHIFT);
  bool handled = false;
  // A wheel delta of 120 changes the zoom, but the caption is rewritten only on key-down.
  mainWindow->FormMouseWheel(mainWindow, 0, 120, {}, handled);
  EXPECT_EQ(mainWindow->GetText(), kFirst);
  EXPECT_NE(after(VK_SHIFT).find("Zoom(0.10)"), std::string::npos) << "the change shows at the next key";
}

TEST_F(Caption, UsesTheUsersDecimalSeparatorAndKeepsTheColons) {
  FormatSettings = TFormatSettings{","};
  EXPECT_EQ(after(VK_SHIFT),
            "Galaxy ~ Rotation(0,01:0,01:0,10) Zoom(0,00) Arm(4:100:6,91:64) Other(2:512:1,10:2)");
}

// A library in the process (GTK, an input method, a title-bar plugin) may set
// the C locale from the user's settings, where printf writes a decimal comma.
TEST_F(Caption, IgnoresTheProcessLocale) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "galaxy-caption-locale";
  std::filesystem::create_directories(folder);
  // Compiles a German locale into the temporary folder; LOCPATH then makes setlocale look for it
  // there.
  const std::string make = "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0) << "localedef could not make de_DE.UTF-8 (Debian: the locales package)";
  setenv("LOCPATH", folder.c_str(), 1);
  ASSERT_NE(std::setlocale(LC_ALL, "de_DE.UTF-8"), nullptr);
  char printed[16];
  // Printed while the locale is in force, to prove printf really writes a comma in it.
  std::snprintf(printed, sizeof printed, "%.2f", 1.5);
  const std::string withFullStop = after(VK_SHIFT);
  FormatSettings = TFormatSettings{","};
  const std::string withComma = after(VK_SHIFT);
  // Locale and LOCPATH are restored before the checks below, so they do not stay changed for the
  // tests that follow.
  std::setlocale(LC_ALL, "C");
  unsetenv("LOCPATH");
  std::filesystem::remove_all(folder);
  EXPECT_STREQ(printed, "1,50") << "the locale in force writes a comma";
  EXPECT_EQ(withFullStop, kFirst);
  EXPECT_EQ(withComma, "Galaxy ~ Rotation(0,01:0,01:0,10) Zoom(0,00) Arm(4:100:6,91:64) Other(2:512:1,10:2)");
}

TEST(FormatFloat, RoundsTheExactValueToHundredthsWithTiesAwayFromZero) {
  const TFormatSettings dot;
  // 0.125 is exactly representable, so this is a true tie.
  EXPECT_EQ(FormatFloat("0.00", 0.125L, dot), "0.13") << "an exact tie rounds away from zero";
  EXPECT_EQ(FormatFloat("0.00", -0.125L, dot), "-0.13");
  EXPECT_EQ(FormatFloat("0.00", 0.015, dot), "0.01") << "the double 0.015 lies just below the tie";
  EXPECT_EQ(FormatFloat("0.00", 0.1f, dot), "0.10");
  EXPECT_EQ(FormatFloat("0.00", 0.995L, dot), "1.00") << "l carry into the integer part";
  EXPECT_EQ(FormatFloat("0.00", 99.999L, dot), "100.00");
  EXPECT_EQ(FormatFloat("0.00", -0.004L, dot), "0.00") << "no minus sign on a value that rounds to zero";
  EXPECT_EQ(FormatFloat("0.00", -0.0L, dot), "0.00");
  EXPECT_EQ(FormatFloat("0.00", 1.49e-9L, dot), "0.00");
  // A long double far below double's range must still print as zero.
  EXPECT_EQ(FormatFloat("0.00", 1e-4000L, dot), "0.00");
  EXPECT_EQ(FormatFloat("0.00", 1234567.891L, dot), "1234567.89") << "no digit grouping";
  EXPECT_EQ(FormatFloat("0.00", 122.52211349000193, dot), "122.52");
  EXPECT_EQ(FormatFloat("0.00", -6.911503837897546, dot), "-6.91");
  EXPECT_EQ(FormatFloat("0.0", 2.25L, dot), "2.3");
  EXPECT_EQ(FormatFloat("0", -2.5L, dot), "-3");
  EXPECT_EQ(FormatFloat("0.00", std::nanl(""), dot), "NAN");
}

TEST(Sign, GivesMinusOneZeroOrOne) {
  // The lowest int, where negating it would overflow.
  EXPECT_EQ(Sign(-2147483647 - 1), -1);
  EXPECT_EQ(Sign(-1), -1);
  EXPECT_EQ(Sign(0), 0);
  EXPECT_EQ(Sign(960), 1);
}

TEST(FormatSettings, ComesFromTheNumericLocale) {
  // LC_ALL overrides every other locale variable, so the numeric locale is C and its separator a
  // full stop.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(userFormatSettings().DecimalSeparator, ".");
  unsetenv("LC_ALL");
}
