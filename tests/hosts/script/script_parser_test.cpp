#include <gtest/gtest.h>

#include "hosts/script_format/script_parser.h"

namespace {

using Kind = ScriptCommand::Kind;

// Extended keys are a NUL followed by a code. The NUL is built by count because a string made from
// a plain literal would end at it, so these keys must be handled by length.
std::string ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

TEST(ScriptParser, MovePressReleaseAndComments) {
  auto s = parseScript("# a comment\n  move 10 -20   # trailing\n\npress right\npress both\npress\nrelease\r\n");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].kind, Kind::Move);
  EXPECT_EQ(s[0].x, 10);
  EXPECT_EQ(s[0].y, -20);
  EXPECT_EQ(s[0].line, 2);
  EXPECT_EQ(s[1].kind, Kind::Press);
  EXPECT_EQ(s[1].buttons, 2);
  EXPECT_EQ(s[2].buttons, 3);
  EXPECT_EQ(s[3].buttons, 1);  // left when no button is named
  EXPECT_EQ(s[4].kind, Kind::Release);
  EXPECT_EQ(s[4].line, 7);
}

TEST(ScriptParser, ClickIsMovePressRelease) {
  auto s = parseScript("click 5 6\nclick 700 -3 right\n");
  ASSERT_EQ(s.size(), 6u);
  EXPECT_EQ(s[0].kind, Kind::Move);
  EXPECT_EQ(s[0].x, 5);
  EXPECT_EQ(s[0].y, 6);
  EXPECT_EQ(s[1].kind, Kind::Press);
  EXPECT_EQ(s[1].buttons, 1);
  EXPECT_EQ(s[2].kind, Kind::Release);
  EXPECT_EQ(s[3].x, 700);  // off the screen is allowed: the driver clamps
  EXPECT_EQ(s[4].buttons, 2);
  for (const auto& c : s) EXPECT_EQ(c.line, &c < &s[3] ? 1 : 2);
}

TEST(ScriptParser, DragMovesInStepsOfAtMostFourPixels) {
  auto s = parseScript("drag 100 100 110 93\n");
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(s[0].kind, Kind::Move);
  EXPECT_EQ(s[0].x, 100);
  EXPECT_EQ(s[0].y, 100);
  EXPECT_EQ(s[1].kind, Kind::Press);
  EXPECT_EQ(s[1].buttons, 1);
  EXPECT_EQ(s.back().kind, Kind::Release);
  int x = 100, y = 100;
  for (std::size_t i = 2; i + 1 < s.size(); ++i) {
    ASSERT_EQ(s[i].kind, Kind::Move);
    EXPECT_LE(std::abs(s[i].x - x), 4);
    EXPECT_LE(std::abs(s[i].y - y), 4);
    x = s[i].x;
    y = s[i].y;
  }
  EXPECT_EQ(x, 110);  // the release happens at the second point
  EXPECT_EQ(y, 93);
  EXPECT_EQ(s.size(), 2u + 3u + 1u);  // 10 pixels: three steps
}

TEST(ScriptParser, DragWithoutMovementStillPressesAndReleases) {
  auto s = parseScript("drag 50 60 50 60");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1].kind, Kind::Press);
  EXPECT_EQ(s[2].kind, Kind::Release);
}

TEST(ScriptParser, TypeGivesOneKeyPerCharacterWithEscapes) {
  auto s = parseScript("type  a#b\\e\\r\\b\\\\\\s\\#z # comment\n");
  std::vector<std::string> keys;
  for (const auto& c : s) {
    EXPECT_EQ(c.kind, Kind::Key);
    keys.push_back(c.text);
  }
  // One blank after "type" separates; the second one is typed. A '#' starts a
  // comment, so only " a" is left before it... unless escaped.
  EXPECT_EQ(keys, (std::vector<std::string>{" ", "a"}));
  s = parseScript("type 5x\\e\\r\\b\\\\\\s\\#\n");
  keys.clear();
  for (const auto& c : s) keys.push_back(c.text);
  EXPECT_EQ(keys, (std::vector<std::string>{"5", "x", "\x1b", "\r", "\b", "\\", " ", "#"}));
}

