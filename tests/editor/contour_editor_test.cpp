#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>

#include "editor/contour_editor.h"
#include "platform/program_end.h"
#include "tests/editor/editor_support.h"
#include "tests/support/catch_end.h"

using namespace editor_test;

namespace {

// The field order is x1, x2, y1, y2, so this runs from (80, 440) to (580, 50).
const Vector kDiagonal{80, 580, 440, 50};

// Stands in for the roof's quit question.
int questionsAsked = 0;
void countQuestion(Program&) { ++questionsAsked; }

// A program on the work screen, with the default contour, about to open the editor.
struct EditorRun : EditorHeadless {
  explicit EditorRun(std::string_view script) : EditorHeadless(script) {
    host.setClock(12 * 3600.0 + 0.3);
    p.contourCount = 1;
    p.contourVectors[1] = kDiagonal;
    questionsAsked = 0;
  }
};

// Script lines for one drag on the fine grid.
std::string dragLines(int x1, int y1, int x2, int y2) {
  std::ostringstream s;
  s << "move " << x1 << " " << y1 << "\npress left\nmove " << x2 << " " << y2 << "\nrelease\n";
  return s.str();
}

TEST(ContourEditor, FirstVectorReplacesTheContour) {
  EditorRun h(dragLines(100, 100, 300, 100) + dragLines(300, 100, 300, 300) + "press right\nrelease\n");
  h.p.contourCount = 3;
  editContour(h.p, countQuestion);
  EXPECT_EQ(h.p.contourCount, 2);
  EXPECT_EQ(h.p.contourVectors[1], (Vector{105, 305, 105, 105}));
  EXPECT_EQ(h.p.contourVectors[2], (Vector{305, 305, 105, 305}));
  EXPECT_EQ(h.p.gridStep, 20) << "back to the work screen's grid";
}

TEST(ContourEditor, FiftyFirstVectorOverwritesTheFiftieth) {
  std::string script;
  for (int i = 1; i <= 51; ++i) script += dragLines(50 + 10 * i, 100, 50 + 10 * i, 300);
  script += "press right\nrelease\n";
  EditorRun h(script);
  editContour(h.p, countQuestion);
  EXPECT_EQ(h.p.contourCount, 50);
  EXPECT_EQ(h.p.contourVectors[1], (Vector{65, 65, 105, 305}));
  EXPECT_EQ(h.p.contourVectors[49], (Vector{545, 545, 105, 305}));
  EXPECT_EQ(h.p.contourVectors[50], (Vector{565, 565, 105, 305})) << "the 51st vector";
}

TEST(ContourEditor, VisitWithoutACompletedVectorKeepsTheContour) {
  // A click on one node, a press outside the grid and then the right button.
  EditorRun h("move 100 100\npress left\nrelease\nmove 3 100\npress left\nrelease\nmove 200 200\npress right\nrelease\n");
  editContour(h.p, countQuestion);
  EXPECT_EQ(h.p.contourCount, 1);
  EXPECT_EQ(h.p.contourVectors[1], kDiagonal);
  EXPECT_EQ(h.p.gridStep, 20);
}

TEST(ContourEditor, BothButtonsAndPressesOutsideTheGridKeepItOpen) {
  EditorRun h("move 100 100\npress both\nrelease\nmove 639 100\npress left\nrelease\n" + dragLines(100, 100, 200, 200) +
              "press right\nrelease\n");
  editContour(h.p, countQuestion);
  EXPECT_EQ(h.p.contourCount, 1);
  EXPECT_EQ(h.p.contourVectors[1], (Vector{105, 205, 105, 205})) << "drawn after the other presses";
}

TEST(ContourEditor, AnyKeyClosesIt) {
  // An ordinary key, an extended one (two characters) and Enter.
  for (const char* key : {"type x", "key up", "key enter"}) {
    SCOPED_TRACE(key);
    EditorRun h(dragLines(100, 100, 200, 100) + key + "\n" + dragLines(300, 300, 400, 400));
    editContour(h.p, countQuestion);  // returns on the key, before the second drag
    EXPECT_EQ(h.p.contourCount, 1);
    EXPECT_EQ(h.p.contourVectors[1], (Vector{105, 205, 105, 105}));
    EXPECT_FALSE(h.host.scriptDone());
    EXPECT_EQ(h.p.gridStep, 20);
  }
}

TEST(ContourEditor, DragsEndOnTheBorderNodes) {
  EditorRun h(dragLines(100, 100, 0, 0) + dragLines(100, 100, 639, 479) + "press right\nrelease\n");
  editContour(h.p, countQuestion);
  EXPECT_EQ(h.p.contourCount, 2);
  EXPECT_EQ(h.p.contourVectors[1], (Vector{105, 5, 105, 5}));
  EXPECT_EQ(h.p.contourVectors[2], (Vector{105, 635, 105, 475}));
}

TEST(ContourEditor, ScreenShowsTheFineGridCoarseLinesContourAndFrame) {
  EditorRun h("move 100 100\nwait 1.2\nshot editor.png\npress right\nrelease\n");
  Pixels shot;
  h.host.onShot = [&](const std::string&) { shot = copyScreen(h.screen()); };
  editContour(h.p, countQuestion);
  ASSERT_FALSE(shot.empty());
  auto at = [&](int x, int y) { return shot[static_cast<std::size_t>(y) * Screen::kWidth + x]; };
  EXPECT_EQ(at(102, 102), 8) << "inside a cell";
  EXPECT_EQ(at(105, 102), 7) << "fine cell border";
  EXPECT_EQ(at(95, 102), 7);
  for (int x = 35; x < 635; x += 50) EXPECT_EQ(at(x, 102), 0) << "coarse line at x " << x;
  for (int y = 35; y <= 435; y += 50) EXPECT_EQ(at(102, y), 0) << "coarse line at y " << y;
  EXPECT_EQ(at(100, 475), 8) << "frame, bottom";
  EXPECT_EQ(at(5, 200), 15) << "frame, left";
  EXPECT_EQ(at(635, 200), 8) << "frame, right";
  EXPECT_EQ(at(80, 440), 15) << "the contour's dotted shaft starts at its start";
  EXPECT_EQ(at(639, 200), 0) << "nothing beyond the frame";
  // Neither clock nor idle points: only grid colours, the contour's white dots and
  // its yellow head appear.
  int others = 0;
  for (uint8_t c : shot) others += !(c == 0 || c == 7 || c == 8 || c == 15 || c == 14);
  EXPECT_EQ(others, 0);
}

TEST(ContourEditor, EscAsksTheQuestionOnceAndLeaves) {
  EditorRun h("move 100 100\ntype \\e\n" + dragLines(300, 300, 400, 400));
  editContour(h.p, countQuestion);
  EXPECT_EQ(questionsAsked, 1);
  EXPECT_EQ(h.p.contourVectors[1], kDiagonal) << "left before the drag";
  EXPECT_FALSE(h.host.scriptDone());
  EXPECT_EQ(h.p.gridStep, 20);
}

TEST(ContourEditor, OtherWaysOutAskNothing) {
  for (const char* way : {"type x", "press right\nrelease"}) {
    SCOPED_TRACE(way);
    EditorRun h(std::string("move 100 100\n") + way + "\n");
    editContour(h.p, countQuestion);
    EXPECT_EQ(questionsAsked, 0);
  }
}

}  // namespace
