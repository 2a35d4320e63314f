// The key and wheel handlers on the real window class, without a screen.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include "galaxy/presets.h"
#include "headless_viewport.h"
#include "platform/forms/runtime.h"
#include "platform/windows_names.h"

namespace {

// Each test gets a fresh headless window over a scripted GL binding, so key and wheel handlers run
// on the real window class with no screen and no state carried over from another test.
class Controls : public ::testing::Test {
 protected:
  void SetUp() override {
    // The global format settings go back to their defaults before each window is built, so every
    // test starts from the same caption settings.
    FormatSettings = TFormatSettings{};
    headless_ = std::make_unique<HeadlessViewport>(&gl_);
  }
  TViewPort& w() { return headless_->window(); }
  // The handler takes the key code by reference; a copy is passed so the check below can prove it
  // is left unchanged.
  void press(uint16_t key, TShiftState shift = 0) {
    uint16_t code = key;
    w().FormKeyDown(&w(), code, shift);
    EXPECT_EQ(code, key) << "the handler never changes the key code";
  }
  void wheel(int32_t delta) {
    bool handled = false;
    w().FormMouseWheel(&w(), 0, delta, TPoint{5, 7}, handled);
  }
  // Pending points are written into the galaxy first, so the copy holds the points as the next
  // frame would draw them, including the count.
  std::unique_ptr<GalaxyCloud> snapshot() {
    w().pendingPoints.write(w().galaxy);
    auto copy = std::make_unique<GalaxyCloud>();
    std::memcpy(copy->points, w().galaxy.points, sizeof copy->points);
    copy->count = w().galaxy.count;
    return copy;
  }
  // The points as the next frame draws them.
  bool samePoints(const GalaxyCloud& other) {
    w().pendingPoints.write(w().galaxy);
    // The whole points array is compared, not just the first count entries, so stale points beyond
    // the count also count as a difference.
    return std::memcmp(other.points, w().galaxy.points, sizeof other.points) == 0;
  }

  // Declared before headless_, so the binding is built before the viewport that uses it and
  // destroyed after it.
  ScriptedGlBinding gl_;
  std::unique_ptr<HeadlessViewport> headless_;
};

}  // namespace

TEST_F(Controls, VelocityStepsAreWidenedSteppedAndRoundedBackToFloat) {
  // Keypad divide takes 0.1 off in double: 0.1f is about 0.10000000149, so the float result is
  // about 1.49e-9 and not zero.
  press(VK_DIVIDE);
  EXPECT_EQ(w().view.rotZVel, static_cast<float>(static_cast<double>(0.1f) - 0.1));
  EXPECT_NEAR(w().view.rotZVel, 1.49e-9, 1e-11) << "not zero: the view still turns";

  // Up subtracts 0.1 from 0.01f (about 0.0099999998), giving about -0.0900000036; down adds 0.1
  // back to reach about 0.009999996, not 0.01f.
  press(VK_UP);
  EXPECT_NEAR(w().view.rotXVel, -0.09000000357, 1e-10);
  press(VK_DOWN);
  EXPECT_NE(w().view.rotXVel, 0.01f) << "up then down does not return the same bits";
  EXPECT_NEAR(w().view.rotXVel, 0.009999996, 1e-9);

  press(VK_LEFT);
  press(VK_RIGHT);
  press(VK_RIGHT);
  EXPECT_NEAR(w().view.rotYVel, 0.11f, 1e-6);
  // From a zoom velocity of zero, keypad minus gives float(0.1); the two keypad pluses then bring
  // it to about -0.1.
  press(VK_SUBTRACT);
  EXPECT_EQ(w().view.zoomVel, static_cast<float>(0.1));
  press(VK_ADD);
  press(VK_ADD);
  EXPECT_NEAR(w().view.zoomVel, -0.1f, 1e-7);
  press(VK_MULTIPLY);
  EXPECT_NEAR(w().view.rotZVel, 0.1f, 1e-7);

  const ViewState before = w().view;
  press(VK_SPACE);
  EXPECT_EQ(w().view.rotXVel, 0.0f);
  EXPECT_EQ(w().view.rotYVel, 0.0f);
  EXPECT_EQ(w().view.rotZVel, 0.0f);
  EXPECT_EQ(w().view.zoomVel, 0.0f);
  EXPECT_FALSE(std::signbit(w().view.rotXVel)) << "+0.0, not -0.0";
  EXPECT_EQ(w().view.cameraZ, before.cameraZ) << "the picture stops where it is";
  EXPECT_EQ(w().view.rotZ, before.rotZ);
}

