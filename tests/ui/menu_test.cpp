#include <gtest/gtest.h>

#include "core/dispatch.h"

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "tests/ui/ui_fixture.h"
#include "ui/hot_areas.h"
#include "ui/menu.h"
#include "ui/menu_items.h"

namespace {

// The main loop's use of the menu: the choice, then the command of its code.
void clickMenu(Program& p, float& buttons, std::string& keyText) {
  std::string command;
  menuClick(p, buttons, keyText, command);
  dispatchCommand(p, command);
}

// Row and columns are text cells counted from 1; x1 to y2 are the pixels of the box. hotColumn is
// the cell of the highlighted letter, counted from the left of the screen and not from the label.
struct Item {
  int row, column;
  std::string label;
  int hotColumn;
  int x1, y1, x2, y2;
};

// Written out by hand rather than taken from kMenuItems, so a wrong value there cannot agree with
// itself. " Atgal" starts with a blank in column 65, so hot column 68 is index 3, the g.
const Item kItems[] = {
    {6, 64, "Is naujo", 64, 500, 78, 580, 96},     {8, 65, "Pradzia", 68, 500, 110, 580, 128},
    {10, 65, "Vykdyk", 65, 500, 142, 580, 160},    {12, 65, " Atgal", 68, 500, 174, 580, 192},
    {14, 65, "Apie...", 65, 500, 206, 580, 224},   {16, 64, "Taisykles", 68, 500, 238, 580, 256},
    {18, 65, "Baigti", 65, 500, 270, 580, 288},
};

// Looks at the border pixels only. The corners must be given in rising order, otherwise the loops
// run zero times and check nothing.
void expectBoxOutline(const Screen& s, int x1, int y1, int x2, int y2, int color) {
  for (int x = x1; x <= x2; ++x) {
    EXPECT_EQ(s.at(x, y1), color) << x << "," << y1;
    EXPECT_EQ(s.at(x, y2), color) << x << "," << y2;
  }
  for (int y = y1; y <= y2; ++y) {
    EXPECT_EQ(s.at(x1, y), color) << x1 << "," << y;
    EXPECT_EQ(s.at(x2, y), color) << x2 << "," << y;
  }
}

// A program with two element vectors and a small build, so that every command
// leaves a trace that a test can see.
struct MenuTest : UiFixture {
  explicit MenuTest(std::string_view script = {}) : UiFixture(script) {
    // Vectors are stored from index 1. Two of them let "atgal" be seen as a drop of elementCount
    // to 1, and with two iterations "vykdk" leaves a usageMark of 4.
    h.p.elementVectors[1] = Vector{50, 90, 50, 50};
    h.p.elementVectors[2] = Vector{90, 130, 50, 50};
    h.p.elementCount = 2;
    h.p.iterationCount = 2;
    h.p.contourCount = 1;
    h.p.contourVectors[1] = Vector{80, 580, 440, 50};
    // 20 differs from the 10 that the "defai" screen works with, so both the change and the return
    // to the old value can be seen.
    h.p.gridStep = 20;
  }
  // The first item's label serves as the sign that the pull-down is open.
  bool pullDownShown(const Screen& s) const { return text.cells(s, 6, 64, 8) == "Is naujo"; }
};

TEST(MenuBar, DrawsTheButtonWithItsRedInitial) {
  UiFixture f;
  // The button is on the screen without a drawing call in this test, because the fixture has
  // already prepared the menu bar.
  const Screen& s = f.h.sv.screen();
  EXPECT_EQ(f.text.cells(s, 4, 65, 5), "Meniu");
  int ink = -1;
  f.text.charAt(s, 4, 65, -1, &ink);
  EXPECT_EQ(ink, 12);
  for (int c = 66; c <= 69; ++c) {
    ink = -1;
    f.text.charAt(s, 4, c, -1, &ink);
    EXPECT_EQ(ink, 15) << c;
  }
  expectBoxOutline(s, 500, 46, 580, 64, 11);
  // The red of the initial also remains the current text colour afterwards.
  EXPECT_EQ(s.textColor(), 12);
}

TEST(PullDown, LabelsBoxesAndLightBlueHotLetters) {
  UiFixture f;
  drawPullDown(f.h.p);
  const Screen& s = f.h.sv.screen();
  // The pull-down leaves the button's outline standing above the items.
  expectBoxOutline(s, 500, 46, 580, 64, 11);
  for (const Item& item : kItems) {
    SCOPED_TRACE(item.label);
    EXPECT_EQ(f.text.cells(s, item.row, item.column, static_cast<int>(item.label.size())), item.label);
    for (int i = 0; i < static_cast<int>(item.label.size()); ++i) {
      int ink = -1;
      f.text.charAt(s, item.row, item.column + i, -1, &ink);
      if (item.label[static_cast<std::size_t>(i)] == ' ') continue;
      // The hot letter is light blue, the rest of the label light grey.
      EXPECT_EQ(ink, item.column + i == item.hotColumn ? 9 : 7) << "column " << item.column + i;
    }
    expectBoxOutline(s, item.x1, item.y1, item.x2, item.y2, 11);
  }
  // Each hot letter is its item's key in the table.
  for (const Item& item : kItems) {
    // Turns the screen column into an index: for "Taisykles", 68 - 64 = 4 gives the y.
    char hot = item.label[static_cast<std::size_t>(item.hotColumn - item.column)];
    std::string command;
    // Position 0, 0 lies in no box, so this result comes from the key. The second lookup has no
    // key and uses the middle of the 80 by 18 box; both must name the same command.
    hitTest(f.h.p, 0, 0, std::string(1, hot), command);
    std::string viaMouse;
    hitTest(f.h.p, static_cast<float>(item.x1 + 40), static_cast<float>(item.y1 + 9), {}, viaMouse);
    EXPECT_EQ(command, viaMouse) << item.label;
  }
}

TEST(MenuClick, NothingPressedReturnsWithoutReadingAnything) {
  MenuTest f("type g");
  float buttons = 0;
  std::string key;
  f.run([&] { clickMenu(f.h.p, buttons, key); });
  EXPECT_EQ(f.h.host.pollPasses(), 0u);
  EXPECT_EQ(f.h.p.elementCount, 2);
}

TEST(MenuClick, OpensOnlyWhenTheReleaseIsOverMeniu) {
  struct Case {
    int buttons, pressX, pressY, releaseX, releaseY;
    bool opens;
    int viaX = -1, viaY = -1;  // a point passed over while the button is held
  };
  const Case cases[] = {
      {1, 540, 55, 541, 56, true},   {1, 540, 55, 300, 300, false}, {1, 300, 300, 540, 55, true},
      {1, 540, 55, 500, 55, false},  {1, 540, 55, 540, 64, false},  {2, 540, 55, 540, 55, true},
      {3, 540, 55, 560, 60, true},   {2, 540, 55, 540, 183, false},
      {1, 540, 55, 300, 300, false, 545, 58}, {1, 300, 300, 540, 55, true, 400, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.buttons) + " at " + std::to_string(c.pressX) + "," + std::to_string(c.pressY) +
                 " released at " + std::to_string(c.releaseX) + "," + std::to_string(c.releaseY));
    std::string via = c.viaX < 0 ? "" : "move " + std::to_string(c.viaX) + " " + std::to_string(c.viaY) + "\n";
    MenuTest f(via + "move " + std::to_string(c.releaseX) + " " + std::to_string(c.releaseY) +
               "\nrelease\nwait 0.05\nshot open.png\ntype \\e");
    Screen before = f.h.sv.screen();
    f.h.host.setMouse(c.buttons, c.pressX, c.pressY);
    float buttons = static_cast<float>(c.buttons);
    std::string key;
    auto end = f.run([&] { clickMenu(f.h.p, buttons, key); });
    EXPECT_FALSE(end.has_value());
    EXPECT_EQ(f.shot("open"), c.opens);
    if (c.opens) {
      EXPECT_TRUE(f.pullDownShown(f.seen("open").screen));
    }
    // Either way the screen ends as it began: the pull-down area was black.
    EXPECT_TRUE(sameRect(f.h.sv.screen(), before, 0, 0, 639, 479));
    EXPECT_EQ(f.h.p.elementCount, 2);
  }
}

