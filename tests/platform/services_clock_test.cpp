/*
 * Checks the clock, random-number and key services against a scripted host that runs on virtual
 * time. The fixture gives each test a fresh host and a Services built on it, so the host has to be
 * declared first. Tests set the clock directly or let poll passes move it, then read it back as
 * timer ticks or as time of day. Seeds and queued keys go through the same pair.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "hosts/script/script_host.h"
#include "platform/services.h"

namespace {

struct ServicesClock : ::testing::Test {
  ScriptHost host;
  Services sv{host};
  ServicesClock() { host.load("wait 3600"); }  // poll passes never run out here

  // Virtual seconds from now until the timer next changes.
  double untilNextChange(bool withPasses) {
    double start = host.elapsed();
    double t0 = sv.timer();
    // The bound turns a stuck clock into a failure instead of an endless loop; the 0 returned then
    // misses the callers' lower limits too.
    for (int i = 0; i < 100000; ++i) {
      if (withPasses) host.pollPass(sv.display());
      if (sv.timer() != t0) return host.elapsed() - start;
    }
    ADD_FAILURE() << "the timer never changed";
    return 0;
  }
};

TEST_F(ServicesClock, TimerCountsWholePcClockTicksWithTwoDecimals) {
  // 1193182 / 65536 ticks a second: 3600 s is tick 65543, which began at 3599.9756 s.
  const std::pair<double, double> cases[] = {{0, 0},         {0.05, 0},          {0.06, 0.05},
                                             {1, 0.99},      {3600, 3599.98},    {43200.5, 43200.48},
                                             {86399.99, 86399.96}};
  for (auto [clock, expected] : cases) {
    // Clock 1 lies in tick 18, which began at 18 * 65536 / 1193182 = 0.98865 s and reads 0.99:
    // ticks are cut to whole numbers, their times rounded.
    host.setClock(clock);
    double t = sv.timer();
    EXPECT_NEAR(t, expected, 1e-9) << clock;
    EXPECT_NEAR(t * 100, std::nearbyint(t * 100), 1e-6) << clock;
  }
}

TEST_F(ServicesClock, TimerIsZeroAgainAtMidnight) {
  host.setClock(86399.9);
  double late = sv.timer();
  EXPECT_GT(late, 86399.8);
  EXPECT_LT(late, 86400);
  while (host.clockSeconds() > 1) host.pollPass(sv.display());
  EXPECT_LT(sv.timer(), 0.2);
  host.setClock(0.0);
  EXPECT_EQ(sv.timer(), 0);
}

TEST_F(ServicesClock, AWaitForTheNextChangeLastsOneTick) {
  host.setClock(1000.0);
  untilNextChange(true);  // line up with a tick
  double withPasses = untilNextChange(true);
  EXPECT_GE(withPasses, 0.050);
  EXPECT_LE(withPasses, 0.060);
  // The pass that ended the last measurement may have stepped past the tick's start, so the finer
  // measurement lines up again first.
  untilNextChange(false);
  // With no poll pass between the reads the clock creeps on by itself.
  double clockAlone = untilNextChange(false);
  EXPECT_GE(clockAlone, 0.052);
  EXPECT_LE(clockAlone, 0.058);
}

TEST_F(ServicesClock, TimeOfDayRoundsToTheNearestSecondAndWraps) {
  const std::pair<double, const char*> cases[] = {
      {0, "00:00:00"},        {0.4, "00:00:00"},       {0.6, "00:00:01"},       {59.6, "00:01:00"},
      {3661.2, "01:01:01"},   {45296.7, "12:34:57"},   {86399.4, "23:59:59"},   {86399.6, "00:00:00"}};
  for (auto [clock, text] : cases) {
    host.setClock(clock);
    EXPECT_EQ(sv.timeOfDay(), text) << clock;
  }
}

TEST_F(ServicesClock, RandomNumbersLieInUnitIntervalAndFollowTheSeed) {
  auto draw = [&](double seed) {
    sv.seedRandom(seed);
    std::vector<float> v;
    for (int i = 0; i < 1000; ++i) v.push_back(sv.rnd());
    return v;
  };
  auto a = draw(43200.48);
  for (float f : a) {
    EXPECT_GE(f, 0.0f);
    EXPECT_LT(f, 1.0f);
  }
  EXPECT_EQ(draw(43200.48), a);
  EXPECT_NE(draw(43200.49), a);  // each hundredth of the timer seeds differently
  double mean = 0;
  for (float f : a) mean += f;
  EXPECT_NEAR(mean / a.size(), 0.5, 0.05);
}

TEST_F(ServicesClock, AFixedSeedOverridesTheProgramsOwnSeeding) {
  sv.fixSeed(77);
  float first = sv.rnd();
  sv.seedRandom(12.34);
  // Seeding restarts the fixed sequence; if it were merely ignored, this draw would be the
  // sequence's second number.
  EXPECT_EQ(sv.rnd(), first);
  sv.seedRandom(99999.99);
  EXPECT_EQ(sv.rnd(), first);
}

TEST_F(ServicesClock, KeyPollGivesNothingOneCharacterOrAnExtendedKey) {
  EXPECT_EQ(sv.keyPoll(), "");
  host.pushKey("a");
  // The length is given because the leading zero byte would otherwise end the string.
  host.pushKey(std::string("\0H", 2));
  host.pushKey("\x1b");
  EXPECT_EQ(sv.keyPoll(), "a");
  std::string up = sv.keyPoll();
  ASSERT_EQ(up.size(), 2u);
  EXPECT_EQ(up[0], '\0');
  EXPECT_EQ(up[1], 72);
  EXPECT_EQ(sv.keyPoll(), "\x1b");
  EXPECT_EQ(sv.keyPoll(), "");
}

}  // namespace
