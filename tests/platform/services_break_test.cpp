/*
 * Checks that a pending Ctrl-Break ends the program from within a service call, after a message
 * and a key press. Services runs on a ScriptHost whose script supplies the break and the keys, and
 * the end arrives as a ProgramEnd exception that the tests catch. Its scriptRanOut flag separates
 * an end caused by the key from one caused by the script finishing first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "platform/program_end.h"
#include "hosts/script/script_host.h"
#include "platform/services.h"
#include "tests/support/catch_end.h"
#include "tests/support/screen_text.h"

namespace {

const ScreenText& reader() {
  static const ScreenText text;
  return text;
}

// Reads the mouse until the program ends; returns how it ended.
ProgramEnd runUntilEnd(Services& sv) {
  // The bound turns a program that never ends into a failed test instead of a hang.
  try {
    for (int i = 0; i < 100000; ++i) {
      int16_t ax = 3, bx = 0, cx = 0, dx = 0;
      sv.mouseInterrupt(ax, bx, cx, dx);
    }
  } catch (const ProgramEnd& end) {
    return end;
  }
  ADD_FAILURE() << "the program never ended";
  return {};
}

// The host must be declared before sv, because members are built in declaration order and sv takes
// the host in its initializer.
struct ServicesBreak : ::testing::Test {
  ScriptHost host;
  Services sv{host};
  ServicesBreak() { sv.setScreenMode(); }
};

TEST_F(ServicesBreak, PrintsTheMessagesWaitsForAKeyAndEndsWithZero) {
  // Colour 4 and column 5 are chosen to show up in the result: the message starts at the current
  // position, hence four blanks, but is drawn in 15 whatever the text colour was.
  sv.setTextColor(4);
  sv.locate(10, 5);
  host.load("wait 0.1\nkey ctrl-break\ntype k\nmove 1 1\n");
  ProgramEnd end = runUntilEnd(sv);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_FALSE(end.scriptRanOut);  // the key ended it
  EXPECT_TRUE(host.programHasEnded());
  EXPECT_EQ(host.exitCode(), 0);
  EXPECT_EQ(reader().row(sv.screen(), 10), "    *Break*");
  EXPECT_EQ(reader().row(sv.screen(), 11), "Hit any key to return to system");
  EXPECT_EQ(reader().inks(sv.screen(), 10), std::vector<int>{15});
  EXPECT_EQ(reader().inks(sv.screen(), 11), std::vector<int>{15});
  EXPECT_FALSE(host.scriptDone());  // the move after the key never ran
}

TEST_F(ServicesBreak, KeysWaitingBeforeTheMessageAreFlushed) {
  // If this old key counted, the program would end before the script reached its last line, and
  // scriptDone() would be false.
  host.pushKey("z");
  host.load("key ctrl-break\nwait 0.05\ntype k\n");
  ProgramEnd end = runUntilEnd(sv);
  EXPECT_FALSE(end.scriptRanOut);
  EXPECT_TRUE(host.scriptDone());  // it waited for the scripted key, not the old one
  EXPECT_EQ(host.keysWaiting(), 0u);
}

TEST_F(ServicesBreak, ASecondBreakWhileWaitingChangesNothing) {
  host.load("key ctrl-break\nkey ctrl-break\nwait 0.05\nkey ctrl-break\ntype k\n");
  ProgramEnd end = runUntilEnd(sv);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_FALSE(end.scriptRanOut);
  // Row 1 holds the message and row 3 stays empty, so the later breaks did not print it again.
  EXPECT_EQ(reader().findRow(sv.screen(), "*Break*"), 1);
  EXPECT_EQ(reader().row(sv.screen(), 2), "Hit any key to return to system");
  EXPECT_EQ(reader().row(sv.screen(), 3), "");
}

TEST_F(ServicesBreak, EveryServiceCallAndKeepAliveHonoursIt) {
  // Each call in turn meets a pending break.
  const std::function<void(Services&)> calls[] = {
      [](Services& s) { s.keepAlive(); },        [](Services& s) { s.print("x"); },
      [](Services& s) { s.line(0, 0, 5, 5, 1); }, [](Services& s) { (void)s.keyPoll(); },
      [](Services& s) { (void)s.timer(); },      [](Services& s) { (void)s.rnd(); },
      [](Services& s) { s.setPalette(1, 0); },   [](Services& s) { s.clearScreen(); },
  };
  for (std::size_t i = 0; i < std::size(calls); ++i) {
    SCOPED_TRACE(i);
    // A new host and Services for each call, since the previous pair has already ended its
    // program.
    ScriptHost h;
    Services s(h);
    h.load("wait 0.05\ntype k\n");
    // The break is pending before the call starts, and the script only supplies the key that the
    // message waits for.
    h.requestBreak();
    const auto end = catchEnd([&] { calls[i](s); });
    if (!end) {
      ADD_FAILURE() << "the break was not honoured";
      // Without an end there is nothing to dereference below, so the loop moves on to the next
      // call.
      continue;
    }
    EXPECT_EQ(end->exitCode, 0);
    EXPECT_FALSE(end->scriptRanOut);
  }
}

TEST_F(ServicesBreak, EndProgramTellsTheHostAndExitsWithZero) {
  const auto end = catchEnd([&] { sv.endProgram(); });
  // ASSERT stops the test here, because the following lines read through end.
  ASSERT_TRUE(end) << "endProgram returned";
  EXPECT_EQ(end->exitCode, 0);
  EXPECT_FALSE(end->scriptRanOut);
  EXPECT_TRUE(host.programHasEnded());
}

}  // namespace