// With 4 arms, the count is arms × rings × (rings + 1) / 2: 100 rings give 20200, and S raises
// that to 101 rings and 20604 points.
TEST_F(Controls, ParameterKeysEditAndRegenerate) {
  press('S');
  EXPECT_EQ(w().galaxy.rings, 101);
  EXPECT_EQ(w().galaxy.count, 4 * 101 * 102 / 2);
  press('A');
  press('A');
  EXPECT_EQ(w().galaxy.rings, 99);
  press('X');
  EXPECT_EQ(w().galaxy.arms, 5);
  EXPECT_EQ(w().galaxy.count, 5 * 99 * 100 / 2);
  press('N');
  EXPECT_DOUBLE_EQ(w().galaxy.twist, 2.2 * kPi + 0.1);
  press('B');
  press('B');
  EXPECT_DOUBLE_EQ(w().galaxy.twist, 2.2 * kPi - 0.1);
  press('F');
  EXPECT_EQ(w().galaxy.falloff, 3);
  press('D');
  press('D');
  EXPECT_EQ(w().galaxy.falloff, 1);
  press('K');
  EXPECT_DOUBLE_EQ(w().galaxy.spread, 1.1 + 0.1);
  press('J');
  press('J');
  EXPECT_DOUBLE_EQ(w().galaxy.spread, 1.1 + 0.1 - 0.1 - 0.1);

  // The generator ran: the points match a fresh generation of these values.
  auto fresh = std::make_unique<GalaxyCloud>();
  fresh->applyPreset(99, 5, w().galaxy.twist);
  fresh->falloff = 1;
  fresh->spread = w().galaxy.spread;
  fresh->generate();
  EXPECT_TRUE(samePoints(*fresh));
}

// Three presses take 4 arms down to 1; the fourth press must clamp at 1 and still run the
// generator.
TEST_F(Controls, ZAtOneArmStaysAtOneAndStillRegenerates) {
  for (int i = 0; i < 3; ++i) press('Z');
  EXPECT_EQ(w().galaxy.arms, 1);
  const auto before = snapshot();
  w().galaxy.points[0] = 12345.0;  // a regeneration puts it right again
  press('Z');
  EXPECT_EQ(w().galaxy.arms, 1);
  EXPECT_TRUE(samePoints(*before));
}

TEST_F(Controls, AuxiliaryKeysRegenerateTheSamePoints) {
  const auto before = snapshot();
  // Each step starts from the value the previous row left: auxA 64 goes down to 63 and then up to
  // 65, auxB from 512 to 511 and back, and auxC from 0 up to 3.
  const struct { uint16_t key; int32_t GalaxyCloud::*field; int32_t expected; } keys[] = {
      {'C', &GalaxyCloud::auxA, 63}, {'V', &GalaxyCloud::auxA, 64}, {'V', &GalaxyCloud::auxA, 65},
      {'G', &GalaxyCloud::auxB, 511}, {'H', &GalaxyCloud::auxB, 512}, {'Q', &GalaxyCloud::auxC, 1},
      {'W', &GalaxyCloud::auxC, 2},   {'W', &GalaxyCloud::auxC, 3},
  };
  for (const auto& k : keys) {
    // The first point is overwritten before each press, so matching points afterwards prove that
    // the press regenerated them.
    w().galaxy.points[0] = -1.0;
    press(k.key);
    EXPECT_EQ(w().galaxy.*k.field, k.expected) << "key " << static_cast<char>(k.key);
    EXPECT_TRUE(samePoints(*before)) << "key " << static_cast<char>(k.key) << " must regenerate identical points";
  }
}

TEST_F(Controls, HideAndShowSwapTheCountAside) {
  press(VK_F3);
  EXPECT_EQ(w().galaxy.count, 0);
  EXPECT_EQ(w().savedCount, 20200);
  press(VK_F3);
  EXPECT_EQ(w().galaxy.count, 20200);
  EXPECT_EQ(w().savedCount, 20200) << "showing keeps the saved value";

  press(VK_F3);
  press('S');  // a regeneration while hidden shows the galaxy again
  EXPECT_EQ(w().galaxy.count, 4 * 101 * 102 / 2);
  EXPECT_EQ(w().savedCount, 20200);
  press(VK_F3);
  EXPECT_EQ(w().savedCount, 4 * 101 * 102 / 2) << "the next hide saves the new count";
}

TEST_F(Controls, HideWithNothingEverHiddenLeavesZero) {
  w().galaxy.rings = 706;
  // 4 × 707 × 708 / 2 = 1001112 points exceeds capacity, so the count becomes 0, while 706 rings
  // give 998284 and fit.
  press('S');  // 707 rings: over capacity, the galaxy vanishes
  EXPECT_EQ(w().galaxy.count, 0);
  press(VK_F3);
  EXPECT_EQ(w().galaxy.count, 0);
  EXPECT_EQ(w().savedCount, 0);
  press('A');
  EXPECT_EQ(w().galaxy.count, 998284) << "A brings it back";
}

