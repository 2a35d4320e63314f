// The gesture rules: direct manipulation while the hand holds the view, the
// flick when it lets go. One finger drags (x about y, y about x); two pinch
// and twist. Angles and the drift stay floats as the keys keep them.
#include "app/gesture_model.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

float clampedVelocity(double perTick, float fastest) {
  if (!std::isfinite(perTick)) return 0.0f;
  return static_cast<float>(std::clamp(perTick, -double{fastest}, double{fastest}));
}

}  // namespace

void GestureModel::setViewSize(double width, double height) {
  const double shorter = std::min(width, height);
  if (shorter >= 1.0) shortSide_ = shorter;
}

// The pace of the last ticks, smoothed: the unit the velocities are in.
void GestureModel::noteTick(int64_t nowUs) {
  if (lastTickUs_ >= 0 && nowUs > lastTickUs_) {
    const double gap = std::clamp(static_cast<double>(nowUs - lastTickUs_), 1'000.0, 1'000'000.0);
    tickUs_ += (gap - tickUs_) * 0.1;
  }
  lastTickUs_ = nowUs;
}

// A finger lifts soon after the first came down, and none strayed.
bool GestureModel::endsATap(int64_t timeUs) const { return !strayed_ && timeUs - firstDownUs_ < kTapUs; }

int GestureModel::slotOf(int64_t id) const {
  for (int i = 0; i < fingers_; ++i)
    if (finger_[i].id == id) return i;
  return -1;
}

void GestureModel::down(const PointerSample& s, ViewState& view) {
  if (fingers_ == 2 || slotOf(s.id) >= 0) return;
  if (fingers_ == 0) firstDownUs_ = s.timeUs, strayed_ = false, before_ = view;
  finger_[fingers_++] = {s.id, s.x, s.y};
  start(s.timeUs, view);
}

void GestureModel::move(const PointerSample& s, ViewState& view) {
  const int slot = slotOf(s.id);
  if (slot < 0) return;
  finger_[slot].x = s.x, finger_[slot].y = s.y;
  const Finger& from = grabbed_[slot];
  if (std::hypot(s.x - from.x, s.y - from.y) > kTapSlop) strayed_ = true;
  follow(s.timeUs, view);
}

bool GestureModel::up(const PointerSample& s, ViewState& view) {
  const int slot = slotOf(s.id);
  if (slot < 0) return false;
  if (std::hypot(s.x - grabbed_[slot].x, s.y - grabbed_[slot].y) > kTapSlop) strayed_ = true;
  const bool tap = endsATap(s.timeUs);
  if (tap) {
    giveBack(view);
  } else {
    finger_[slot].x = s.x, finger_[slot].y = s.y;
    follow(s.timeUs, view);
    releaseWithFlick(s.timeUs, view);
  }
  finger_[slot] = finger_[1];
  --fingers_;
  // The finger left behind carries on as a drag of its own.
  if (fingers_ == 1) start(s.timeUs, view);
  return !tap;
}

// A tap steered nothing: what the press stopped moves as before, from where
// the press found it.
void GestureModel::giveBack(ViewState& view) const {
  if (fingers_ == 1) {
    view.rotX = startRotX_, view.rotY = startRotY_;
    view.rotXVel = before_.rotXVel, view.rotYVel = before_.rotYVel;
  } else {
    view.rotZ = startRotZ_, view.cameraZ = startCameraZ_;
    view.zoomVel = before_.zoomVel, view.rotZVel = before_.rotZVel;
  }
}

bool GestureModel::cancel(int64_t id, ViewState& view) {
  const int slot = slotOf(id);
  if (slot < 0) return false;
  finger_[slot] = finger_[1];
  --fingers_;
  if (fingers_ == 1) start(lastTickUs_, view);
  return true;
}

// Taking hold: what the gesture steers stops, and moves only with the hand.
void GestureModel::start(int64_t timeUs, ViewState& view) {
  grabbed_[0] = finger_[0];
  grabbed_[1] = finger_[1];
  startRotX_ = view.rotX, startRotY_ = view.rotY, startRotZ_ = view.rotZ, startCameraZ_ = view.cameraZ;
  if (fingers_ == 1) {
    view.rotXVel = view.rotYVel = 0.0f;
  } else {
    view.zoomVel = view.rotZVel = 0.0f;
    startSpan_ = std::max(spanOf(), 1.0);
    startAngle_ = angleOf();
  }
  readingCount_ = readingNext_ = 0;
  remember(readingNow(timeUs));
}

double GestureModel::spanOf() const { return std::hypot(finger_[1].x - finger_[0].x, finger_[1].y - finger_[0].y); }

// Degrees, clockwise on the screen (its y axis points down).
double GestureModel::angleOf() const {
  return std::atan2(finger_[1].y - finger_[0].y, finger_[1].x - finger_[0].x) * 180.0 / kPi;
}

// The view follows the hand directly. Dragging right brings the near side
// of the galaxy to the right (a turn about y); dragging down brings it down
// (about x). Spreading two fingers brings the galaxy nearer by as much as
// they spread (its apparent size follows their distance); twisting them
// turns it with them.
void GestureModel::follow(int64_t timeUs, ViewState& view) {
  const double degreesPerPixel = kDegreesPerShortSide / shortSide_;
  if (fingers_ == 1) {
    view.rotY = static_cast<float>(startRotY_ + (finger_[0].x - grabbed_[0].x) * degreesPerPixel);
    view.rotX = static_cast<float>(startRotX_ + (finger_[0].y - grabbed_[0].y) * degreesPerPixel);
  } else {
    const double spread = std::max(spanOf(), 1.0) / startSpan_;
    // In front of the camera the distance shrinks as the galaxy grows; a
    // galaxy drifted past the camera moves by the spread's logarithm.
    view.cameraZ = startCameraZ_ < 0.0f ? static_cast<float>(startCameraZ_ / spread)
                                        : static_cast<float>(startCameraZ_ + 10.0 * std::log(spread));
    double turned = angleOf() - startAngle_;
    turned -= 360.0 * std::round(turned / 360.0);  // the short way round
    view.rotZ = static_cast<float>(startRotZ_ - turned);
  }
  remember(readingNow(timeUs));
}

GestureModel::Reading GestureModel::readingNow(int64_t timeUs) const {
  // Measured in what the gesture steers, so the flick continues exactly
  // what the hand did.
  if (fingers_ == 1) {
    const double degreesPerPixel = kDegreesPerShortSide / shortSide_;
    return {timeUs, (finger_[0].y - grabbed_[0].y) * degreesPerPixel, (finger_[0].x - grabbed_[0].x) * degreesPerPixel};
  }
  double turned = angleOf() - startAngle_;
  turned -= 360.0 * std::round(turned / 360.0);
  return {timeUs, std::log(std::max(spanOf(), 1.0) / startSpan_), -turned};
}

void GestureModel::remember(const Reading& reading) {
  readings_[readingNext_] = reading;
  readingNext_ = (readingNext_ + 1) % kReadings;
  readingCount_ = std::min(readingCount_ + 1, kReadings);
}

// The change over the last part of the movement, per microsecond: from the
// oldest reading within the window to the release. Held still longer than
// the window, there is no flick.
std::optional<GestureModel::Reading> GestureModel::flick(int64_t releaseUs) const {
  const Reading& last = readings_[(readingNext_ + kReadings - 1) % kReadings];
  const Reading* oldest = &last;
  for (int i = 1; i < readingCount_; ++i) {
    const Reading& r = readings_[(readingNext_ + kReadings - 1 - i) % kReadings];
    if (releaseUs - r.timeUs > kFlickWindowUs) break;
    oldest = &r;
  }
  if (oldest == &last) return std::nullopt;
  const double span = static_cast<double>(std::max(last.timeUs - oldest->timeUs, kShortestFlickUs));
  return Reading{0, (last.first - oldest->first) / span, (last.second - oldest->second) / span};
}

void GestureModel::releaseWithFlick(int64_t timeUs, ViewState& view) {
  const std::optional<Reading> rate = flick(timeUs);
  const Reading perTick = rate ? Reading{0, rate->first * tickUs_, rate->second * tickUs_} : Reading{};
  if (fingers_ == 1) {
    view.rotXVel = clampedVelocity(perTick.first, kFastestTurn);
    view.rotYVel = clampedVelocity(perTick.second, kFastestTurn);
    return;
  }
  // The drift goes on as the pinch went: at its last rate of change of the
  // distance, for the distance the galaxy is at now.
  const double distance = view.cameraZ < 0.0f ? -double{view.cameraZ} : 10.0;
  view.zoomVel = clampedVelocity(perTick.first * distance, kFastestDrift);
  view.rotZVel = clampedVelocity(perTick.second, kFastestTurn);
}
