#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "core/main_loop.h"
#include "core/state/program.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "tests/support/headless.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_text.h"

// The program state at a "shot NAME.png" line of a whole-program script.
struct Snapshot {
  Screen screen;
  std::array<Vector, kElementCapacity + 1> elementVectors{};
  std::array<Vector, kContourCapacity + 1> contourVectors{};
  std::array<Vector, 65> fractalVectors{};
  int16_t elementCount = 0, contourCount = 0, iterationCount = 0;
  float gridStep = 0, restartFlag = 0, usageMark = 0;
  bool aboutOpen = false;
};

// The whole program, start-up included, on the scripted host.
struct Scenario {
  // The script gets a short wait at its end, so that the last key is followed by
  // the pass that every wait for a click makes after it.
  explicit Scenario(std::string_view script, uint64_t seed = 1) : h(std::string(script) + "\nwait 1\n", seed) {
    h.host.onShot = [this](const std::string& file) {
      Snapshot s{h.sv.screen()};
      s.elementVectors = h.p.elementVectors;
      s.contourVectors = h.p.contourVectors;
      for (std::size_t i = 0; i < s.fractalVectors.size(); ++i) s.fractalVectors[i] = h.p.fractalVectors[i];
      s.elementCount = h.p.elementCount;
      s.contourCount = h.p.contourCount;
      s.iterationCount = h.p.iterationCount;
      s.gridStep = h.p.gridStep;
      s.restartFlag = h.p.restartFlag;
      s.usageMark = h.p.usageMark;
      s.aboutOpen = h.p.aboutOpen;
      shots.emplace(file.substr(0, file.size() - 4), std::move(s));
    };
  }

  ProgramEnd run() { return runProgramToEnd(h.p); }

  const Snapshot& at(const std::string& name) const { return shots.at(name); }
  bool has(const std::string& name) const { return shots.count(name) != 0; }
  // The work screen is up: the "Meniu" button with its red initial.
  bool workScreen(const Screen& s) const { return text.cells(s, 4, 65, 5) == "Meniu"; }
  // A dialog's words, ORed in light cyan onto the tinted picture.
  std::string dialogText(const Screen& s, int row, int column, int length) const {
    return text.nearestCells(s, row, column, length, 11, 0, true);
  }

  Headless h;
  std::map<std::string, Snapshot> shots;
  ScreenText text;
};

// A drag on the element window between two of its nodes.
inline std::string drag(int x1, int y1, int x2, int y2) {
  return "drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
         std::to_string(y2) + "\n";
}

// True when the thick blue shaft of a stored horizontal arrow runs along row y
// from x1 to x2 (its middle part: the head and the end rings are other colours).
inline bool blueShaft(const Screen& s, int x1, int x2, int y) {
  int from = x1 + (x2 - x1) / 5, to = x1 + (x2 - x1) * 4 / 5;
  for (int x = from; x <= to; ++x)
    for (int dy = -1; dy <= 1; ++dy)
      if (s.at(x, y + dy) != 1) return false;
  return true;
}
