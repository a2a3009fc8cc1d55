// Builds at the edges: an element of width 0, copies that grow past the range of
// single precision, iteration counts of 0, below 0 and 32767 (ended by Ctrl+Break),
// and a full 50-vector contour of a 50-vector element at the 14500 cap. Each runs
// through the whole program: drawn with the mouse, chosen from the menu.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/script/script_host.h"
#include "platform/program_end.h"
#include "platform/services.h"
#include "tests/soak/screen_reading.h"

namespace {

struct Segment {
  int x1, y1, x2, y2;
};

// A scripted host that can press Ctrl+Break at the n-th keep-alive of a build,
// when the build is well under way and no polling pass would deliver it.
struct BreakingHost : ScriptHost {
  uint64_t breakAtKeepAlive = 0;
  void keepAlive(const Display& display) override {
    ScriptHost::keepAlive(display);
    if (keepAlives() == breakAtKeepAlive) requestBreak();
  }
};

struct ProgramRun {
  explicit ProgramRun(const std::string& script) : sv(host), p(sv) {
    host.load(script);
    sv.fixSeed(5);
  }
  ProgramEnd run() { return runProgramToEnd(p); }

  BreakingHost host;
  Services sv;
  Program p;
};

std::string drags(const std::vector<Segment>& segments) {
  std::string s;
  for (const Segment& g : segments)
    s += "drag " + std::to_string(g.x1) + " " + std::to_string(g.y1) + " " + std::to_string(g.x2) + " " +
         std::to_string(g.y2) + "\n";
  return s;
}

// The rules screen, then a new iteration count typed at its prompt.
std::string newIterationCount(const std::string& entry) { return "type my\nwait 0.1\ntype t" + entry + "\\r\n"; }

// "Vykdyk", then the click that starts the colour cycling and the one that ends it.
const std::string kBuild = "type mv\nwait 0.1\nclick 600 400\nwait 0.2\nclick 600 400\nwait 0.1\n";

void expectElement(const Program& p, const std::vector<Segment>& segments) {
  ASSERT_EQ(p.elementCount, static_cast<int>(segments.size()));
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Vector& v = p.elementVectors[i + 1];
    const Segment& g = segments[i];
    EXPECT_EQ(v.x1, g.x1) << "vector " << i + 1;
    EXPECT_EQ(v.y1, g.y1) << "vector " << i + 1;
    EXPECT_EQ(v.x2, g.x2) << "vector " << i + 1;
    EXPECT_EQ(v.y2, g.y2) << "vector " << i + 1;
  }
}

// The work screen is back: the "Meniu" button's frame and the element window's.
void expectWorkScreen(const Program& p) {
  const Screen& s = p.sv.screen();
  EXPECT_EQ(s.at(540, 46), 11);
  EXPECT_EQ(s.at(10, 200), 15);
  EXPECT_TRUE(textShown(s, "Meniu"));
}

void expectEndedByScript(const ProgramEnd& end) {
  EXPECT_TRUE(end.scriptRanOut) << "the program ended before its script did";
  EXPECT_EQ(end.exitCode, 0);
}

}  // namespace

// Only vertical vectors: every endpoint has the same x, the element is 0 wide.
// The build must neither fail nor leave the element moved, and once a vector
// with some width joins the element, the same program builds normally.
TEST(ExtremeBuild, ElementOfWidthZeroStaysOnTheContourAndTheProgramGoesOn) {
  const std::vector<Segment> flat{{210, 110, 210, 250}, {210, 250, 210, 370}, {210, 370, 210, 150}};
  const Segment wide{250, 250, 270, 230};
  ProgramRun r(drags(flat) + "type mv\nwait 0.1\nshot flat.png\nclick 600 400\nwait 0.2\nclick 600 400\nwait 0.1\n" +
        drags({wide}) + kBuild);
  int inkedAway = -1;
  float usageAfterFlat = -1;
  r.host.onShot = [&](const std::string&) {
    // Nothing can be scaled onto the contour: at most the contour itself, the
    // diagonal from (80, 440) to (580, 50), may show.
    const Screen& s = r.sv.screen();
    inkedAway = 0;
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x) inkedAway += s.at(x, y) != 0 && (x < 80 || x > 580 || y < 50 || y > 440);
    usageAfterFlat = r.p.usageMark;
  };
  expectEndedByScript(r.run());
  EXPECT_EQ(inkedAway, 0);
  EXPECT_TRUE(usageAfterFlat == 0 || (usageAfterFlat >= 1 && usageAfterFlat <= kFractalCapacity));
  std::vector<Segment> all = flat;
  all.push_back(wide);
  expectElement(r.p, all);
  EXPECT_EQ(r.p.usageMark, 64);  // 4 vectors, 3 passes
  expectWorkScreen(r.p);
}

// Vectors far longer than the element is wide: every pass scales the copies up
// by about twenty, so within a few dozen of the 1000 passes the coordinates run
// to infinity and then NaN. The build ends, at the cap, and the program goes on.
TEST(ExtremeBuild, CopiesThatGrowWithoutBoundFor1000Passes) {
  const std::vector<Segment> runaway{{230, 450, 250, 30}, {250, 30, 230, 450}};
  ProgramRun r(drags(runaway) + newIterationCount("1000") + kBuild + "type m\nwait 0.1\ntype g\nwait 0.1\n");
  expectEndedByScript(r.run());
  EXPECT_EQ(r.p.iterationCount, 1000);
  EXPECT_EQ(r.p.usageMark, 1);
  EXPECT_EQ(r.p.fractalCount, kFractalCapacity);
  int unbounded = 0;
  for (int i = 1; i <= r.p.fractalCount; ++i) {
    const Vector& v = r.p.fractalVectors[i];
    unbounded += !std::isfinite(v.x1) || !std::isfinite(v.y2);
  }
  EXPECT_GT(unbounded, 0) << "the copies were meant to leave the range of single precision";
  // " Atgal" afterwards: the first vector stands where it was drawn.
  expectElement(r.p, {runaway[0]});
  expectWorkScreen(r.p);
}