TEST(MenuClick, TheKeyMInEitherCaseOpens) {
  for (const char* key : {"m", "M"}) {
    SCOPED_TRACE(key);
    MenuTest f("wait 0.05\nshot open.png\ntype \\e");
    float buttons = 0;
    std::string k = key;
    f.run([&] { clickMenu(f.h.p, buttons, k); });
    ASSERT_TRUE(f.shot("open"));
    EXPECT_TRUE(f.pullDownShown(f.seen("open").screen));
  }
}

// What each command leaves behind, with the input its own screen needs.
struct CommandCase {
  const char* code;
  char key;
  // Script lines that leave the command's own screen; empty for "atgal", which opens none.
  const char* closing;
  std::function<void(MenuTest&)> check;
};

const std::vector<CommandCase>& commandCases() {
  // Built once and kept for the whole run, so references and pointers to its elements stay valid
  // after the function returns.
  static const std::vector<CommandCase> cases = {
      {"atgal", 'g', "", [](MenuTest& f) { EXPECT_EQ(f.h.p.elementCount, 1); }},
      {"isnau", 'i', "type n",
       [](MenuTest& f) {
         // A failing ASSERT leaves only this lambda, not the test; it works here because the
         // lambda returns nothing.
         ASSERT_TRUE(f.shot("in"));
         EXPECT_EQ(f.text.cells(f.seen("in").screen, 13, 22, 26), "Ar tikrai norite is naujo?");
         // The question was answered with "n", so the flag must stay 0.
         EXPECT_EQ(f.h.p.restartFlag, 0);
       }},
      {"defai", 'd', "type x",
       [](MenuTest& f) {
         ASSERT_TRUE(f.shot("in"));
         EXPECT_EQ(f.seen("in").gridStep, 10);
         EXPECT_EQ(f.h.p.gridStep, 20);
       }},
      {"vykdk", 'v', "type x\ntype x",
       [](MenuTest& f) {
         ASSERT_TRUE(f.shot("in"));
         // The drawing takes over the screen, so the button's text is gone while it is shown.
         EXPECT_NE(f.text.cells(f.seen("in").screen, 4, 65, 5), "Meniu");
         EXPECT_EQ(f.h.p.usageMark, 4);  // two vectors, two passes
         // The colours must be back to the default palette once the command has returned.
         EXPECT_EQ(f.h.sv.screen().palette(), Screen::defaultPalette());
       }},
      {"apiep", 'a', "type x",
       [](MenuTest& f) {
         ASSERT_TRUE(f.shot("in"));
         EXPECT_TRUE(f.seen("in").aboutOpen);
         EXPECT_FALSE(f.h.p.aboutOpen);
       }},
      {"taisy", 'y', "type n",
       [](MenuTest& f) {
         ASSERT_TRUE(f.shot("in"));
         EXPECT_EQ(f.text.row(f.seen("in").screen, 2),
                   "      Lange su laukeliu [Meniu] nusipieskite fraktalo elementa.");
       }},
      {"baigt", 'b', "type n",
       [](MenuTest& f) {
         ASSERT_TRUE(f.shot("in"));
         EXPECT_EQ(f.text.cells(f.seen("in").screen, 13, 23, 24), "Ar tikrai norite baigti?");
       }},
  };
  return cases;
}

