#include <gtest/gtest.h>

#include "hosts/script_format/script_parser.h"

namespace {

using Kind = ScriptCommand::Kind;

std::string ext(int scan) { return std::string(1, '\0') + static_cast<char>(scan); }

// The input steps a script gives as a host replays it, one command's after another's.
std::vector<ScriptCommand> steps(const std::vector<ScriptCommand>& script) {
  std::vector<ScriptCommand> out;
  for (const ScriptCommand& c : script) {
    if (!c.isInput()) {
      out.push_back(c);
      continue;
    }
    for (std::size_t i = 0; i < c.stepCount(); ++i) out.push_back(c.step(i));
  }
  return out;
}
std::vector<ScriptCommand> parseSteps(std::string_view text) { return steps(parseScript(text)); }

TEST(ScriptParser, MovePressReleaseAndComments) {
  auto s = parseScript("# a comment\n  move 10 -20   # trailing\n\npress right\npress both\npress\nrelease\r\n");
  ASSERT_EQ(s.size(), 5u);
  EXPECT_EQ(s[0].kind, Kind::Move);
  EXPECT_EQ(s[0].x, 10);
  EXPECT_EQ(s[0].y, 0);  // clamped to the screen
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
  EXPECT_EQ(s[3].x, 639);  // off the screen is allowed: the mouse stops at the edge
  EXPECT_EQ(s[3].y, 0);
  EXPECT_EQ(s[4].buttons, 2);
  for (const auto& c : s) EXPECT_EQ(c.line, &c < &s[3] ? 1 : 2);
}

TEST(ScriptParser, DragMovesInStepsOfAtMostFourPixels) {
  auto s = parseSteps("drag 100 100 110 93\n");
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
  auto s = parseSteps("drag 50 60 50 60");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[1].kind, Kind::Press);
  EXPECT_EQ(s[2].kind, Kind::Release);
}

TEST(ScriptParser, TypeGivesOneKeyPerCharacterWithEscapes) {
  auto s = parseSteps("type  a#b\\e\\r\\b\\\\\\s\\#z # comment\n");
  std::vector<std::string> keys;
  for (const auto& c : s) {
    EXPECT_EQ(c.kind, Kind::Key);
    keys.push_back(c.text);
  }
  // One blank after "type" separates; the second one is typed. A '#' starts a
  // comment, so only " a" is left before it... unless escaped.
  EXPECT_EQ(keys, (std::vector<std::string>{" ", "a"}));
  s = parseSteps("type 5x\\e\\r\\b\\\\\\s\\#\n");
  keys.clear();
  for (const auto& c : s) keys.push_back(c.text);
  EXPECT_EQ(keys, (std::vector<std::string>{"5", "x", "\x1b", "\r", "\b", "\\", " ", "#"}));
}

TEST(ScriptParser, KeyNames) {
  struct Case {
    const char* name;
    std::string key;
  };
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

// Where the program waited on the clock a recorder counts the wait in passes;
// they count towards the waits' limit as the replay's clock takes them.
TEST(ScriptParser, AWaitCountedInPasses) {
  auto s = parseScript("wait 70 passes\nwait 0 passes\nwait 0.25\n");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].kind, Kind::Wait);
  EXPECT_EQ(s[0].passes, 70);
  EXPECT_DOUBLE_EQ(s[0].seconds, 0.35);
  EXPECT_EQ(s[1].passes, 0);
  EXPECT_EQ(s[2].passes, -1);
  // Waits of any length together are taken (the replay skips idle time); one
  // line holds at most an hour of passes.
  EXPECT_NO_THROW(parseScript("wait 720000 passes\nwait 720000 passes\nwait 720000 passes\nwait 720000 passes\n"
                              "wait 1 passes\n"));
  try {
    parseScript("wait 5 passes\nwait 720001 passes\n");
    ADD_FAILURE() << "more than an hour of passes in one line accepted";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, 2);
  }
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
      {"wait 3600.5", 1},
      {"wait 10000000", 1},
      {"wait 5 steps", 1},
      {"wait 2.5 passes", 1},
      {"wait -3 passes", 1},
      {"wait 720001 passes", 1},
      {"wait 5 passes now", 1},
      {"shot a.png pass", 1},
      {"shot a.png pass 0", 1},
      {"shot a.png pass 32768", 1},
      {"shot a.png at 5", 1},
      {"dump a.json pass 5", 1},
      {"\xEF\xBB\xBFmove 1", 1},
      {"svg", 1},
      {"svg a.png", 1},
      {"svg .svg", 1},
      {"svg a.svg pass", 1},
      {"svg a.svg pass 0", 1},
      {"svg a.svg at 3", 1},
      {"svg a.svg pens two", 1},
      {"svg a.svg pens", 1},
      {"svg a.svg paper a5", 1},
      {"svg a.svg paper screen", 1},
      {"svg a.svg paper a4 paper a3", 1},
      {"svg a.svg pens one pens one", 1},
      {"svg a.svg build 2", 1},
      {"open", 1},
      {"open a.svg b.svg", 1},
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

