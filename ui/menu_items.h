#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/state/program.h"
#include "ui/texts.h"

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

// A button of the menu, the same in every language: the pull-down's items and
// the work screen's menu button. Its words (label, hot letter, what it does)
// are the language's, in the same order (ui/texts.h).
struct MenuItem {
  int row;  // text row of its label
  ScreenBox box;
  std::string_view code;
  int16_t slot;    // its entry in hotAreas
  int letterTurn;  // the hot letters go over the labels in this order
};

// The pull-down, one row an item: row, box, code, slot, letter turn. A new item
// is a new row here, its words in every language's texts, and a command of that
// code in the roof. On the screen the rows' own text rows place the items.
// clang-format off
inline constexpr auto kMenuItems = std::to_array<MenuItem>({
    {12, {500, 174, 580, 192}, "atgal", 0, 6},
    {18, {500, 270, 580, 288}, "baigt", 5, 0},
    { 6, {500,  78, 580,  96}, "isnau", 2, 2},
    {16, {500, 238, 580, 256}, "taisy", 8, 5},
    {14, {500, 206, 580, 224}, "apiep", 7, 1},
    { 8, {500, 110, 580, 128}, "defai", 3, 4},
    {10, {500, 142, 580, 160}, "vykdk", 4, 3},
});
// clang-format on
static_assert(kMenuItems.size() == kMenuItemCount, "every language has the words of each item");

// Opens the pull-down; menuClick acts on its code itself, no command runs it.
inline constexpr MenuItem kMenuButton = {4, {500, 46, 580, 64}, "meniu", 1, 0};

// The Yes word of the Yes/No dialogs (its key is the language's), hot also
// while no dialog is open.
inline constexpr ScreenBox kYesBox = {230, 220, 270, 238};
inline constexpr std::string_view kYesCode = "t    ";  // filled up with blanks, as a hot area holds it
inline constexpr int16_t kYesSlot = 6;

static_assert(kMenuItems.size() + 2 == kHotAreaCount, "hotAreas holds the items, the menu button and the Yes");

// Every hot area in the order of hotAreas, with the keys of a language.
constexpr std::array<HotSpot, kHotAreaCount> hotSpots(const Texts& texts) {
  std::array<HotSpot, kHotAreaCount> spots{};
  auto place = [&](const HotSpot& s) { spots[static_cast<std::size_t>(s.slot)] = s; };
  for (std::size_t i = 0; i < kMenuItems.size(); ++i) {
    const MenuItem& item = kMenuItems[i];
    place({item.box, item.code, texts.items[i].label.key(), item.slot});
  }
  place({kMenuButton.box, kMenuButton.code, texts.menuButton.key(), kMenuButton.slot});
  place({kYesBox, kYesCode, texts.answers.yesKey(), kYesSlot});
  return spots;
}

// The pull-down's items (their indexes in kMenuItems), in the order their hot
// letters are printed.
constexpr std::array<std::size_t, kMenuItems.size()> itemsByLetterTurn() {
  std::array<std::size_t, kMenuItems.size()> items{};
  for (std::size_t i = 0; i < kMenuItems.size(); ++i) items[static_cast<std::size_t>(kMenuItems[i].letterTurn)] = i;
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
