#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/state/vector.h"
#include "platform/services.h"

// One clickable rectangle with its 5-character command code and its hot key.
struct HotArea {
  int16_t x1 = 0;
  int16_t x2 = 0;
  int16_t y1 = 0;
  int16_t y2 = 0;
  std::array<char, 5> command{};  // filled up with blanks
  char key = 0;
  std::string commandText() const { return std::string(command.data(), command.size()); }
};

inline constexpr int kElementCapacity = 50;
inline constexpr int kContourCapacity = 50;
inline constexpr int kFractalCapacity = 14500;
// The menu button, the seven items of the pull-down and the Yes of the dialogs.
inline constexpr std::size_t kHotAreaCount = 9;

// The whole program state. Operations receive it by reference; there are no globals.
struct Program {
  explicit Program(Services& services);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Services& sv;

  // The figure. Index 0 of each array is never used.
  std::array<Vector, kElementCapacity + 1> elementVectors{};
  std::array<Vector, kContourCapacity + 1> contourVectors{};
  std::unique_ptr<std::array<Vector, kFractalCapacity + 1>> fractalStorage;
  std::array<Vector, kFractalCapacity + 1>& fractalVectors;

  int16_t elementCount = 0;
  int16_t contourCount = 0;
  int16_t iterationCount = 0;
  float gridStep = 0;
  float restartFlag = 0;
  float usageMark = 0;
  float offsetX = 0;
  float offsetY = 0;
  // Slots 1 to fractalCount of fractalVectors hold the last build (its n).
  int16_t fractalCount = 0;

  // Tables owned by other parts, created zero.
  std::array<int16_t, 49> mouseCode{};
  std::array<HotArea, kHotAreaCount> hotAreas{};
  std::array<float, 3501> savedColor{};
  std::array<int16_t, 2001> savedX{};
  std::array<int16_t, 2001> savedY{};

  // The main loop's seven variables, handed to inputVector; never reset.
  float buttons = 0;
  std::string keyText;
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;
  float status = 0;

  // True while the about box borrows savedColor as its screen buffer.
  bool aboutOpen = false;
};
