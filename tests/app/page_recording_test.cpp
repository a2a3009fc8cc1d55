#include "app/page_recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// What the page's program tells the recorder, in steps that can be run on any
// number of recorders alike.
using Step = std::function<void(SessionRecorder&)>;

std::vector<Step> session(int from, int passes) {
  std::vector<Step> steps;
  for (int i = from; i < from + passes; ++i) {
    steps.push_back([i](SessionRecorder& r) { r.pollPassed(RawMouse{i % 7 == 3 ? 1 : 0, 100 + i, 200 - i}); });
    if (i % 5 == 0) steps.push_back([](SessionRecorder& r) { r.timerRead(); r.timerRead(); r.timerRead(); });
    if (i % 9 == 4) steps.push_back([](SessionRecorder& r) { r.keyTaken("m"); });
    if (i == from + 2) steps.push_back([i](SessionRecorder& r) { r.shotTaken("zorvatika-" + std::to_string(i) + ".png"); });
  }
  return steps;
}

// A plain recorder's script, through the same steps.
std::string recorded(const std::vector<std::vector<Step>>& parts, bool programEnded) {
  std::string text;
  SessionRecorder recorder([&text](const std::string& line) { text += line + "\n"; }, 4242, 3600.25);
  for (const auto& part : parts) {
    for (const Step& step : part) step(recorder);
  }
  recorder.finish(programEnded);
  return text;
}

}  // namespace

// Save session at any moment gives the script the window's recording would
// hold had it been cut off there, and the recording goes on untouched.
TEST(PageRecording, SessionSoFarIsACutOffRecordingAndTheRecordingGoesOn) {
  PageRecording page(SessionStart{4242, 3600.25});
  const std::vector<std::vector<Step>> parts = {session(0, 40), session(40, 3), session(43, 60)};
  std::vector<std::vector<Step>> sofar;
  for (const auto& part : parts) {
    for (const Step& step : part) step(page.recorder());
    sofar.push_back(part);
    const std::string snapshot = page.sessionSoFar();
    EXPECT_EQ(snapshot, recorded(sofar, false));
    EXPECT_EQ(page.sessionSoFar(), snapshot) << "asking twice changed the session";
    EXPECT_NE(snapshot.find("# The session was cut off here.\n"), std::string::npos);
  }
  const std::string whole = page.finish();
  EXPECT_EQ(whole, recorded(parts, true));
  EXPECT_EQ(whole.rfind("expect-exit\n"), whole.size() - 12);
  EXPECT_EQ(whole.substr(0, whole.find('\n')), "# zorvatika-replay --seed 4242 --clock 01:00:00.25");
}

// The start as the window's --record takes it: the clock to the hundredth,
// the seed the time of day in hundredths at the same moment.
TEST(PageRecording, SessionStartIsTheTimeOfDay) {
  const SessionStart start = sessionStartNow();
  EXPECT_GE(start.clock, 0.0);
  EXPECT_LT(start.clock, 86400.0);
  EXPECT_NEAR(start.clock * 100, std::round(start.clock * 100), 1e-6) << "not on a hundredth";
  const double ahead = static_cast<double>(start.seed) - start.clock * 100;
  EXPECT_GE(ahead, -1e-6);
  EXPECT_LE(ahead, 1.0 + 1e-6);
}