// What a refused line says, one case for each way a command's line is refused.
TEST(ScriptParser, MalformedLinesSayWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"jump 1 2", "line 1: unknown command: jump"},
      {"move 1", "line 1: wrong number of arguments for move"},
      {"release now", "line 1: wrong number of arguments for release"},
      {"expect-exit 1", "line 1: wrong number of arguments for expect-exit"},
      {"open a.svg b.svg", "line 1: wrong number of arguments for open"},
      {"shot a.png build 1 pass 2 3", "line 1: wrong number of arguments for shot"},
      {"press up", "line 1: not a button (left, right, both): up"},
      {"key escape", "line 1: unknown key name: escape"},
      {"type", "line 1: type needs some text"},
      {"wait 5 steps", "line 1: wait takes SECONDS or \"N passes\""},
      {"shot a.jpg", "line 1: shot needs a file name ending in .png"},
      {"dump a.png", "line 1: dump needs a file name ending in .json"},
      {"svg a.png", "line 1: svg needs a file name ending in .svg"},
      {"svg a.svg at 3", "line 1: svg takes \"build B pass N\", \"pens one\" and \"paper a4|a3|letter\" after its file, "
                         "each once, not at"},
      {"drag 1 2 3 x", "line 1: not a whole number from -100000 to 100000: x"},
  };
  for (const auto& [text, message] : cases) {
    try {
      parseScript(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const ScriptError& e) {
      EXPECT_STREQ(e.what(), message) << text;
    }
  }
}

// A short line never stands for more than a screen's width of steps, and the
// steps are made as the host replays them, not stored.
TEST(ScriptParser, DragsAndMovesAreClampedToTheScreenBeforeAnyStepIsMade) {
  auto s = parseScript("drag -100000 -100000 100000 100000\nmove -5 100000\n");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].kind, Kind::Drag);
  EXPECT_EQ(s[0].x, 0);
  EXPECT_EQ(s[0].y, 0);
  EXPECT_EQ(s[0].x2, 639);
  EXPECT_EQ(s[0].y2, 479);
  EXPECT_EQ(s[0].stepCount(), 3u + 160u);  // 639 pixels in steps of at most 4
  EXPECT_EQ(s[1].x, 0);
  EXPECT_EQ(s[1].y, 479);
  const auto moves = parseSteps("drag 700 -50 600 10\n");
  EXPECT_EQ(moves.front().x, 639);
  EXPECT_EQ(moves.front().y, 0);
  EXPECT_EQ(moves[moves.size() - 2].x, 600);
  EXPECT_EQ(moves[moves.size() - 2].y, 10);
  EXPECT_EQ(moves.size(), 3u + 10u);
}

TEST(ScriptParser, TypeAndWaitHaveTheirMaxima) {
  const std::string longest(script_limits::kTypeCharacters, 'x');
  auto s = parseScript("type " + longest + "\nwait 3600\n");
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].kind, Kind::Type);
  EXPECT_EQ(s[0].stepCount(), script_limits::kTypeCharacters);
  EXPECT_EQ(s[1].seconds, 3600.0);
  // The waits of a script together have no maximum: a replay skips idle time.
  EXPECT_EQ(parseScript("wait 3600\nwait 3600\nwait 3600\nmove 1 1\nwait 3600\nwait 0.5\n").size(), 6u);

  // Refused with their line, and with what the limit is.
  const std::pair<std::string, std::string> cases[] = {
      {"move 1 1\ntype " + longest + "y\n", "line 2: type at most 1000 characters"},
      {"wait 3600.001", "line 1: a wait of at most 3600 seconds"},
  };
  for (const auto& [text, message] : cases) {
    try {
      parseScript(text);
      ADD_FAILURE() << "accepted: " << message;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos) << e.what();
    }
  }
}

