#include "ui/menu_items.h"

// The table's own rules, checked when it is compiled.
namespace {

// True when the values are 0 to N - 1, each once.
template <std::size_t N>
constexpr bool eachOnce(const std::array<int, N>& values) {
  std::array<bool, N> seen{};
  for (int v : values) {
    if (v < 0 || static_cast<std::size_t>(v) >= N || seen[static_cast<std::size_t>(v)]) return false;
    seen[static_cast<std::size_t>(v)] = true;
  }
  return true;
}

constexpr bool slotsFillTheTable() {
  std::array<int, kHotAreaCount> slots{};
  std::size_t n = 0;
  for (const MenuItem& item : kMenuItems) slots[n++] = item.slot;
  slots[n++] = kMenuButton.slot;
  slots[n++] = kYesArea.slot;
  return n == slots.size() && eachOnce(slots);
}

constexpr bool letterTurnsAreAnOrder() {
  std::array<int, kMenuItems.size()> turns{};
  for (std::size_t i = 0; i < kMenuItems.size(); ++i) turns[i] = kMenuItems[i].letterTurn;
  return eachOnce(turns);
}

constexpr bool everyItemSaysWhatItDoes() {
  for (const MenuItem& item : kMenuItems)
    if (item.help.empty()) return false;
  return true;
}

constexpr bool hotLettersLieInTheirLabels() {
  for (const MenuItem& item : kMenuItems)
    if (item.hotColumn < item.column || item.hotColumn >= item.column + static_cast<int>(item.label.size()) ||
        item.letter() == ' ')
      return false;
  return true;
}

// hitTest takes the first match: with no two keys equal and no two boxes
// overlapping, the order of hotAreas decides nothing.
constexpr bool keysCodesAndBoxesAreDistinct() {
  const auto spots = hotSpots();
  for (std::size_t i = 0; i < spots.size(); ++i)
    for (std::size_t j = i + 1; j < spots.size(); ++j) {
      const ScreenBox &a = spots[i].box, &b = spots[j].box;
      if (spots[i].key == spots[j].key || spots[i].code == spots[j].code) return false;
      if (a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2) return false;
    }
  return true;
}

static_assert(slotsFillTheTable(), "every entry of hotAreas belongs to exactly one area");
static_assert(letterTurnsAreAnOrder(), "each hot letter has its own turn");
static_assert(hotLettersLieInTheirLabels(), "a hot letter is a letter of its label");
static_assert(everyItemSaysWhatItDoes(), "every item has its words on the help line");
static_assert(keysCodesAndBoxesAreDistinct(), "hot keys, codes and boxes must not repeat or overlap");

}  // namespace
