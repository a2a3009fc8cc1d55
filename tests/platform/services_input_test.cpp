#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/number_entry.h"
#include "platform/program_end.h"
#include "hosts/script/script_host.h"
#include "platform/services.h"
#include "tests/support/screen_text.h"

namespace {

// One reader is built on first use and shared by all the tests here, which only read through it.
const ScreenText& reader() {
  static const ScreenText text;
  return text;
}

struct InputCase {
  const char* script;  // the keys typed, as script lines
  int value;
  // A refused entry stays on the screen, so its row and the messages under it are listed before
  // the prompt that follows.
  std::vector<std::string> rows;  // the screen's rows from row 1 afterwards
};

class ServicesInput : public ::testing::TestWithParam<InputCase> {};

TEST_P(ServicesInput, EntriesAreAcceptedOrAskedForAgain) {
  const InputCase& c = GetParam();
  ScriptHost host;
  Services sv(host);
  sv.setScreenMode();
  host.load(c.script);
  int16_t value = sv.inputNumber("N:");
  EXPECT_EQ(value, c.value);
  for (std::size_t i = 0; i < c.rows.size(); ++i)
    EXPECT_EQ(reader().row(sv.screen(), static_cast<int>(i) + 1), c.rows[i]) << "row " << i + 1;
  // A blank row here shows that nothing was printed beyond the expected rows.
  EXPECT_EQ(reader().row(sv.screen(), static_cast<int>(c.rows.size()) + 1), "");
  // Enter moves to the next row.
  EXPECT_EQ(sv.screen().textRow(), static_cast<int>(c.rows.size()) + 1);
  EXPECT_EQ(sv.screen().textColumn(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ServicesInput,
    ::testing::Values(
        InputCase{"type 5\\r", 5, {"N:5"}},
        InputCase{"type \\s-7\\s\\r", -7, {"N: -7"}},
        InputCase{"key enter", 0, {"N:"}},
        InputCase{"type \\s\\s\\r", 0, {"N:"}},
        InputCase{"type 40000\\r\ntype 1\\r", 1, {"N:40000", "Overflow", "Redo from start", "N:1"}},
        InputCase{"type abc\\r\ntype 2\\r", 2, {"N:abc", "Redo from start", "N:2"}},
        InputCase{"type 5,6\\r\ntype 3\\r", 3, {"N:5,6", "Redo from start", "N:3"}},
        InputCase{"type 5x\\r\ntype 4\\r", 4, {"N:5x", "Redo from start", "N:4"}},
        InputCase{"type 32767\\r", 32767, {"N:32767"}},
        InputCase{"type -32768\\r", -32768, {"N:-32768"}},
        InputCase{"type -32769\\r\ntype 9\\r", 9, {"N:-32769", "Overflow", "Redo from start", "N:9"}},
        InputCase{"type 12\\b3\\r", 13, {"N:13"}},
        InputCase{"type 1\\b\\b\\b\\r", 0, {"N:"}},
        InputCase{"type 9\nkey left\nkey f1\ntype \\t\\e8\\r", 98, {"N:98"}},
        // DEL (127) is no character to type, and no Backspace either.
        InputCase{"type 1\x7f" "2\x7f\\r", 12, {"N:12"}},
        InputCase{"type \x7f\\r", 0, {"N:"}},
        InputCase{"type 2.5\\r", 2, {"N:2.5"}},
        InputCase{"type 1E3\\r", 1000, {"N:1E3"}}));

// Entries longer than the room on the prompt's row (43 characters after the rules
// screen's prompt): every key counts, and the row shows the end of the line.
struct LongCase {
  const char* what;
  // Here \b is the real control character, not the script's escape; the test turns it into a key
  // line.
  std::string typed;  // the keys, with \b for Backspace; Enter follows
  int value;
  std::vector<std::string> rows;  // from row 1 afterwards
};

// The prompt is 36 characters long and entries stop at column 79, which leaves columns 37 to 79,
// the 43 characters of room.
const char* const kRulesPrompt = "   Iveskite nauja iteraciju skaiciu:";

std::string rulesRow(const std::string& shown) { return kRulesPrompt + shown; }

class ServicesInputLong : public ::testing::TestWithParam<LongCase> {};

TEST_P(ServicesInputLong, EveryKeyCountsAndTheRowShowsTheLinesEnd) {
  const LongCase& c = GetParam();
  ScriptHost host;
  Services sv(host);
  sv.setScreenMode();
  std::string script;
  // Each key gets its own script line, because a blank has to be written as \s and Backspace has a
  // key name.
  for (char k : c.typed) script += k == '\b' ? "key backspace\n" : k == ' ' ? "type \\s\n" : std::string("type ") + k + "\n";
  // The trailing 4 answers the second prompt when the long entry is refused; after an accepted
  // entry it is simply left unread.
  host.load(script + "key enter\ntype 4\\r");
  EXPECT_EQ(sv.inputNumber(kRulesPrompt), c.value) << c.what;
  for (std::size_t i = 0; i < c.rows.size(); ++i)
    EXPECT_EQ(reader().row(sv.screen(), static_cast<int>(i) + 1), c.rows[i]) << c.what << ", row " << i + 1;
  EXPECT_EQ(reader().row(sv.screen(), static_cast<int>(c.rows.size()) + 1), "") << c.what;
}

// The expected rows are the last 43 characters of the line: 60 blanks and "12" make 62, so 19
// blanks scroll away and 41 stay before the 12. The values come from the whole line, as the minus
// sign and the letter out of sight show. In the last case 46 characters meet 50 Backspaces; the
// four left over do nothing, and the 6 starts a new line.
INSTANTIATE_TEST_SUITE_P(
    Table, ServicesInputLong,
    ::testing::Values(
        LongCase{"43 zeros and then 7", std::string(43, '0') + "7", 7, {rulesRow(std::string(42, '0') + "7")}},
        LongCase{"60 blanks before the number", std::string(60, ' ') + "12", 12, {rulesRow(std::string(41, ' ') + "12")}},
        LongCase{"a minus sign scrolled out of sight", "-" + std::string(50, '0') + "3", -3,
                 {rulesRow(std::string(42, '0') + "3")}},
        LongCase{"a letter scrolled out of sight", "x" + std::string(50, '1'), 4,
                 {rulesRow(std::string(43, '1')), "Redo from start", rulesRow("4")}},
        LongCase{"300 digits", std::string(300, '1'), 4,
                 {rulesRow(std::string(43, '1')), "Overflow", "Redo from start", rulesRow("4")}},
        LongCase{"Backspace brings back what scrolled away", "5" + std::string(50, '0') + std::string(49, '\b'), 50,
                 {rulesRow("50")}},
        LongCase{"Backspace past the start of a long line", "9" + std::string(45, '8') + std::string(50, '\b') + "6",
                 6, {rulesRow("6")}}));

TEST(ServicesInputPlace, AnEntryStartingInTheLastColumnsStillTakesEveryKey) {
  ScriptHost host;
  Services sv(host);
  sv.setScreenMode();
  sv.locate(3, 77);
  host.load("type 12345\\r");
  EXPECT_EQ(sv.inputNumber("N:"), 12345);
  // The prompt fills columns 77 and 78; column 79 is the room for the entry.
  EXPECT_EQ(reader().row(sv.screen(), 3), std::string(76, ' ') + "N:5");
  EXPECT_EQ(sv.screen().textRow(), 4);
}

TEST(ServicesInputPlace, ThePromptIsPrintedUnchangedAtTheTextPosition) {
  ScriptHost host;
  Services sv(host);
  sv.setScreenMode();
  sv.locate(5, 3);
  host.load("type 7\\r");
  EXPECT_EQ(sv.inputNumber("   Count:"), 7);
  // Two blanks come from starting in column 3 and three from the prompt itself.
  EXPECT_EQ(reader().row(sv.screen(), 5), "     Count:7");
  EXPECT_EQ(sv.screen().textRow(), 6);
}

TEST(ServicesInputPlace, RefusalsAtTheBottomScrollTheScreen) {
  ScriptHost host;
  Services sv(host);
  sv.setScreenMode();
  // Row 29 is the last row the text can use before it scrolls. The first Enter, the refusal
  // message and the second Enter each move the text up by one, so the first entry ends on row 29 -
  // 3 = 26.
  sv.locate(29, 1);
  host.load("type abc\\r\ntype 5\\r");
  EXPECT_EQ(sv.inputNumber("N:"), 5);
  EXPECT_EQ(reader().row(sv.screen(), 26), "N:abc");
  EXPECT_EQ(reader().row(sv.screen(), 27), "Redo from start");
  EXPECT_EQ(reader().row(sv.screen(), 28), "N:5");
  EXPECT_EQ(reader().row(sv.screen(), 29), "");
  EXPECT_EQ(sv.screen().textRow(), 29);
}

TEST(ServicesInputPlace, WaitingForKeysKeepsPolling) {
  ScriptHost host;
  Services sv(host);
  host.load("wait 1\ntype 3\\r");
  EXPECT_EQ(sv.inputNumber(""), 3);
  // The key comes only after one virtual second, and that second must be spent in at least 200
  // poll passes.
  EXPECT_GE(host.pollPasses(), 200u);
  // A script that runs out ends the program rather than hanging.
  EXPECT_THROW(sv.inputNumber(""), ProgramEnd);
}

// Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The range is tested after
// rounding: -32768.5 becomes -32768 and is accepted, while 32767.5 becomes 32768 and overflows. D
// marks an exponent just as E does.
TEST(NumberEntryJudge, RoundsLikeAnIntegerTargetAndRefusesTheRest) {
  using V = NumberEntry::Verdict;
  const struct {
    const char* line;
    V verdict;
    int value;
  } cases[] = {
      {"0", V::Accepted, 0},          {"+8", V::Accepted, 8},          {"  12  ", V::Accepted, 12},
      {"\t3", V::Accepted, 3},        {"3.5", V::Accepted, 4},         {"2.5", V::Accepted, 2},
      {"-2.5", V::Accepted, -2},      {".5", V::Accepted, 0},          {"5.", V::Accepted, 5},
      {"1e2", V::Accepted, 100},      {"1D3", V::Accepted, 1000},      {"25E-1", V::Accepted, 2},
      {"32767.4", V::Accepted, 32767}, {"-32768.4", V::Accepted, -32768}, {"-32768.5", V::Accepted, -32768},
      {"32767.5", V::Overflow, 0},    {"1e5", V::Overflow, 0},         {"1e999", V::Overflow, 0},
      {"99999999999999999999", V::Overflow, 0},
      {".", V::Redo, 0},              {"-", V::Redo, 0},               {"1 2", V::Redo, 0},
      {"1,", V::Redo, 0},             {",", V::Redo, 0},               {"1e", V::Redo, 0},
      {"e5", V::Redo, 0},             {"--1", V::Redo, 0},             {"0x10", V::Redo, 0},
      {"inf", V::Redo, 0},            {"nan", V::Redo, 0},             {"5 x", V::Redo, 0},
  };
  for (const auto& c : cases) {
    NumberEntry e = judgeNumberEntry(c.line);
    EXPECT_EQ(e.verdict, c.verdict) << c.line;
    // The value is compared only for accepted lines; the zeros beside the other verdicts are
    // fillers.
    if (c.verdict == V::Accepted) {
      EXPECT_EQ(e.value, c.value) << c.line;
    }
  }
}

// A number's size has to be judged with its exponent applied: 1 followed by 400 zeros is beyond a
// double, yet with e-400 it is 1. Form comes before range, so 400 digits and a comma ask for a
// redo rather than report an overflow.
TEST(NumberEntryJudge, LongLinesAreJudgedWhole) {
  using V = NumberEntry::Verdict;
  const struct {
    std::string line;
    V verdict;
    int value;
  } cases[] = {
      {std::string(1000, '0') + "5", V::Accepted, 5},
      {std::string(40, ' ') + "-7" + std::string(40, ' '), V::Accepted, -7},
      {"1" + std::string(400, '0') + "e-400", V::Accepted, 1},
      {"0." + std::string(400, '0') + "1", V::Accepted, 0},
      {"-" + std::string(400, '9'), V::Overflow, 0},
      {"3" + std::string(400, '0'), V::Overflow, 0},
      {"7" + std::string(400, ' ') + "x", V::Redo, 0},
      {std::string(400, '1') + ",", V::Redo, 0},
  };
  for (const auto& c : cases) {
    NumberEntry e = judgeNumberEntry(c.line);
    // Only the length and the first 12 characters are printed, to keep a failure message readable.
    EXPECT_EQ(e.verdict, c.verdict) << c.line.size() << " characters: " << c.line.substr(0, 12) << "...";
    if (c.verdict == V::Accepted) {
      EXPECT_EQ(e.value, c.value) << c.line.substr(0, 12);
    }
  }
}

TEST(EntryLineShown, TheRowShowsTheWholeLineOrItsEnd) {
  EntryLine line(3);
  EXPECT_EQ(line.shown(), "");
  // Erasing an empty line reports false, so a caller can tell that nothing changed.
  EXPECT_FALSE(line.erase());
  for (char c : std::string("12345")) line.type(c);
  EXPECT_EQ(line.text(), "12345");
  EXPECT_EQ(line.shown(), "345");
  EXPECT_TRUE(line.erase());
  EXPECT_TRUE(line.erase());
  // Two erasures leave "123", which just fits the width of 3, so the hidden start comes back into
  // view; the next one shortens what is shown.
  EXPECT_EQ(line.shown(), "123");
  EXPECT_TRUE(line.erase());
  EXPECT_EQ(line.shown(), "12");
}

}  // namespace