// An iteration count of 0 or below: no pass, each contour vector drawn as it is.
TEST(ExtremeBuild, IterationCountsOfZeroAndBelowDrawTheContourUnchanged) {
  for (const char* entry : {"0", "-1", "-32768"}) {
    SCOPED_TRACE(entry);
    const std::vector<Segment> roof{{230, 250, 250, 230}, {250, 230, 270, 250}};
    ProgramRun r(drags(roof) + newIterationCount(entry) + "type mv\nwait 0.1\n");
    expectEndedByScript(r.run());
    EXPECT_EQ(r.p.iterationCount, std::stoi(entry));
    EXPECT_EQ(r.p.fractalCount, 1);
    EXPECT_EQ(r.p.usageMark, 1);
    const Vector& built = r.p.fractalVectors[1];
    EXPECT_EQ(built.x1, 80);
    EXPECT_EQ(built.y1, 440);
    EXPECT_EQ(built.x2, 580);
    EXPECT_EQ(built.y2, 50);
    // Both ends of the diagonal are drawn; the element window is gone.
    EXPECT_NE(r.sv.screen().at(80, 440), 0);
    EXPECT_NE(r.sv.screen().at(580, 50), 0);
    EXPECT_EQ(r.sv.screen().at(10, 200), 0);
    expectElement(r.p, roof);
  }
}

// 32767 passes of a four-vector element would take very long at the cap: a
// Ctrl+Break during the build ends the program at once with the break message,
// exit code 0, after a few keep-alives rather than millions.
TEST(ExtremeBuild, IterationCount32767EndsByCtrlBreakDuringTheBuild) {
  for (uint64_t breakAt : {1u, 3u, 40u}) {
    SCOPED_TRACE(breakAt);
    const std::vector<Segment> koch{{50, 250, 90, 250}, {90, 250, 110, 210}, {110, 210, 130, 250},
                                    {130, 250, 170, 250}};
    ProgramRun r(drags(koch) + newIterationCount("32767") + "type mv\nwait 0.1\ntype x\nwait 1\n");
    r.host.breakAtKeepAlive = breakAt;
    const ProgramEnd end = r.run();
    EXPECT_FALSE(end.scriptRanOut) << "the build was not stopped by the break";
    EXPECT_EQ(end.exitCode, 0);
    EXPECT_EQ(r.p.iterationCount, 32767);
    EXPECT_TRUE(textShown(r.sv.screen(), "*Break*"));
    EXPECT_TRUE(textShown(r.sv.screen(), "Hit any key to return to system"));
    EXPECT_LE(r.host.keepAlives(), breakAt + 1);
  }
}

// A break asked for before the build starts is honoured by the next service call:
// the build with 32767 passes never begins.
TEST(ExtremeBuild, CtrlBreakBeforeA32767PassBuildEndsTheProgram) {
  const std::vector<Segment> koch{{50, 250, 90, 250}, {90, 250, 110, 210}, {110, 210, 130, 250}};
  ProgramRun r(drags(koch) + newIterationCount("32767") + "type m\nkey ctrl-break\ntype v\nwait 0.1\ntype x\nwait 1\n");
  const ProgramEnd end = r.run();
  EXPECT_FALSE(end.scriptRanOut);
  EXPECT_EQ(end.exitCode, 0);
  EXPECT_EQ(r.host.keepAlives(), 0u);
  EXPECT_TRUE(textShown(r.sv.screen(), "*Break*"));
}

// Everything at its limit: 50 element vectors, a contour of 50 vectors drawn in
// the contour editor, three passes: each of the 50 builds reaches the cap of
// 14500 in its third pass. The rules screen then reports the overflow.
TEST(ExtremeBuild, FiftyVectorContourOfFiftyVectorElementsAtTheCap) {
  std::vector<Segment> element, contour;
  for (int i = 0; i < 50; ++i) {
    const int x = 30 + 20 * (i % 21);
    const int y = 210 + 40 * (i / 21);
    element.push_back({x, y, x + 20, y + ((i % 2) ? 20 : -20)});
    const int cx = 25 + 10 * (i % 30) * 2;
    const int cy = 35 + 80 * (i / 10);
    contour.push_back({cx, cy, cx + 10, cy + 40});
  }
  std::string script = drags(element);
  script += "type md\nwait 0.1\n" + drags(contour) + "click 320 240 right\nwait 0.1\n";
  script += kBuild + "type my\nwait 0.1\n";
  ProgramRun r(script);
  expectEndedByScript(r.run());
  expectElement(r.p, element);
  ASSERT_EQ(r.p.contourCount, 50);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(r.p.contourVectors[i + 1].x1, contour[i].x1);
    EXPECT_EQ(r.p.contourVectors[i + 1].y2, contour[i].y2);
  }
  EXPECT_EQ(r.p.usageMark, 1);
  EXPECT_EQ(r.p.fractalCount, kFractalCapacity);
  EXPECT_TRUE(textShown(r.sv.screen(), "   Jums deretu ji pakeisti, nes masyvo riba(14500) jau virsyta"));
}