TEST(ScriptParser, ANulByteIsRefusedWithItsLine) {
  try {
    parseScript(std::string("move 1 2\nmove 5 6\0junk\n", 23));
    ADD_FAILURE() << "a NUL byte was cut off silently";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, 2);
    EXPECT_NE(std::string(e.what()).find("NUL"), std::string::npos) << e.what();
  }
}

// A message about a script line never sends the script's control bytes to the terminal.
TEST(ScriptParser, ControlBytesInMessagesAreShownEscaped) {
  const std::string cases[] = {"\x1b[2Jmove 1 2", "move \x1b[2J 2", "press \x1b[31m", "key \x07", "type \\\x1b",
                               "wait \x1b", "shot a.png pass \x1b[2J"};
  for (const std::string& text : cases) {
    try {
      parseScript(text);
      ADD_FAILURE() << "accepted: " << printable(text);
    } catch (const ScriptError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.find('\x1b'), std::string::npos) << printable(message);
      EXPECT_EQ(message.find('\x07'), std::string::npos) << printable(message);
      EXPECT_TRUE(message.find("\\x1b") != std::string::npos || message.find("\\x07") != std::string::npos)
          << printable(message);
    }
  }
  EXPECT_EQ(printable("a\tb\x7f\xc5\xbe~"), "a\\x09b\\x7f\\xc5\\xbe~");
}

TEST(ScriptParser, AByteOrderMarkAtTheStartIsSkipped) {
  auto s = parseScript("\xEF\xBB\xBFmove 1 2\n");
  ASSERT_EQ(s.size(), 1u);
  EXPECT_EQ(s[0].x, 1);
  const ScriptStart start = parseScriptStart("\xEF\xBB\xBF# zorvatika-replay --seed 4 --clock 01:02:03.25\n");
  EXPECT_EQ(start.seed, 4u);
  EXPECT_DOUBLE_EQ(start.clock.value(), 3723.25);
}

// "build B pass N"; "pass N" alone, as older sessions have it, is of the first build.
TEST(ScriptParser, AShotMayNameABuildAndItsPass) {
  auto s = parseScript("shot a.png pass 7\nshot b.png\nshot c.png build 3 pass 1234\n");
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].buildPass, 7);
  EXPECT_EQ(s[0].build, 1);
  EXPECT_EQ(s[0].text, "a.png");
  EXPECT_EQ(s[1].buildPass, 0);
  EXPECT_EQ(s[2].build, 3);
  EXPECT_EQ(s[2].buildPass, 1234);
  for (const char* bad : {"shot a.png build 2", "shot a.png pass 3 build 2", "shot a.png build 0 pass 1",
                          "shot a.png build 2 pass", "shot a.png build x pass 1", "shot a.png build 1 stage 1"}) {
    EXPECT_THROW(parseScript(bad), ScriptError) << bad;
  }
}

TEST(ScriptParser, SvgAsShotIsAndOpen) {
  auto s = parseScript("svg out/a.svg\nsvg b.svg pass 12\nopen drawings/koch.svg\nopen session.txt\n");
  ASSERT_EQ(s.size(), 4u);
  EXPECT_EQ(s[0].kind, Kind::Svg);
  EXPECT_EQ(s[0].text, "out/a.svg");
  EXPECT_EQ(s[0].buildPass, 0);
  EXPECT_EQ(s[1].kind, Kind::Svg);
  EXPECT_EQ(s[1].buildPass, 12);
  EXPECT_EQ(s[2].kind, Kind::Open);
  EXPECT_EQ(s[2].text, "drawings/koch.svg");
  EXPECT_EQ(s[3].text, "session.txt");
  for (const ScriptCommand& c : s) EXPECT_FALSE(c.isInput());
  for (const ScriptCommand& c : s) EXPECT_EQ(c.drawing, DrawingOptions{});
}

