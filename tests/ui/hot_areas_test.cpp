/*
 * Checks the table of hot areas and the lookup that turns a key or a mouse position into a
 * five-character command. The fixture draws the menu bar, which fills the table, and the tests
 * then read entries directly, overwrite some, or look up commands. A non-empty key decides alone;
 * the position counts when the key is empty. A miss leaves the caller's command untouched, so
 * several tests pass in a marker and expect it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/headless.h"
#include "ui/hot_areas.h"
#include "ui/menu.h"

namespace {

// Drawing the menu bar has to come first, since the lookup reads the entries it stores.
struct HotAreasTest : ::testing::Test {
  HotAreasTest() { drawMenuBar(h.p); }
  // Takes the command by value and returns it after the lookup: the default empty string shows a
  // miss as "", while a given text shows whether it was overwritten.
  std::string hit(float x, float y, const std::string& key = {}, std::string command = {}) {
    hitTest(h.p, x, y, key, command);
    return command;
  }
  Headless h;
};

TEST_F(HotAreasTest, MenuBarFillsAllNineEntries) {
  struct Entry {
    int x1, y1, x2, y2;
    const char* command;
    char key;
  };
  // Listed by table index, which is not the order on the screen. The entry at 230, 220 is the Yes
  // answer of the dialogs, with its code padded to five characters.
  const Entry expected[9] = {
      {500, 174, 580, 192, "atgal", 'g'}, {500, 46, 580, 64, "meniu", 'm'},  {500, 78, 580, 96, "isnau", 'i'},
      {500, 110, 580, 128, "defai", 'd'}, {500, 142, 580, 160, "vykdk", 'v'}, {500, 270, 580, 288, "baigt", 'b'},
      {230, 220, 270, 238, "t    ", 't'}, {500, 206, 580, 224, "apiep", 'a'}, {500, 238, 580, 256, "taisy", 'y'},
  };
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const HotArea& a = h.p.hotAreas[static_cast<std::size_t>(i)];
    EXPECT_EQ(a.x1, expected[i].x1);
    EXPECT_EQ(a.y1, expected[i].y1);
    EXPECT_EQ(a.x2, expected[i].x2);
    EXPECT_EQ(a.y2, expected[i].y2);
    EXPECT_EQ(a.commandText(), expected[i].command);
    EXPECT_EQ(a.key, expected[i].key);
  }
}

TEST_F(HotAreasTest, SetHotAreaTakesCornersInArgumentOrderAndRoundsHalvesToEven) {
  // 31.5 goes up to 32 while 10.5 and 20.5 go down, because ties take the even neighbour. The
  // short code is filled with blanks to five characters and the key keeps its capital.
  setHotArea(h.p, 10.5f, 20.5f, 31.5f, 40.4f, "ab", "Q", 3);
  const HotArea& a = h.p.hotAreas[3];
  EXPECT_EQ(a.x1, 10);  // half to even
  EXPECT_EQ(a.x2, 32);
  EXPECT_EQ(a.y1, 20);
  EXPECT_EQ(a.y2, 40);
  EXPECT_EQ(a.commandText(), "ab   ");
  EXPECT_EQ(a.key, 'Q');
}

TEST_F(HotAreasTest, SetHotAreaCutsLongTextsAndKeepsOutOfRangeValuesSafe) {
  // Coordinates beyond 16 bits stop at the limits, -32768 and 32767. The NaN goes into x2, whose
  // stored value is not pinned here.
  setHotArea(h.p, -1e9f, 1e9f, std::nanf(""), 7, "toolongcode", "xyz", 2);
  const HotArea& a = h.p.hotAreas[2];
  EXPECT_EQ(a.commandText(), "toolo");
  EXPECT_EQ(a.key, 'x');
  EXPECT_EQ(a.x1, -32768);
  EXPECT_EQ(a.y1, 32767);
  EXPECT_EQ(a.y2, 7);
  // An index outside the table writes nothing.
  auto before = h.p.hotAreas;
  // The table has entries 0 to 8, so 9 and -1 are the nearest indexes outside it.
  setHotArea(h.p, 1, 2, 3, 4, "zzzzz", "z", 9);
  setHotArea(h.p, 1, 2, 3, 4, "zzzzz", "z", -1);
  for (std::size_t i = 0; i < 9; ++i) EXPECT_EQ(h.p.hotAreas[i].commandText(), before[i].commandText());
}

TEST_F(HotAreasTest, PositionsHitOnlyStrictlyInside) {
  struct Case {
    float x, y;
    const char* expected;  // "" means a miss
  };
  // The edges miss. The fractions show that the position is compared unrounded: 500.5 would round
  // to 500 and 579.9 to 580, both on an edge.
  const Case cases[] = {
      {501, 47, "meniu"},    {579, 63, "meniu"},    {500, 50, ""},         {580, 50, ""},
      {540, 46, ""},         {540, 64, ""},         {500.5f, 46.5f, "meniu"}, {579.9f, 63.9f, "meniu"},
      {540, 183, "atgal"},   {540, 87, "isnau"},    {540, 119, "defai"},   {540, 151, "vykdk"},
      {540, 279, "baigt"},   {250, 229, "t    "},   {540, 215, "apiep"},   {540, 247, "taisy"},
      {230, 229, ""},        {270, 229, ""},        {250, 220, ""},        {250, 238, ""},
      {540, 70, ""},         {300, 300, ""},        {540, 96, ""},         {540, 97, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + ", " + std::to_string(c.y));
    EXPECT_EQ(hit(c.x, c.y), c.expected);
  }
}

TEST_F(HotAreasTest, KeysMatchInEitherCaseAndIgnoreThePosition) {
  struct Case {
    const char* key;
    const char* expected;
  };
  // Strings of two letters miss even when they begin with a hot key, so the whole key must match.
  const Case cases[] = {
      {"g", "atgal"}, {"G", "atgal"}, {"m", "meniu"}, {"M", "meniu"}, {"i", "isnau"}, {"I", "isnau"},
      {"d", "defai"}, {"D", "defai"}, {"v", "vykdk"}, {"V", "vykdk"}, {"b", "baigt"}, {"B", "baigt"},
      {"t", "t    "}, {"T", "t    "}, {"a", "apiep"}, {"A", "apiep"}, {"y", "taisy"}, {"Y", "taisy"},
      {"n", ""},      {"\x1b", ""},   {"\r", ""},     {"vv", ""},     {"mv", ""},     {" ", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The mouse sits on "Meniu": a key decides alone, a miss included.
    EXPECT_EQ(hit(540, 55, c.key), c.expected);
  }
}

TEST_F(HotAreasTest, OnlyAsciiLettersAreLowerCased) {
  // A key whose lower-case form in another code page would be a hot key still misses.
  EXPECT_EQ(hit(540, 55, "\xc4"), "");
  EXPECT_EQ(hit(540, 55, "["), "");  // 'Z' + 1: not a letter
  EXPECT_EQ(hit(540, 55, "@"), "");  // 'A' - 1
}

TEST_F(HotAreasTest, ExtendedKeyMatchesNothingAndIgnoresTheMouse) {
  // The length is given because a plain literal would end at the zero byte. The key would then be
  // empty, and the mouse at 540, 55 would hit "meniu".
  const std::string extended("\0H", 2);  // cursor up
  EXPECT_EQ(hit(540, 55, extended), "");
  EXPECT_EQ(hit(540, 55, extended, "keep!"), "keep!");
}

TEST_F(HotAreasTest, MissLeavesTheCommandAsItWas) {
  EXPECT_EQ(hit(10, 10, {}, "meniu"), "meniu");
  EXPECT_EQ(hit(10, 10, "q", "vykdk"), "vykdk");
  // A hit overwrites it whole.
  EXPECT_EQ(hit(250, 229, {}, "meniu"), "t    ");
}

TEST_F(HotAreasTest, NaNPositionHitsNothing) {
  // Comparisons with NaN are false, so a lookup that only rejected positions found outside would
  // accept it; the marker must survive for either coordinate.
  EXPECT_EQ(hit(std::nanf(""), 55, {}, "x"), "x");
  EXPECT_EQ(hit(540, std::nanf(""), {}, "x"), "x");
}

}  // namespace
