#include "app/page_recording.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "hosts/script_format/script_reader.h"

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
  SessionRecorder recorder([&text](const std::string& line) { text += line + "\n"; }, 4242, 3600.25,
                           Language::Lithuanian, SessionRecorder::Place::Page);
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
  PageRecording page(SessionStart{4242, 3600.25}, Language::Lithuanian);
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
  // The second line says where the session was recorded.
  const std::size_t second = whole.find('\n') + 1;
  EXPECT_EQ(whole.substr(second, whole.find('\n', second) - second),
            "# A session in the Zorvatika page (a browser), as a script for zorvatika-replay.");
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

// The page keeps what is new of the session: the lines after what it holds,
// and the ending of now; both together are the session so far.
TEST(PageRecording, SinceGivesWhatIsNewAndTheEnding) {
  PageRecording page(SessionStart{4242, 3600.25}, Language::Lithuanian);
  for (const Step& step : session(0, 40)) step(page.recorder());
  const PageRecording::Part first = page.since(0);
  EXPECT_EQ(first.added + first.ending, page.sessionSoFar());
  EXPECT_NE(first.ending.find("# The session was cut off here.\n"), std::string::npos);
  const std::size_t held = first.added.size();
  const std::size_t inputs = page.inputLines();
  EXPECT_GT(inputs, 0u);
  for (const Step& step : session(40, 20)) step(page.recorder());
  const PageRecording::Part next = page.since(held);
  EXPECT_EQ(first.added + next.added + next.ending, page.sessionSoFar());
  EXPECT_LT(next.added.size(), page.sessionSoFar().size() / 2) << "more than what is new";
  EXPECT_GT(page.inputLines(), inputs);
}

// Waiting alone adds wait lines, but no line of input: the page does not keep
// the session again for it.
TEST(PageRecording, WaitingIsNoChangeOfInput) {
  PageRecording page(SessionStart{1, 0}, Language::English);
  page.recorder().pollPassed(RawMouse{0, 10, 10});
  page.recorder().keyTaken("m");
  page.recorder().pollPassed(RawMouse{0, 10, 10});
  const std::size_t inputs = page.inputLines();
  const std::size_t size = page.since(0).added.size();
  for (int i = 0; i < 500; ++i) {
    page.recorder().timerRead();
    page.recorder().pollPassed(RawMouse{0, 10, 10});
  }
  EXPECT_GT(page.since(0).added.size(), size) << "the waits are recorded";
  EXPECT_EQ(page.inputLines(), inputs);
}

// A session that goes on and on stops as the window's recording does, short
// of the most a replay takes, says so once, and what it has replays.
TEST(PageRecording, ItStopsShortOfTheMostAReplayTakesAndSaysSoOnce) {
  std::vector<std::string> said;
  PageRecording page(SessionStart{7, 0}, Language::Lithuanian, [&said](const std::string& why) { said.push_back(why); });
  int pass = 0;
  while (said.empty() && pass < 4'000'000) {
    ++pass;
    page.recorder().pollPassed(RawMouse{pass % 2, pass % 640, pass % 480});
  }
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "it has reached the most a replay takes (16 MB)");
  const std::string stopped = page.sessionSoFar();
  EXPECT_LE(stopped.size(), script_limits::kRecordedBytes);
  EXPECT_GT(stopped.size(), script_limits::kRecordedBytes - script_limits::kLineBytes);
  const std::size_t inputs = page.inputLines();
  for (int i = 0; i < 1000; ++i) page.recorder().pollPassed(RawMouse{i % 2, i % 640, 0});
  EXPECT_EQ(page.sessionSoFar(), stopped) << "it grew past its stop";
  EXPECT_EQ(page.inputLines(), inputs);
  EXPECT_EQ(said.size(), 1u);
  EXPECT_NO_THROW(parseScript(stopped));
  EXPECT_EQ(page.finish(), stopped);
}
