#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "core/commands.h"
#include "core/dispatch.h"
#include "platform/program_end.h"
#include "tests/editor/editor_support.h"
#include "tests/support/catch_end.h"

using namespace editor_test;

namespace {

const Vector kDiagonal{80, 580, 440, 50};

// The work screen with the default contour, about to open the contour editor.
struct EditorRun : EditorHeadless {
  explicit EditorRun(std::string_view script) : EditorHeadless(script) {
    host.setClock(12 * 3600.0 + 0.3);
    p.contourCount = 1;
    p.contourVectors[1] = kDiagonal;
    redrawWorkScreen(p);  // also fills the hot areas the dialogs answer through
  }
};

TEST(ContourCommand, ClosingRedrawsTheWorkScreen) {
  EditorRun h("move 100 100\npress right\nrelease\n");
  editContourThenRedraw(h.p);
  EXPECT_EQ(h.pixel(10, 200), 15) << "the element window's frame";
  EXPECT_EQ(h.pixel(500, 400), 0) << "the fine grid is gone";
}

// A pixel of the dialog's question shows its text colour's bits; the rest carries
// only the red tint.
bool showsQuestion(const Screen& s, int row, int column, std::string_view text) {
  Screen reference;
  reference.locate(row, column);
  reference.setTextColor(11);
  reference.print(text);
  int glyph = 0;
  for (int y = (row - 1) * 16; y < row * 16; ++y) {
    for (int x = (column - 1) * 8; x < (column - 1 + static_cast<int>(text.size())) * 8; ++x) {
      const bool ink = reference.at(x, y) == 11;
      glyph += ink;
      if (ink != ((s.at(x, y) & 11) == 11)) return false;
    }
  }
  return glyph > 0;
}

TEST(ContourCommand, EscAsksWhetherToQuitAndNoClosesTheEditor) {
  // The dialog makes one more poll pass after the answer key.
  EditorRun h("move 100 100\ntype \\e\nwait 0.05\nshot question.png\ntype n\nwait 0.05\n");
  bool asked = false;
  h.host.onShot = [&](const std::string&) { asked = showsQuestion(h.screen(), 13, 23, "Ar tikrai norite baigti?"); };
  editContourThenRedraw(h.p);
  EXPECT_TRUE(asked);
  EXPECT_EQ(h.p.contourCount, 1);
  EXPECT_EQ(h.p.contourVectors[1], kDiagonal);
  EXPECT_EQ(h.p.gridStep, 20);
  EXPECT_EQ(h.pixel(10, 200), 15) << "back on the work screen";
}

TEST(ContourCommand, EscAnsweredYesEndsTheProgram) {
  EditorRun h("move 100 100\ntype \\e\nwait 0.05\ntype t\nwait 0.05\n");
  const auto end = catchEnd([&] { editContourThenRedraw(h.p); });
  ASSERT_TRUE(end) << "the editor returned after a Yes";
  EXPECT_FALSE(end->scriptRanOut) << "the exit sequence ends the program";
  EXPECT_EQ(end->exitCode, 0);
}

}  // namespace