// Opens the pull-down with "m", then gives it `choice`.
void chooseInMenu(const CommandCase& c, const std::string& choice) {
  MenuTest f(choice + "\nwait 0.1\nshot in.png\n" + c.closing);
  float buttons = 0;
  std::string k = "m";
  auto end = f.run([&] { clickMenu(f.h.p, buttons, k); });
  EXPECT_FALSE(end.has_value()) << "the command waited for more input";
  c.check(f);
}

// Every hot key, in both cases, while the pull-down is open runs its command.
TEST(MenuClick, EveryHotKeyWhileOpenRunsItsCommand) {
  for (const CommandCase& c : commandCases()) {
    // Adds the capital by shifting within ASCII: 'g' - 'a' + 'A' is 'G'.
    for (char key : {c.key, static_cast<char>(c.key - 'a' + 'A')}) {
      SCOPED_TRACE(std::string(1, key));
      chooseInMenu(c, std::string("type ") + key);
    }
  }
}

TEST(MenuClick, AnyButtonChoosesAnItem) {
  for (const char* button : {"left", "right", "both"}) {
    SCOPED_TRACE(button);
    MenuTest f(std::string("click 540 183 ") + button);
    float buttons = 0;
    std::string k = "m";
    f.run([&] { clickMenu(f.h.p, buttons, k); });
    EXPECT_EQ(f.h.p.elementCount, 1);
  }
}

