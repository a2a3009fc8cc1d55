#include <gtest/gtest.h>

#include "core/state/mouse.h"
#include "core/state/mouse_routine.h"
#include "core/state/program.h"
#include "hosts/script/script_host.h"
#include "platform/services.h"

namespace {

struct MouseInterface : ::testing::Test {
  ScriptHost host;
  Services sv{host};
  Program p{sv};
  float buttons = -1, x = -1, y = -1;
  std::string keyText = "old";

  void start(const std::string& script) {
    initMouse(p);
    host.load(script);
  }
  int level() { return sv.mouseDriver().hideLevel(); }
};

TEST_F(MouseInterface, InitialisationLoadsTheRoutineResetsAndHides) {
  initMouse(p);
  for (std::size_t i = 0; i < kMouseRoutine.size(); ++i) EXPECT_EQ(codeByte(p.mouseCode, i), kMouseRoutine[i]);
  for (std::size_t i = kMouseRoutine.size(); i < 98; ++i) EXPECT_EQ(codeByte(p.mouseCode, i), 0);
  EXPECT_EQ(level(), -2);  // the reset hides, and so does mouseHide
  EXPECT_FALSE(sv.display().cursorVisible);
}

TEST_F(MouseInterface, ReadConvertsTheRegistersExactly) {
  start("move 639 479\npress both\nmove -20 5000\n");
  mouseRead(p, buttons, x, y);
  EXPECT_EQ(buttons, 0.0f);
  EXPECT_EQ(x, 639.0f);
  EXPECT_EQ(y, 479.0f);
  mouseRead(p, buttons, x, y);
  EXPECT_EQ(buttons, 3.0f);
  mouseRead(p, buttons, x, y);
  EXPECT_EQ(x, 0.0f);
  EXPECT_EQ(y, 479.0f);
}

TEST_F(MouseInterface, ShowAndHideGoThroughTheRoutine) {
  start("wait 1");
  mouseShow(p);
  mouseShow(p);
  EXPECT_TRUE(sv.display().cursorVisible);
  mouseHide(p);
  mouseHide(p);
  EXPECT_EQ(level(), -2);
  mouseReset(p);
  EXPECT_EQ(level(), -1);
}

TEST_F(MouseInterface, ACorruptedRoutineStopsTheCall) {
  start("wait 1");
  setCodeByte(p.mouseCode, 23, 0x21);
  EXPECT_THROW(mouseRead(p, buttons, x, y), std::logic_error);
}

TEST_F(MouseInterface, KeyWithoutButtonReturnsAfterOneReleasePass) {
  start("move 10 20\ntype k\nwait 1\n");
  waitClick(p, buttons, x, y, keyText);
  EXPECT_EQ(keyText, "k");
  EXPECT_EQ(buttons, 0.0f);
  EXPECT_EQ(x, 10.0f);
  EXPECT_EQ(y, 20.0f);
  EXPECT_EQ(host.pollPasses(), 3u);  // two of the press phase, one of the release phase
}

TEST_F(MouseInterface, KeyWithAButtonHeldDoesNotWaitForTheRelease) {
  start("wait 1");
  host.setMouse(1, 50, 60);
  host.pushKey(std::string("\0;", 2));
  waitClick(p, buttons, x, y, keyText);
  EXPECT_EQ(keyText, std::string("\0;", 2));
  EXPECT_EQ(buttons, 1.0f);
  EXPECT_EQ(x, 50.0f);
  EXPECT_EQ(host.pollPasses(), 2u);
}

TEST_F(MouseInterface, PressHereReleaseThere) {
  start("move 10 10\npress left\nmove 50 60\nmove 70 80\nrelease\nwait 1\n");
  waitClick(p, buttons, x, y, keyText);
  EXPECT_EQ(buttons, 1.0f);
  EXPECT_EQ(x, 70.0f);  // the release point
  EXPECT_EQ(y, 80.0f);
  EXPECT_EQ(keyText, "");
}

TEST_F(MouseInterface, TheButtonsAreThoseOfThePress) {
  const std::pair<const char*, float> cases[] = {
      {"click 5 5 right\nwait 1", 2.0f}, {"click 5 5 both\nwait 1", 3.0f},
      {"move 5 5\npress right\npress both\nrelease\nwait 1", 2.0f}};
  for (auto [script, expected] : cases) {
    ScriptHost h;
    Services s(h);
    Program q(s);
    initMouse(q);
    h.load(script);
    float b = 0, px = 0, py = 0;
    std::string k;
    waitClick(q, b, px, py, k);
    EXPECT_EQ(b, expected) << script;
    EXPECT_EQ(k, "") << script;
  }
}

TEST_F(MouseInterface, AKeyTypedWhileAButtonIsHeldIsNotConsumed) {
  start("move 1 1\npress left\ntype q\nrelease\nwait 1\n");
  waitClick(p, buttons, x, y, keyText);
  EXPECT_EQ(buttons, 1.0f);
  EXPECT_EQ(keyText, "");
  EXPECT_EQ(sv.keyPoll(), "q");
}

TEST_F(MouseInterface, EveryPassShowsTheCursorOnce) {
  start("wait 1\n");
  mouseShow(p);
  mouseShow(p);
  mouseHide(p);
  mouseHide(p);
  host.pushKey("a");
  waitClick(p, buttons, x, y, keyText);  // one pass of each phase
  EXPECT_EQ(level(), 0);
  EXPECT_TRUE(sv.display().cursorVisible);
  mouseHide(p);
  mouseHide(p);
  mouseHide(p);
  host.pushKey("b");
  waitClick(p, buttons, x, y, keyText);
  EXPECT_EQ(level(), -1);
  EXPECT_FALSE(sv.display().cursorVisible);
}

}  // namespace
