#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/mouse.h"
#include "core/state/program.h"
#include "hosts/script/script_host.h"
#include "platform/program_end.h"
#include "platform/services.h"
#include "tests/support/screen_text.h"
#include "ui/rules.h"

namespace {

// A colour that none of the expected lines is printed in.
constexpr int kUntouched = 8;

// A host that greys the whole screen right after the rules screen has cleared it,
// so that every printed cell, blanks included, shows as a black cell: leading and
// trailing blanks become visible.
struct GreyingHost : ScriptHost {
  Services* sv = nullptr;
  bool armed = false;
  bool takeBreak() override {
    // The corner pixel tells when the screen has been cleared: show() sets it to 5, and only the
    // clearing brings it to 0. Disarming comes with the first fill, as a later one would wipe out
    // the printed text.
    if (armed && sv && sv->screen().at(639, 479) == 0) {
      armed = false;
      sv->screen().filledBox(0, 0, 639, 479, kUntouched);
    }
    return ScriptHost::takeBreak();
  }
};

// The host is declared before the services and the program that are built on it, so it exists
// first and goes last.
struct RulesFixture {
  explicit RulesFixture(std::string_view script) : sv(host), p(sv) {
    // The wait added at the end keeps the script from running out as soon as the test's own lines
    // are used up.
    host.load(std::string(script) + "\nwait 30\n");
    host.sv = &sv;
    sv.seedRandom(1);
    initMouse(p);
    p.iterationCount = 3;
  }
  // Returns true only if showRules comes back by itself; a program end thrown on the way gives
  // false, which the tests assert against.
  bool show() {
    // Must come before arming: on a corner that is already 0 the host would grey the screen too
    // early, and the clearing would then remove the grey.
    sv.screen().setPixel(639, 479, 5);
    host.armed = true;
    try {
      showRules(p);
    } catch (const ProgramEnd&) {
      return false;
    }
    return true;
  }
  std::string row(int r) const { return text.row(sv.screen(), r, kUntouched); }
  std::vector<int> inks(int r) const { return text.inks(sv.screen(), r, kUntouched); }

  GreyingHost host;
  Services sv;
  Program p;
  ScreenText text;
};

struct Line {
  int color;
  std::string text;
};

// The fixed part of the screen, rows 1 to 23.
const std::vector<Line>& fixedLines() {
  static const std::vector<Line> lines = {
      {2, ""},
      {2, "      Lange su laukeliu [Meniu] nusipieskite fraktalo elementa."},
      {2, " Pasirinke meniu komanda [Pradines], nusipieskite pradini kontura,"},
      {2, " ant kurio programa nupies fraktala, kai pasirinksite [Meniu] komanda"},
      {2, " [Vykdyk]. Jei pradinio konturo nepasirinksite, programa pati ji "},
      {2, " parinks - tai bus viena linija istrizai ekranui."},
      {2, ""},
      {2, "      Kiekvienas naujas elementas konstruojamas vektoriaus kaireje"},
      {2, " puseje (sukant pries laikrodzio rodykle), todel ziurekite, kaip"},
      {2, " piesiate linijas."},
      {2, ""},
      {4, "      Atminkite, kad atmintis smarkiai ribota (Ortvik), todel"},
      {4, " nepersistenkite piesdami didelius fraktalus, nes staiga gali"},
      {4, " programa \"nuluzti\". Konstruojant fraktalo pradini elementa,"},
      {4, " sukuriamas 50 vektoriu masyvas, visam fraktalui - 14500 vektoriu masyvas."},
      {4, ""},
      {4, " Programa bet kada galite nutraukti spusteleje <Ctrl+Break>."},
      {4, ""},
      {6, "      Konstruojant fraktala, jo atkarpos (vektoriai) yra suskaidomi"},
      {6, " i pradinio fraktalo elemento vektoriu skaiciu, ir visi nauji vektoriai"},
      {6, " surasomi i masyva. Iteraciju skaicius - tai sios proceduros atlikimo"},
      {6, " skaicius. "},
      {6, ""},
  };
  return lines;
}

void expectLines(const RulesFixture& f, int firstRow, const std::vector<Line>& lines) {
  int r = firstRow;
  for (const Line& line : lines) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(f.row(r), line.text);
    // A row of blanks has no ink to read, so its colour is not compared. Elsewhere the list must
    // hold exactly one colour, which also rules out a row printed in two.
    if (line.text.find_first_not_of(' ') != std::string::npos) {
      EXPECT_EQ(f.inks(r), std::vector<int>{line.color});
    }
    ++r;
  }
}

