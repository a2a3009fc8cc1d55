#include "ui/menu_items.h"

#include "ui/languages.h"

// The table's own rules and those of every language's words for it, checked
// when it is compiled.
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
  slots[n++] = kYesSlot;
  return n == slots.size() && eachOnce(slots);
}

constexpr bool letterTurnsAreAnOrder() {
  std::array<int, kMenuItems.size()> turns{};
  for (std::size_t i = 0; i < kMenuItems.size(); ++i) turns[i] = kMenuItems[i].letterTurn;
  return eachOnce(turns);
}

// Each language names the items in the table's order.
constexpr bool everyLanguageHasTheItemsWords() {
  for (const Texts* texts : kEveryLanguage)
    for (std::size_t i = 0; i < kMenuItems.size(); ++i)
      if (texts->items[i].code != kMenuItems[i].code || texts->items[i].does.empty()) return false;
  return true;
}

constexpr bool liesInItsLabel(const Label& label) {
  return label.hotColumn >= label.column && label.hotColumn < label.column + static_cast<int>(label.text.size()) &&
         label.letter() != ' ';
}

constexpr bool hotLettersLieInTheirLabels() {
  for (const Texts* texts : kEveryLanguage) {
    if (!liesInItsLabel(texts->menuButton)) return false;
    for (const ItemWords& item : texts->items)
      if (!liesInItsLabel(item.label)) return false;
    const Answers& a = texts->answers;
    for (int c : {a.yesColumn, a.noColumn})
      if (c < a.column || c >= a.column + static_cast<int>(a.text.size()) || a.letterAt(c) == ' ') return false;
  }
  return true;
}

// The menu button's key opens the menu in every language, so it is the same.
constexpr bool theMenuKeyIsM() {
  for (const Texts* texts : kEveryLanguage)
    if (texts->menuButton.key() != 'm') return false;
  return true;
}

// hitTest takes the first match: with no two keys equal and no two boxes
// overlapping, the order of hotAreas decides nothing.
constexpr bool keysCodesAndBoxesAreDistinct() {
  for (const Texts* texts : kEveryLanguage) {
    const auto spots = hotSpots(*texts);
    for (std::size_t i = 0; i < spots.size(); ++i)
      for (std::size_t j = i + 1; j < spots.size(); ++j) {
        const ScreenBox &a = spots[i].box, &b = spots[j].box;
        if (spots[i].key == spots[j].key || spots[i].code == spots[j].code) return false;
        if (a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2) return false;
      }
  }
  return true;
}

static_assert(slotsFillTheTable(), "every entry of hotAreas belongs to exactly one area");
static_assert(letterTurnsAreAnOrder(), "each hot letter has its own turn");
static_assert(everyLanguageHasTheItemsWords(), "every language has each item's words, in the table's order");
static_assert(hotLettersLieInTheirLabels(), "a hot letter is a letter of its label");
static_assert(theMenuKeyIsM(), "M opens the menu in every language");
static_assert(keysCodesAndBoxesAreDistinct(), "hot keys, codes and boxes must not repeat or overlap");

}  // namespace
