// A window system's millisecond clock on ours: events read late (between
// frames) keep the times they happened at, across the clock's wrap, and a
// clock of another origin or a slower pace is followed.
#include <gtest/gtest.h>

#include "platform/linux/input_times.h"

TEST(InputClock, EventsReadLateKeepTheirOwnTimes) {
  InputClock clock;
  const int64_t origin = 5'000'000'000;  // ours, in microseconds; theirs starts near zero
  EXPECT_EQ(clock.localUs(1000, origin + 1'000'000 + 300), origin + 1'000'000 + 300) << "the first sets the offset";
  // Three moves 20 ms apart and a release, all read after a 150 ms frame
  // (within the thousandth the offset may rise by meanwhile).
  const int64_t read = origin + 1'250'000;
  EXPECT_NEAR(clock.localUs(1040, read), origin + 1'040'300, 100);
  EXPECT_NEAR(clock.localUs(1060, read), origin + 1'060'300, 100);
  EXPECT_NEAR(clock.localUs(1080, read), origin + 1'080'300, 100);
  EXPECT_NEAR(clock.localUs(1100, read), origin + 1'100'300, 100) << "the release, 20 ms after the last move";
  // A promptest event lowers the offset; nothing is ever later than its arrival.
  EXPECT_EQ(clock.localUs(1200, origin + 1'200'100), origin + 1'200'100);
  EXPECT_LE(clock.localUs(1300, origin + 1'300'050), origin + 1'300'050);
}

TEST(InputClock, FollowsTheWrapAndASlowerClock) {
  InputClock clock;
  const uint32_t nearWrap = 0xFFFF'FFF0u;
  EXPECT_EQ(clock.localUs(nearWrap, 100'000), 100'000);
  EXPECT_EQ(clock.localUs(nearWrap + 32u, 132'000), 132'000) << "32 ms later, past the wrap";
  // Their clock runs half a thousandth slow: after a minute (30 ms behind)
  // an event that arrives at once still comes out within a few milliseconds
  // of its arrival.
  int64_t ours = 132'000;
  uint32_t theirs = nearWrap + 32u;
  for (int second = 0; second < 60; ++second) {
    ours += 1'000'000;
    theirs += 1000 - (second % 2 == 0 ? 1 : 0);
  }
  EXPECT_GE(clock.localUs(theirs, ours), ours - 8'000);
}