TEST(RulesScreen, BeforeAnyBuildShowsEveryLineAndTheUsageZero) {
  RulesFixture f("type n");
  ASSERT_TRUE(f.show());
  expectLines(f, 1, fixedLines());
  expectLines(f, 24,
              {{2, "   Masyvo panaudojimas:  0 "},
               {11, "   Dabar iteracijus skaicius yra 3 "},
               {11, "   Ar norite ji pakeisti?(t/n)"}});
  // An empty row 27 shows that the answer n did not open the prompt.
  EXPECT_EQ(f.row(27), "");
  EXPECT_EQ(f.p.iterationCount, 3);
}

TEST(RulesScreen, AfterACappedBuildShowsTheWarningInsteadOfTheUsage) {
  RulesFixture f("type n");
  // The mark 1 stands for a build that hit the limit and is not shown as a count. The warning
  // comes after the iteration line, whereas the usage comes before it, so the question is on row
  // 26 in both cases.
  f.p.usageMark = 1;
  f.p.iterationCount = 9;
  ASSERT_TRUE(f.show());
  expectLines(f, 1, fixedLines());
  expectLines(f, 24,
              {{11, "   Dabar iteracijus skaicius yra 9 "},
               {11, "   Jums deretu ji pakeisti, nes masyvo riba(14500) jau virsyta"},
               {11, "   Ar norite ji pakeisti?(t/n)"}});
  EXPECT_EQ(f.row(27), "");
}

TEST(RulesScreen, ReportsTheVectorsUsedAndANegativeCount) {
  RulesFixture f("click 10 10");
  f.p.usageMark = 4096;
  f.p.iterationCount = -2;
  ASSERT_TRUE(f.show());
  // A number has a place for its sign in front and a blank behind: 3 gives "yra 3 ", -2 gives
  // "yra-2 ".
  expectLines(f, 24, {{2, "   Masyvo panaudojimas:  4096 "}, {11, "   Dabar iteracijus skaicius yra-2 "}});
  EXPECT_EQ(f.p.iterationCount, -2);
}

TEST(RulesScreen, OnlyTOpensThePrompt) {
  struct Case {
    const char* input;
    bool prompt;
  };
  const Case cases[] = {{"type t", true},      {"type T", true},        {"type n", false}, {"type y", false},
                        {"type \\r", false},   {"click 300 300", false}, {"click 300 300 right", false},
                        {"key f1", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    // The 5 is typed in every case but reaches the count only through the prompt; otherwise the
    // fixture's 3 remains.
    RulesFixture f(std::string(c.input) + "\ntype 5\\r");
    ASSERT_TRUE(f.show());
    EXPECT_EQ(f.row(27), c.prompt ? "   Iveskite nauja iteraciju skaiciu:5" : "");
    EXPECT_EQ(f.p.iterationCount, c.prompt ? 5 : 3);
  }
}

TEST(RulesScreen, PromptRefusesBadEntriesAndTakesAnEmptyOneAsZero) {
  struct Case {
    const char* typed;
    int16_t value;
    std::vector<std::string> rows;  // from row 27 on
  };
  // 40000 does not fit in int16_t and gets an overflow message before the request to retry; abc
  // gets the request alone. Each refusal prints the prompt again, so the accepted entry stands on
  // a later row.
  const Case cases[] = {
      {"5\\r", 5, {"   Iveskite nauja iteraciju skaiciu:5", ""}},
      {"\\r", 0, {"   Iveskite nauja iteraciju skaiciu:", ""}},
      {"40000\\r7\\r", 7,
       {"   Iveskite nauja iteraciju skaiciu:40000", "Overflow", "Redo from start",
        "   Iveskite nauja iteraciju skaiciu:7"}},
      {"abc\\r-4\\r", -4,
       {"   Iveskite nauja iteraciju skaiciu:abc", "Redo from start", "   Iveskite nauja iteraciju skaiciu:-4"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    RulesFixture f(std::string("type t\ntype ") + c.typed);
    ASSERT_TRUE(f.show());
    EXPECT_EQ(f.p.iterationCount, c.value);
    // The screen scrolls once the entry reaches the last rows: find the first prompt.
    int first = 0;
    // The rfind from position 0 tests for a prefix, and the loop stops at the topmost match, the
    // first prompt even when it was repeated.
    for (int r = 1; r <= 30 && !first; ++r)
      if (f.row(r).rfind("   Iveskite", 0) == 0) first = r;
    ASSERT_GT(first, 0);
    for (std::size_t i = 0; i < c.rows.size(); ++i) {
      int r = first + static_cast<int>(i);
      // Expected rows that would fall below row 30, the last one, are left out.
      if (r > 30) break;
      // Rows scrolled in are blank rather than untouched.
      std::string shown = f.row(r);
      while (!shown.empty() && shown.back() == ' ') shown.pop_back();
      EXPECT_EQ(shown, c.rows[i]) << "row " << r;
    }
    // The rules text stays above the prompt.
    EXPECT_EQ(f.row(first - 1), "   Ar norite ji pakeisti?(t/n)");
  }
}

}  // namespace