// Clicks and keys that hit no item close the pull-down and run nothing.
TEST(MenuClick, AChoiceOfNothingClosesThePullDown) {
  const char* choices[] = {"click 300 300", "click 540 55",  "click 250 229", "click 540 70",
                           "click 500 183", "click 580 183", "type \\e",      "type n",
                           "type m",        "type t",        "key up",        "type \\r"};
  for (const char* choice : choices) {
    SCOPED_TRACE(choice);
    MenuTest f(std::string(choice) + "\nwait 0.05\nshot after.png");
    // Something under the pull-down: it is not put back but blacked out.
    f.h.sv.filledBox(490, 70, 590, 300, 5);
    f.h.sv.box(500, 46, 580, 64, 11);
    Screen before = f.h.sv.screen();
    float buttons = 0;
    std::string k = "m";
    auto end = f.run([&] { clickMenu(f.h.p, buttons, k); });
    EXPECT_FALSE(end.has_value());
    EXPECT_FALSE(f.shot("after")) << "a command was run";
    EXPECT_EQ(f.h.p.elementCount, 2);
    EXPECT_EQ(f.h.p.restartFlag, 0);
    EXPECT_TRUE(allColor(f.h.sv.screen(), 500, 78, 580, 288, 0));
    EXPECT_EQ(differencesOutside(f.h.sv.screen(), before, 500, 78, 580, 288), 0);
    EXPECT_FALSE(f.h.sv.mouseDriver().cursorVisible());
  }
}

// Without the pull-down, item keys and item positions do nothing.
TEST(MenuClick, ItemsActOnlyWhileThePullDownIsOpen) {
  for (const char* key : {"g", "G", "i", "d", "v", "V", "a", "y", "b", "B", "t"}) {
    SCOPED_TRACE(key);
    MenuTest f("wait 0.05\nshot after.png");
    Screen before = f.h.sv.screen();
    float buttons = 0;
    std::string k = key;
    auto end = f.run([&] { clickMenu(f.h.p, buttons, k); });
    EXPECT_FALSE(end.has_value());
    EXPECT_FALSE(f.shot("after"));
    EXPECT_EQ(f.h.p.elementCount, 2);
    EXPECT_EQ(f.h.p.usageMark, 0);
    EXPECT_TRUE(sameRect(f.h.sv.screen(), before, 0, 0, 639, 479));
  }
  for (int y : {87, 119, 151, 183, 215, 247, 279}) {
    SCOPED_TRACE(y);
    MenuTest f("release\nwait 0.05\nshot after.png");
    f.h.host.setMouse(1, 540, y);
    float buttons = 1;
    std::string k;
    f.run([&] { clickMenu(f.h.p, buttons, k); });
    EXPECT_FALSE(f.shot("after"));
    EXPECT_EQ(f.h.p.elementCount, 2);
  }
}

