#include "tests/soak/program_checks.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/state/program.h"
#include "tests/soak/screen_reading.h"

namespace {

// The hot-area table once the menu bar has filled it.
struct Hot {
  int16_t x1, x2, y1, y2;
  const char* command;
  char key;
};
constexpr std::array<Hot, 9> kHotAreas{{{500, 580, 174, 192, "atgal", 'g'},
                                        {500, 580, 46, 64, "meniu", 'm'},
                                        {500, 580, 78, 96, "isnau", 'i'},
                                        {500, 580, 110, 128, "defai", 'd'},
                                        {500, 580, 142, 160, "vykdk", 'v'},
                                        {500, 580, 270, 288, "baigt", 'b'},
                                        {230, 270, 220, 238, "t    ", 't'},
                                        {500, 580, 206, 224, "apiep", 'a'},
                                        {500, 580, 238, 256, "taisy", 'y'}}};

bool whole(float v) { return std::isfinite(v) && v == std::nearbyint(v); }

// v among first, first + step, ..., last.
bool onNodes(float v, int first, int last, int step) {
  if (!whole(v) || v < first || v > last) return false;
  return (static_cast<int>(v) - first) % step == 0;
}

std::string describe(const Vector& v) {
  char text[160];
  std::snprintf(text, sizeof text, "(%g, %g)-(%g, %g)", v.x1, v.y1, v.x2, v.y2);
  return text;
}

}  // namespace

// The work screen is up: the element window's white frame corner, the "Meniu"
// button's frame.
bool workScreenShown(const Screen& s) {
  return s.at(10, 10) == 15 && s.at(10, 200) == 15 && s.at(540, 46) == 11 && s.at(540, 64) == 11;
}

// The pull-down menu is open: the frames of its items.
bool pullDownShown(const Screen& s) {
  return s.at(540, 142) == 11 && s.at(540, 160) == 11 && s.at(540, 270) == 11 && s.at(540, 288) == 11 &&
         s.at(500, 150) == 11 && s.at(580, 280) == 11;
}

// The quit question's frame at (160, 180)-(380, 250), and its first word one cell
// further right than the restart question's: column 22 of row 13 carries no ink.
bool quitDialogShown(const Screen& s) {
  const std::array<std::array<int, 3>, 11> frame{{{160, 180, 15},
                                                   {270, 180, 15},
                                                   {380, 180, 15},
                                                   {160, 215, 15},
                                                   {160, 249, 15},
                                                   {161, 181, 7},
                                                   {270, 181, 7},
                                                   {379, 181, 7},
                                                   {161, 215, 7},
                                                   {383, 220, 0},
                                                   {300, 253, 0}}};
  for (const auto& f : frame)
    if (s.at(f[0], f[1]) != f[2]) return false;
  bool inkAt22 = false, inkAt23 = false;
  for (int y = 192; y < 208; ++y) {
    for (int x = 168; x < 176; ++x) inkAt22 = inkAt22 || s.at(x, y) == 11 || s.at(x, y) == 15;
    for (int x = 176; x < 184; ++x) inkAt23 = inkAt23 || s.at(x, y) == 11 || s.at(x, y) == 15;
  }
  return !inkAt22 && inkAt23;
}

// The iteration prompt on the text row where the entry is being typed.
bool numberPromptShown(const Screen& s) {
  static const std::string_view prompt = "   Iveskite nauja iteraciju skaiciu:";
  static const Screen reference = [] {
    Screen r;
    r.clear();
    r.print(prompt);
    return r;
  }();
  const int row = s.textRow();
  return row >= 1 && row <= Screen::kRows && textShownAt(s, reference, static_cast<int>(prompt.size()), row, 1);
}

