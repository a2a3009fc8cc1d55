#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/state/program.h"

// A rectangle of the screen by its corners (x1, y1)-(x2, y2).
struct ScreenBox {
  int16_t x1, y1, x2, y2;
};

// What one entry of hotAreas holds, and which entry it is.
struct HotSpot {
  ScreenBox box;
  std::string_view code;
  char key;
  int16_t slot;
};

// A labelled button: the pull-down's items and the work screen's "Meniu".
struct MenuItem {
  std::string_view label;
  int row, column;  // text cell where the label starts
  int hotColumn;    // the light-blue letter, one of the label's own cells
  ScreenBox box;
  std::string_view code;
  int16_t slot;      // its entry in hotAreas
  int letterTurn;    // the hot letters go over the labels in this order
  std::string_view help;  // what it does, for the line beside the screen

  constexpr char letter() const { return label[static_cast<std::size_t>(hotColumn - column)]; }
  constexpr char key() const {
    const char c = letter();
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  constexpr HotSpot hotSpot() const { return {box, code, key(), slot}; }
};

// The pull-down, one row an item: label, row, column, hot column, box, code,
// slot, letter turn, and what it does in a few English words (the help line).
// A new item is a new row here and a command of that code in the roof. On the
// screen the rows' own text rows place the items.
// clang-format off
inline constexpr auto kMenuItems = std::to_array<MenuItem>({
    {" Atgal",    12, 65, 68, {500, 174, 580, 192}, "atgal", 0, 6, "takes back the last vector"},
    {"Baigti",    18, 65, 65, {500, 270, 580, 288}, "baigt", 5, 0, "quits"},
    {"Is naujo",   6, 64, 64, {500,  78, 580,  96}, "isnau", 2, 2, "starts a new element"},
    {"Taisykles", 16, 64, 68, {500, 238, 580, 256}, "taisy", 8, 5, "shows the rules and sets the passes"},
    {"Apie...",   14, 65, 65, {500, 206, 580, 224}, "apiep", 7, 1, "tells about Zorvatika"},
    {"Pradzia",    8, 65, 68, {500, 110, 580, 128}, "defai", 3, 4, "draws the initial contour"},
    {"Vykdyk",    10, 65, 65, {500, 142, 580, 160}, "vykdk", 4, 3, "builds the fractal"},
});
// clang-format on

// Opens the pull-down; menuClick acts on its code itself, no command runs it.
inline constexpr MenuItem kMenuButton = {"Meniu", 4, 65, 65, {500, 46, 580, 64}, "meniu", 1, 0, "opens the menu"};

// The word "Taip" of the Yes/No dialogs, hot also while no dialog is open.
inline constexpr HotSpot kYesArea = {{230, 220, 270, 238}, "t", 't', 6};

static_assert(kMenuItems.size() + 2 == kHotAreaCount, "hotAreas holds the items, the menu button and the Yes");

// Every hot area in the order of hotAreas.
constexpr std::array<HotSpot, kHotAreaCount> hotSpots() {
  std::array<HotSpot, kHotAreaCount> spots{};
  auto place = [&](const HotSpot& s) { spots[static_cast<std::size_t>(s.slot)] = s; };
  for (const MenuItem& item : kMenuItems) place(item.hotSpot());
  place(kMenuButton.hotSpot());
  place(kYesArea);
  return spots;
}

// The pull-down's items, in the order their hot letters are printed.
constexpr std::array<const MenuItem*, kMenuItems.size()> itemsByLetterTurn() {
  std::array<const MenuItem*, kMenuItems.size()> items{};
  for (const MenuItem& item : kMenuItems) items[static_cast<std::size_t>(item.letterTurn)] = &item;
  return items;
}

// The rectangle that holds every item's box: blacked out when the pull-down closes.
constexpr ScreenBox pullDownArea() {
  ScreenBox area = kMenuItems[0].box;
  for (const MenuItem& item : kMenuItems) {
    if (item.box.x1 < area.x1) area.x1 = item.box.x1;
    if (item.box.y1 < area.y1) area.y1 = item.box.y1;
    if (item.box.x2 > area.x2) area.x2 = item.box.x2;
    if (item.box.y2 > area.y2) area.y2 = item.box.y2;
  }
  return area;
}
