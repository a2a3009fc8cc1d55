#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "core/state/mouse.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "tests/support/catch_end.h"
#include "tests/support/headless.h"
#include "tests/support/screen_checks.h"
#include "tests/support/screen_text.h"
#include "ui/menu.h"

// What a "shot NAME.png" line of the script saw: the screen and a few state values.
struct Seen {
  Screen screen;
  float gridStep = 0;
  bool aboutOpen = false;
  bool cursorVisible = false;
  int16_t elementCount = 0;
};

// A headless program with its mouse routine loaded and the work screen's menu bar drawn, so that the hot-area
// table is filled. The script gets a long wait at its end: an operation that stops
// at the right moment never runs the script out, one that keeps waiting does.
struct UiFixture {
  explicit UiFixture(std::string_view script = {}, uint64_t seed = 1)
      : h(std::string(script) + "\nwait 30\n", seed) {
    initMouse(h.p);
    h.sv.clearScreen();
    drawMenuBar(h.p);
    h.host.onShot = [this](const std::string& name) {
      shots.emplace(name.substr(0, name.size() - 4),
                    Seen{h.sv.screen(), h.p.gridStep, h.p.aboutOpen, h.sv.mouseDriver().cursorVisible(),
                         h.p.elementCount});
    };
  }

  std::optional<ProgramEnd> run(const std::function<void()>& operation) { return catchEnd(operation); }

  bool shot(const std::string& name) const { return shots.count(name) != 0; }
  const Seen& seen(const std::string& name) const { return shots.at(name); }

  Headless h;
  std::map<std::string, Seen> shots;
  ScreenText text;
};

// Fills the screen with a busy picture of every colour, so that any pixel put back
// wrongly shows.
inline void paintBusyPicture(Screen& s) {
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x)
      s.setPixel(static_cast<float>(x), static_cast<float>(y), static_cast<float>((x * 7 + y * 3 + (x ^ y)) % 16));
}

// Counts pixels that differ outside the rectangle (corners inclusive).
inline int differencesOutside(const Screen& a, const Screen& b, int x1, int y1, int x2, int y2) {
  int n = 0;
  for (int y = 0; y < Screen::kHeight; ++y)
    for (int x = 0; x < Screen::kWidth; ++x)
      if ((x < x1 || x > x2 || y < y1 || y > y2) && a.at(x, y) != b.at(x, y)) ++n;
  return n;
}

inline bool allColor(const Screen& s, int x1, int y1, int x2, int y2, int color) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      if (s.at(x, y) != color) return false;
  return true;
}
