// What a hand does to the view, whatever reports it (the desktop's mouse,
// touch screen or touchpad, the page's pointer events): a drag turns the
// view under the pointer, two fingers pinch (drift) and twist (turn about
// z), and the speed of the last part of the movement becomes the velocities
// the keys step, in their units, when the hand lets go. Knows no window
// system: each front end only turns its events into samples.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "render/view_state.h"

struct PointerSample {
  int64_t id = 0;  // one per finger (or the mouse), for as long as it is down
  double x = 0.0;  // pixels from the view's left edge
  double y = 0.0;  // pixels from the view's top edge
  int64_t timeUs = 0;  // on the clock the host's ticks are noted on
};

class GestureModel {
 public:
  // How much of the view the samples' pixels are: a drag across the
  // shorter side turns the view by half a turn.
  void setViewSize(double width, double height);
  // Each tick of the frame timer, for the velocities' unit: degrees (or
  // drift) per tick at the pace the ticks come.
  void noteTick(int64_t nowUs);
  // The ticks paused (a hidden window's timer slept): the gap before the
  // next one is not their pace.
  void restartTickPace() { lastTickUs_ = -1; }

  // A finger or the mouse's button comes down; a third finger is ignored.
  // Taking hold stops the motion the gesture steers; a tap (a short press
  // that never moves: a click to focus the window, each half of a double
  // click) gives it back as it was.
  void down(const PointerSample& sample, ViewState& view);
  void move(const PointerSample& sample, ViewState& view);
  // True when the gesture ended with this: the flick is in the velocities
  // (false for a tap, which changes nothing).
  bool up(const PointerSample& sample, ViewState& view);
  // The system took the pointer away (a cancelled touch, a lost capture):
  // the view stays where it is, with no flick. True when a gesture ended.
  bool cancel(int64_t id, ViewState& view);
  bool active() const { return fingers_ > 0; }

  static constexpr double kDegreesPerShortSide = 180.0;
  // A flick is measured over the last part of the movement, and never over
  // less than a frame, however close two samples' times are.
  static constexpr int64_t kFlickWindowUs = 100'000;
  static constexpr int64_t kShortestFlickUs = 8'000;
  static constexpr float kFastestTurn = 45.0f;  // degrees per tick
  static constexpr float kFastestDrift = 2.0f;  // scene units per tick
  // A press shorter than this that stays within kTapSlop pixels is a tap.
  static constexpr int64_t kTapUs = 250'000;
  static constexpr double kTapSlop = 8.0;

 private:
  struct Finger {
    int64_t id = 0;
    double x = 0.0, y = 0.0;
  };
  // The gesture's measures at one moment: the drag's turns, or the pinch's
  // drift and the twist's turn.
  struct Reading {
    int64_t timeUs = 0;
    double first = 0.0, second = 0.0;
  };

  int slotOf(int64_t id) const;
  void start(int64_t timeUs, ViewState& view);
  void follow(int64_t timeUs, ViewState& view);
  Reading readingNow(int64_t timeUs) const;
  void remember(const Reading& reading);
  std::optional<Reading> flick(int64_t releaseUs) const;
  void releaseWithFlick(int64_t timeUs, ViewState& view);
  bool endsATap(int64_t timeUs) const;
  void giveBack(ViewState& view) const;
  double spanOf() const;
  double angleOf() const;

  std::array<Finger, 2> finger_{};
  int fingers_ = 0;
  double shortSide_ = 600.0;
  // The gesture's start: where the hand took hold and the view then.
  Finger grabbed_[2]{};
  float startRotX_ = 0, startRotY_ = 0, startRotZ_ = 0, startCameraZ_ = 0;
  double startSpan_ = 1.0, startAngle_ = 0.0;
  // The hand's first touch: the view's motion then, for a tap to give back.
  int64_t firstDownUs_ = 0;
  bool strayed_ = false;  // some finger moved beyond the tap's slop
  ViewState before_{};
  // The last readings, oldest first, for the flick.
  static constexpr int kReadings = 32;
  std::array<Reading, kReadings> readings_{};
  int readingCount_ = 0, readingNext_ = 0;
  // The ticks' pace.
  int64_t lastTickUs_ = -1;
  double tickUs_ = 10'000.0;
};