// The menu's table against what the program made of it: the hot areas, the
// letters on the screen and the commands that run.
TEST(MenuTable, EachItemIsTheHotAreaOfItsSlotWithItsLetter) {
  UiFixture f;
  drawPullDown(f.h.p);
  const Screen& s = f.h.sv.screen();
  const ScreenBox cleared = pullDownArea();
  std::vector<MenuItem> items(kMenuItems.begin(), kMenuItems.end());
  items.push_back(kMenuButton);
  std::vector<bool> claimed(f.h.p.hotAreas.size());
  for (const MenuItem& item : items) {
    SCOPED_TRACE(std::string(item.label));
    ASSERT_LT(static_cast<std::size_t>(item.slot), f.h.p.hotAreas.size());
    claimed[static_cast<std::size_t>(item.slot)] = true;
    const HotArea& area = f.h.p.hotAreas[static_cast<std::size_t>(item.slot)];
    EXPECT_EQ(area.x1, item.box.x1);
    EXPECT_EQ(area.y1, item.box.y1);
    EXPECT_EQ(area.x2, item.box.x2);
    EXPECT_EQ(area.y2, item.box.y2);
    EXPECT_EQ(area.commandText(), item.code);
    EXPECT_EQ(area.key, std::tolower(static_cast<unsigned char>(item.letter())));
    expectBoxOutline(s, item.box.x1, item.box.y1, item.box.x2, item.box.y2, 11);

    // The letter on the screen, either case, and the inside of the box give the code.
    const std::string code(item.code);
    const char letter = item.letter();
    for (char key : {letter, static_cast<char>(std::toupper(static_cast<unsigned char>(letter))),
                     static_cast<char>(std::tolower(static_cast<unsigned char>(letter)))}) {
      std::string command;
      hitTest(f.h.p, 0, 0, std::string(1, key), command);
      EXPECT_EQ(command, code) << "key " << key;
    }
    const int cx = (item.box.x1 + item.box.x2) / 2, cy = (item.box.y1 + item.box.y2) / 2;
    for (auto [x, y] : {std::pair{cx, cy}, {item.box.x1 + 1, item.box.y1 + 1}, {item.box.x2 - 1, item.box.y2 - 1}}) {
      std::string command;
      hitTest(f.h.p, static_cast<float>(x), static_cast<float>(y), {}, command);
      EXPECT_EQ(command, code) << x << "," << y;
    }
    if (item.code == kMenuButton.code) continue;  // the button is outside the pull-down
    int ink = -1;
    EXPECT_EQ(f.text.charAt(s, item.row, item.hotColumn, -1, &ink), letter);
    EXPECT_EQ(ink, 9);
    EXPECT_EQ(f.text.cells(s, item.row, item.column, static_cast<int>(item.label.size())), item.label);
    EXPECT_TRUE(cleared.x1 <= item.box.x1 && item.box.x2 <= cleared.x2 && cleared.y1 <= item.box.y1 &&
                item.box.y2 <= cleared.y2);
  }
  // The Yes area takes the one entry left.
  ASSERT_LT(static_cast<std::size_t>(kYesArea.slot), claimed.size());
  EXPECT_FALSE(claimed[static_cast<std::size_t>(kYesArea.slot)]);
  claimed[static_cast<std::size_t>(kYesArea.slot)] = true;
  EXPECT_EQ(f.h.p.hotAreas[static_cast<std::size_t>(kYesArea.slot)].commandText(), "t    ");
  for (std::size_t i = 0; i < claimed.size(); ++i) EXPECT_TRUE(claimed[i]) << "entry " << i;
}

TEST(MenuTable, AClickInEachItemsBoxRunsThatItem) {
  for (const MenuItem& item : kMenuItems) {
    SCOPED_TRACE(std::string(item.label));
    const CommandCase* c = nullptr;
    // Pairs the item with its expectations by code. An item added to the menu without a matching
    // case stops the test at the ASSERT below.
    for (const CommandCase& candidate : commandCases())
      if (item.code == candidate.code) c = &candidate;
    ASSERT_NE(c, nullptr) << "no test case for the code " << item.code;
    const int cx = (item.box.x1 + item.box.x2) / 2, cy = (item.box.y1 + item.box.y2) / 2;
    // Uses the middle of the box from the menu's own table, so position, code and command are
    // tested together.
    chooseInMenu(*c, "click " + std::to_string(cx) + " " + std::to_string(cy));
  }
}

}  // namespace
