// The gesture rules from synthetic samples, timestamps included: the view
// under the hand, the flick's speed and sign in the keys' units, holding
// still, pinch and twist, a cancel, and time steps of nothing or of days.
#include <gtest/gtest.h>

#include <cmath>

#include "app/gesture_model.h"

namespace {

constexpr int64_t kTickUs = 10'000;

class Gestures : public ::testing::Test {
 protected:
  void SetUp() override {
    setInitialViewState(view);
    model.setViewSize(800, 600);  // 0.3 degrees a pixel
    for (int i = 0; i <= 50; ++i) model.noteTick(i * kTickUs);
  }
  PointerSample at(int64_t id, double x, double y, int64_t ms) { return {id, x, y, 500'000 + ms * 1000}; }
  // One finger from (x, y) by (dx, dy) in `ms`, in steps of 10 ms; released
  // `holdMs` after the last step.
  bool drag(double x, double y, double dx, double dy, int ms, int holdMs = 0) {
    model.down(at(1, x, y, 0), view);
    for (int t = 10; t <= ms; t += 10) model.move(at(1, x + dx * t / ms, y + dy * t / ms, t), view);
    return model.up(at(1, x + dx, y + dy, ms + holdMs), view);
  }

  ViewState view;
  GestureModel model;
};

}  // namespace

TEST_F(Gestures, ADragTurnsTheViewUnderThePointerAndStopsTheTurnItSteers) {
  model.down(at(1, 100, 100, 0), view);
  EXPECT_EQ(view.rotXVel, 0.0f);
  EXPECT_EQ(view.rotYVel, 0.0f);
  EXPECT_FLOAT_EQ(view.rotZVel, 0.1f) << "a drag does not steer the turn about z";
  model.move(at(1, 160, 80, 30), view);
  EXPECT_FLOAT_EQ(view.rotY, 18.0f) << "60 pixels right of 600 is 18 degrees about y";
  EXPECT_FLOAT_EQ(view.rotX, -6.0f) << "20 pixels up is -6 degrees about x";
  EXPECT_TRUE(model.active());
}

TEST_F(Gestures, AFlickKeepsTurningAtItsSpeedInDegreesPerTick) {
  EXPECT_TRUE(drag(100, 300, 200, 0, 100));  // 60 degrees in 100 ms: 6 a tick
  EXPECT_NEAR(view.rotYVel, 6.0f, 0.01f);
  EXPECT_NEAR(view.rotXVel, 0.0f, 1e-6f);
  EXPECT_FALSE(model.active());
  drag(500, 300, -100, 50, 50);  // left and a little down
  EXPECT_NEAR(view.rotYVel, -6.0f, 0.01f);
  EXPECT_NEAR(view.rotXVel, 3.0f, 0.01f);
  // Only the last part of the movement counts: slow, then fast.
  model.down(at(1, 0, 0, 0), view);
  model.move(at(1, 10, 0, 200), view);
  model.move(at(1, 110, 0, 250), view);
  model.up(at(1, 110, 0, 250), view);
  EXPECT_NEAR(view.rotYVel, 6.0f, 0.01f) << "100 pixels in the last 50 ms";
}

TEST_F(Gestures, ReleasingAfterHoldingStillLeavesThoseAxesAtZero) {
  EXPECT_TRUE(drag(100, 300, 200, 100, 100, 150));
  EXPECT_EQ(view.rotXVel, 0.0f);
  EXPECT_EQ(view.rotYVel, 0.0f);
  EXPECT_FLOAT_EQ(view.rotY, 60.0f) << "the view stays where the hand left it";
}

TEST_F(Gestures, TwoFingersPinchTheDriftAndTwistAboutZ) {
  view.zoomVel = 0.3f;
  model.down(at(1, 300, 300, 0), view);
  model.down(at(2, 400, 300, 0), view);
  EXPECT_EQ(view.zoomVel, 0.0f);
  EXPECT_EQ(view.rotZVel, 0.0f);
  model.move(at(2, 500, 300, 50), view);  // twice as far apart
  EXPECT_FLOAT_EQ(view.cameraZ, -5.0f) << "the galaxy looks twice as large";
  EXPECT_TRUE(model.up(at(2, 500, 300, 50), view));
  EXPECT_GT(view.zoomVel, 0.0f) << "spreading drifts on towards you";
  const float out = view.zoomVel;

  model.down(at(3, 500, 300, 100), view);  // finger 1 still down: a pinch again
  model.move(at(3, 350, 300, 150), view);
  model.up(at(3, 350, 300, 150), view);
  EXPECT_LT(view.zoomVel, 0.0f) << "pinching drifts away; spreading gave " << out;

  model.down(at(4, 400, 300, 200), view);
  model.move(at(4, 300, 400, 250), view);  // a quarter turn clockwise about finger 1 at (300, 300)
  EXPECT_NEAR(view.rotZ, -90.0f, 1e-3f) << "the galaxy turns clockwise with the fingers";
  model.up(at(4, 300, 400, 250), view);
  EXPECT_LT(view.rotZVel, 0.0f);
}

TEST_F(Gestures, ATapChangesNothingAndAStillHoldStops) {
  view.zoomVel = 0.3f;
  const ViewState before = view;
  model.down(at(1, 100, 100, 0), view);
  model.move(at(1, 103, 98, 40), view);  // a hand's tremor
  EXPECT_FALSE(model.up(at(1, 104, 99, 120), view)) << "a click is no gesture";
  EXPECT_EQ(view.rotXVel, before.rotXVel);
  EXPECT_EQ(view.rotYVel, before.rotYVel);
  EXPECT_EQ(view.rotX, before.rotX);
  model.down(at(1, 300, 300, 200), view);
  model.down(at(2, 400, 300, 220), view);
  model.up(at(2, 400, 301, 300), view);
  EXPECT_FALSE(model.up(at(1, 300, 300, 320), view)) << "nor is a tap of two fingers";
  EXPECT_EQ(view.zoomVel, 0.3f);
  EXPECT_EQ(view.rotZVel, before.rotZVel);
  EXPECT_EQ(view.cameraZ, before.cameraZ);
  model.down(at(1, 100, 100, 400), view);
  EXPECT_TRUE(model.up(at(1, 100, 100, 400 + GestureModel::kTapUs / 1000), view)) << "held as long as a tap may last";
  EXPECT_EQ(view.rotXVel, 0.0f);
  EXPECT_EQ(view.rotYVel, 0.0f);
}

TEST_F(Gestures, ACancelledGestureEndsWithoutAFlick) {
  model.down(at(1, 100, 100, 0), view);
  model.move(at(1, 300, 100, 20), view);
  const float turned = view.rotY;
  EXPECT_TRUE(model.cancel(1, view));
  EXPECT_FALSE(model.active());
  EXPECT_EQ(view.rotYVel, 0.0f);
  EXPECT_EQ(view.rotY, turned);
  EXPECT_FALSE(model.up(at(1, 400, 100, 30), view)) << "the cancelled finger no longer counts";
  EXPECT_FALSE(model.cancel(7, view));
}

TEST_F(Gestures, TimeStepsOfNothingOrOfDaysGiveFiniteBoundedSpeeds) {
  model.down(at(1, 0, 0, 0), view);
  model.up(at(1, 600, 0, 0), view);  // 180 degrees in no time at all
  EXPECT_TRUE(std::isfinite(view.rotYVel));
  EXPECT_EQ(view.rotYVel, GestureModel::kFastestTurn);
  model.down(at(1, 0, 0, 0), view);
  model.move(at(1, 100, 0, 10), view);
  model.up(at(1, 100, 0, 86'400'000), view);  // let go a day later
  EXPECT_EQ(view.rotYVel, 0.0f);
  // Ticks a second apart: the same flick is a hundred times as much a tick.
  for (int i = 1; i <= 100; ++i) model.noteTick(50 * kTickUs + i * 1'000'000);
  drag(100, 300, 10, 0, 100);  // 3 degrees in 0.1 s
  EXPECT_NEAR(view.rotYVel, 30.0f, 0.5f);
}