// Invariants of the data model, checked on every polling pass (and the counts
// on every keep-alive of a long build, while the element is shifted).
std::string brokenInvariant(const Program& p, bool duringBuild, bool scanPixels) {
  std::string broken;
  auto fail = [&](const std::string& what) {
    if (broken.empty()) broken = what;
  };

  if (p.elementCount < 0 || p.elementCount > kElementCapacity)
    fail("elementCount out of 0..50: " + std::to_string(p.elementCount));
  if (p.contourCount < 1 || p.contourCount > kContourCapacity)
    fail("contourCount out of 1..50: " + std::to_string(p.contourCount));
  if (p.fractalCount < 0 || p.fractalCount > kFractalCapacity)
    fail("fractalCount out of 0..14500: " + std::to_string(p.fractalCount));
  if (duringBuild) return broken;

  for (int i = 1; i <= p.elementCount; ++i) {
    const Vector& v = p.elementVectors[i];
    if (v.x1 == v.x2 && v.y1 == v.y2) fail("element vector " + std::to_string(i) + " of length 0: " + describe(v));
    if (!onNodes(v.x1, 30, 450, 20) || !onNodes(v.y1, 30, 450, 20) || !onNodes(v.x2, 10, 450, 20) ||
        !onNodes(v.y2, 10, 450, 20))
      fail("element vector " + std::to_string(i) + " off the element grid: " + describe(v));
  }
  for (int i = 1; i <= p.contourCount; ++i) {
    const Vector& v = p.contourVectors[i];
    const bool isDefault = p.contourCount == 1 && v.x1 == 80 && v.x2 == 580 && v.y1 == 440 && v.y2 == 50;
    if (isDefault) continue;
    if (v.x1 == v.x2 && v.y1 == v.y2) fail("contour vector " + std::to_string(i) + " of length 0: " + describe(v));
    if (!onNodes(v.x1, 15, 635, 10) || !onNodes(v.y1, 15, 475, 10) || !onNodes(v.x2, 5, 635, 10) ||
        !onNodes(v.y2, 5, 475, 10))
      fail("contour vector " + std::to_string(i) + " off the fine grid: " + describe(v));
  }

  if (p.gridStep != 20 && p.gridStep != 10) fail("gridStep neither 20 nor 10: " + std::to_string(p.gridStep));
  if (p.gridStep == 10) {
    // Only the contour editor runs with the fine grid: its frame's white top and
    // left edges must still be there, apart from what arrows ending on them cover.
    const Screen& s = p.sv.screen();
    int white = 0, points = 0;
    for (int v = 5; v <= 475; v += 5, points += 2) white += (s.at(5, v) == 15) + (s.at(v, 5) == 15);
    if (white * 10 < points * 3) fail("gridStep 10 outside the contour editor");
  }
  if (p.restartFlag != 0 && p.restartFlag != 1) fail("restartFlag neither 0 nor 1");
  if (p.hotAreas[1].key != 0) {
    for (std::size_t i = 0; i < kHotAreas.size(); ++i) {
      const HotArea& a = p.hotAreas[i];
      const Hot& h = kHotAreas[i];
      if (a.x1 != h.x1 || a.x2 != h.x2 || a.y1 != h.y1 || a.y2 != h.y2 || a.commandText() != h.command ||
          a.key != h.key)
        fail("hot area " + std::to_string(i) + " changed");
    }
  }
  // Only the colour cycling after a build changes the palette, and it puts the
  // standard one back before the work screen returns.
  if (p.gridStep == 20 && workScreenShown(p.sv.screen()) && p.sv.screen().palette() != Screen::defaultPalette())
    fail("the work screen shows with a changed palette");
  if (!(p.usageMark == 0 || (whole(p.usageMark) && p.usageMark >= 1 && p.usageMark <= kFractalCapacity)))
    fail("usageMark not 0 or a count 1..14500: " + std::to_string(p.usageMark));

  if (!p.aboutOpen) {
    // Outside the about box only the rubber band writes here: pixel colours (-1 off
    // the screen) in entries 1 to 2000. The contour's dotted shafts leave theirs
    // behind on purpose, so the entries need not be clear.
    for (std::size_t i = 0; i < p.savedColor.size(); ++i) {
      const float c = p.savedColor[i];
      if (c == 0) continue;
      if (i == 0 || i > 2000 || !whole(c) || c < -1 || c > 15)
        fail("savedColor[" + std::to_string(i) + "] = " + std::to_string(c) + " with no about box open");
    }
  }
  if (scanPixels) {
    const Screen& s = p.sv.screen();
    for (int y = 0; y < Screen::kHeight; ++y)
      for (int x = 0; x < Screen::kWidth; ++x)
        if (s.at(x, y) > 15) fail("pixel colour above 15");
  }
  return broken;
}