TEST_F(Controls, PresetsSetRingsArmsAndTwistOnly) {
  // Falloff and the view are changed first, so keeping them through each preset shows that a
  // preset does not reset them.
  press('F');
  press(VK_UP);
  const ViewState view = w().view;
  for (uint16_t key = '1'; key <= '8'; ++key) {
    press(key);
    const GalaxyPreset& p = kPresets[key - '1'];
    EXPECT_EQ(w().galaxy.rings, p.rings);
    EXPECT_EQ(w().galaxy.arms, p.arms);
    EXPECT_EQ(w().galaxy.twist, p.twist);
    EXPECT_EQ(w().galaxy.falloff, 3) << "a preset keeps falloff";
    EXPECT_EQ(w().galaxy.auxA, 64);
    EXPECT_EQ(std::memcmp(&w().view, &view, sizeof view), 0) << "a preset keeps the view";
  }
  EXPECT_EQ(w().galaxy.count, 5100);
}

TEST_F(Controls, KeysWithoutARowChangeNothingButTheCaption) {
  const ViewState view = w().view;
  const auto before = snapshot();
  const GalaxyCloud& g = w().galaxy;
  const int32_t params[] = {g.count, g.auxA, g.rings, g.arms, g.falloff, g.auxB, g.auxC};
  const uint16_t unlisted[] = {0,  VK_SHIFT, VK_CONTROL, VK_RETURN, '0', '9', 96,  97,  100, 105, VK_OEM_PLUS,
                               VK_OEM_MINUS, VK_F1, VK_F2, 'E', 'Y', 'L', 255, 65535};
  for (uint16_t key : unlisted) {
    w().SetText("Galaxy");
    // Shift and Ctrl are held so that modifiers cannot turn any of these keys into a bound one.
    press(key, ssShift | ssCtrl);
    EXPECT_NE(w().GetText(), "Galaxy") << "key " << key << " must still rebuild the caption";
  }
  EXPECT_EQ(std::memcmp(&w().view, &view, sizeof view), 0);
  const int32_t after[] = {g.count, g.auxA, g.rings, g.arms, g.falloff, g.auxB, g.auxC};
  EXPECT_EQ(std::memcmp(params, after, sizeof params), 0);
  EXPECT_TRUE(samePoints(*before));
}

TEST_F(Controls, TheWheelStepsZoomByTheSignOfItsDeltaOnly) {
  const std::string caption = w().GetText();
  wheel(120);
  EXPECT_EQ(w().view.zoomVel, static_cast<float>(0.1));
  // A delta of 960, eight notches, still steps by just 0.1, done in double on the float value.
  wheel(960);
  EXPECT_EQ(w().view.zoomVel, static_cast<float>(static_cast<double>(static_cast<float>(0.1)) + 0.1));
  // A delta of zero changes nothing; -1 and the most negative int each step down by 0.1, so the
  // two upward steps cancel to about zero.
  wheel(0);
  wheel(-1);
  wheel(-2147483647 - 1);
  EXPECT_NEAR(w().view.zoomVel, 0.0f, 1e-8);
  EXPECT_EQ(w().GetText(), caption) << "the wheel never touches the caption";

  // One turn away from the user, then keypad +, leaves a tiny drift, not zero.
  press(VK_SPACE);
  wheel(120);
  press(VK_ADD);
  EXPECT_NE(w().view.zoomVel, 0.0f);
  EXPECT_NEAR(w().view.zoomVel, 1.49e-9, 1e-11);
}

TEST_F(Controls, F11AndADoubleClickToggleFullScreenEscapeLeavesItEveryKeyRebuildsTheCaption) {
  HeadlessWindowBackend& backend = headless_->backend();
  HWND window = w().GetHandle();
  // The framed client rectangle is recorded here so the tests can check that leaving full screen
  // brings it back.
  const TRect framed = backend.clientRect(window);
  auto caption = [&](uint16_t key) {
    w().SetText("Galaxy");
    press(key);
    return w().GetText() != "Galaxy";
  };
  EXPECT_TRUE(caption(VK_F11));
  EXPECT_TRUE(w().FullScreen());
  EXPECT_EQ(backend.clientRect(window).right, 1280) << "the screen's width";
  EXPECT_TRUE(caption(VK_ESCAPE));
  EXPECT_FALSE(w().FullScreen());
  EXPECT_EQ(backend.clientRect(window).right, framed.right) << "back to its former size";
  EXPECT_TRUE(caption(VK_ESCAPE)) << "Escape in a window changes nothing but the caption";
  EXPECT_FALSE(w().FullScreen());
  EXPECT_TRUE(caption(VK_F11));
  EXPECT_TRUE(caption(VK_F11));
  EXPECT_FALSE(w().FullScreen()) << "F11 toggles";
  w().FormDblClick(&w());
  EXPECT_TRUE(w().FullScreen());
  w().FormDblClick(&w());
  EXPECT_FALSE(w().FullScreen());
  EXPECT_EQ(backend.clientRect(window).bottom, framed.bottom);
}