TEST(ScriptParser, KeyNames) {
  struct Case {
    const char* name;
    std::string key;
  };
  // The codes of f1 to f10 run from 59 to 68, but f11 and f12 jump to 133 and 134, so one offset
  // can't serve all twelve.
  const Case cases[] = {{"esc", "\x1b"},  {"enter", "\r"},   {"backspace", "\b"}, {"tab", "\t"},
                        {"f1", ext(59)},  {"f10", ext(68)},  {"f11", ext(133)},   {"f12", ext(134)},
                        {"up", ext(72)},  {"down", ext(80)}, {"left", ext(75)},   {"right", ext(77)},
                        {"home", ext(71)}, {"end", ext(79)}, {"pgup", ext(73)},   {"pgdn", ext(81)},
                        {"ins", ext(82)}, {"del", ext(83)}};
  for (const auto& c : cases) {
    auto s = parseScript(std::string("key ") + c.name);
    ASSERT_EQ(s.size(), 1u) << c.name;
    EXPECT_EQ(s[0].kind, Kind::Key) << c.name;
    EXPECT_EQ(s[0].text, c.key) << c.name;
    EXPECT_EQ(s[0].text.size(), c.key.size()) << c.name;
  }
  // Break has its own kind rather than a key text, so a host can keep it out of the key queue.
  auto s = parseScript("key ctrl-break");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].kind, Kind::Break);
}

TEST(ScriptParser, WaitShotDumpExpectExit) {
  auto s = parseScript("wait 0.25\nshot out/a.png\ndump b.json\nexpect-exit\n");
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].kind, Kind::Wait);
  EXPECT_DOUBLE_EQ(s[0].seconds, 0.25);
  EXPECT_EQ(s[1].kind, Kind::Shot);
  EXPECT_EQ(s[1].text, "out/a.png");
  EXPECT_EQ(s[2].kind, Kind::Dump);
  EXPECT_EQ(s[2].text, "b.json");
  EXPECT_EQ(s[3].kind, Kind::ExpectExit);
  EXPECT_FALSE(s[3].isInput());
  EXPECT_TRUE(s[0].kind == Kind::Wait && !s[0].isInput());
}

TEST(ScriptParser, MalformedLinesNameTheirLine) {
  const std::pair<const char*, int> cases[] = {
      {"jump 1 2", 1},
      {"move 1\n", 1},
      {"move 1 2\nmove a 2", 2},
      {"move 1 2 3", 1},
      {"move 1.5 2", 1},
      {"move 999999 2", 1},
      {"\n\npress middle", 3},
      {"release now", 1},
      {"click 1", 1},
      {"click 1 2 up", 1},
      {"drag 1 2 3", 1},
      {"type", 1},
      {"type \\q", 1},
      {"type abc\\", 1},
      {"key", 1},
      {"key f13", 1},
      {"key f0", 1},
      {"key escape", 1},
      {"wait", 1},
      {"wait -1", 1},
      {"wait soon", 1},
      {"wait nan", 1},
      {"shot", 1},
      {"shot a.jpg", 1},
      {"shot .png", 1},
      {"dump a.png", 1},
      {"expect-exit now", 1},
      {"# ok\nmove 1 2\n\n  bogus", 4},
  };
  for (const auto& [text, line] : cases) {
    try {
      parseScript(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, line) << text;
      EXPECT_NE(std::string(e.what()).find("line " + std::to_string(line)), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptParser, EmptyScriptIsEmpty) {
  EXPECT_TRUE(parseScript("").empty());
  EXPECT_TRUE(parseScript("\n  \n# only a comment\n").empty());
}

}  // namespace