// How a drawing is laid out follows its file, with its moment, in any order.
TEST(ScriptParser, SvgTakesOnePenAndAPaper) {
  const struct Case {
    const char* line;
    DrawingOptions options;
    int build, pass;
  } cases[] = {
      {"svg a.svg pens one", {true, Paper::Screen}, 0, 0},
      {"svg a.svg paper a4", {false, Paper::A4}, 0, 0},
      {"svg a.svg paper letter pens one", {true, Paper::Letter}, 0, 0},
      {"svg a.svg pens one paper a3 build 2 pass 7", {true, Paper::A3}, 2, 7},
      {"svg a.svg build 3 pass 5 paper a4", {false, Paper::A4}, 3, 5},
      {"svg a.svg pass 4 pens one", {true, Paper::Screen}, 1, 4},
  };
  for (const Case& c : cases) {
    const auto s = parseScript(c.line);
    ASSERT_EQ(s.size(), 1u) << c.line;
    EXPECT_EQ(s[0].text, "a.svg");
    EXPECT_EQ(s[0].drawing, c.options) << c.line;
    EXPECT_EQ(s[0].build, c.build) << c.line;
    EXPECT_EQ(s[0].buildPass, c.pass) << c.line;
    // As a recorder writes them, read back the same.
    EXPECT_EQ(parseScript("svg a.svg " + optionWords(c.options)).at(0).drawing, c.options);
  }
}

// The names isCommandName knows are the ones the parser takes, one line of
// each kind here; any other word is an unknown command to both.
TEST(ScriptParser, CommandNamesAreTheParsersOwn) {
  for (const char* line : {"move 1 2", "press", "release", "click 1 2", "drag 1 2 3 4", "type a", "key esc",
                           "wait 1", "shot a.png", "dump a.json", "expect-exit", "svg a.svg", "open a.txt"}) {
    EXPECT_NO_THROW(parseScript(line)) << line;
    const std::string_view text = line;
    EXPECT_TRUE(isCommandName(text.substr(0, text.find(' ')))) << line;
  }
  EXPECT_FALSE(isCommandName(""));
  for (const char* word : {"hello", "Move", "wait2", "root:*:0:"}) {
    EXPECT_FALSE(isCommandName(word)) << word;
    EXPECT_THROW(parseScript(word), ScriptError) << word;
  }
}

// The first line of a recording gives the replay's options; a bad value there
// is an error of line 1, and a script without that line gives none.
TEST(ScriptParser, TheRecordedStartLine) {
  const ScriptStart start = parseScriptStart("# zorvatika-replay --seed 12 --clock 23:59:59.99\nmove 1 1\n");
  EXPECT_EQ(start.seed, 12u);
  EXPECT_DOUBLE_EQ(start.clock.value(), 86399.99);
  EXPECT_FALSE(parseScriptStart("move 1 1\n# zorvatika-replay --seed 5\n").seed);
  EXPECT_FALSE(parseScriptStart("# zorvatika-replay --seed 5").clock);
  EXPECT_FALSE(parseScriptStart("# zorvatika-replay --seed 5").language);
  EXPECT_EQ(parseScriptStart("# zorvatika-replay --seed 1 --clock 12:00:00.00 --lang en\n").language,
            Language::English);
  EXPECT_EQ(parseScriptStart("# zorvatika-replay --lang lt --seed 1\n").language, Language::Lithuanian);
  for (const char* bad : {"# zorvatika-replay --seed abc\n", "# zorvatika-replay --clock 25:00:00\n",
                          "# zorvatika-replay --seed 1 --clock 12:00\nmove 1 1\n",
                          "# zorvatika-replay --seed 1 --lang xx\n", "# zorvatika-replay --lang EN\n"}) {
    try {
      parseScriptStart(bad);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line, 1) << bad;
      EXPECT_EQ(std::string(e.what()).rfind("line 1: ", 0), 0u) << e.what();
    }
  }
}

TEST(ScriptParser, EmptyScriptIsEmpty) {
  EXPECT_TRUE(parseScript("").empty());
  EXPECT_TRUE(parseScript("\n  \n# only a comment\n").empty());
}

}  // namespace
