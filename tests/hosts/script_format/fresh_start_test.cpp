#include "hosts/script_format/fresh_start.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "hosts/script_format/drawing_recipe.h"
#include "hosts/script_format/script_cursor.h"

namespace {

OpenedFile drawingIn(Language language) {
  Drawing::Figure figure;
  figure.element = {{70, 250, 150, 250}};
  figure.contour = {{105, 405, 305, 405}};
  figure.iterations = 4;
  figure.language = language;
  OpenedFile file;
  file.script = recipeScript(figure);
  file.drawing = true;
  return file;
}

OpenedFile session(const std::string& text) { return scriptToOpen(text); }

std::string keysOf(const std::vector<ScriptCommand>& input) {
  std::string keys;
  for (const ScriptCommand& c : input)
    if (c.kind == ScriptCommand::Kind::Type) keys += c.text;
  return keys;
}

}  // namespace

// Where a fresh start begins: what the file names, else what the host was
// given, else the time of day's where the session is recorded or plays a file.
TEST(FreshStart, SeedAndClockComeFromTheFileTheOptionsOrTheTimeOfDay) {
  const SessionStart now{777, 9 * 3600.0};
  const OpenedFile named = session("# zorvatika-replay --seed 4 --clock 10:00:00.00\ndrag 1 1 9 9\n");
  const OpenedFile unnamed = session("drag 1 1 9 9\n");
  const ScriptStart given{55u, 11 * 3600.0, std::nullopt};
  const struct {
    const char* name;
    FreshStartAsked asked;
    std::optional<uint64_t> seed;
    std::optional<double> clock;
  } cases[] = {
      {"the window, neither recorded nor opened", {{}, Language::Lithuanian, nullptr, &now, false}, {}, {}},
      {"the window, recorded", {{}, Language::Lithuanian, nullptr, &now, true}, 777u, 9 * 3600.0},
      {"the window, a file that names its start", {{}, Language::Lithuanian, &named, &now, false}, 4u, 10 * 3600.0},
      {"the window, a file that names none", {{}, Language::Lithuanian, &unnamed, &now, false}, 777u, 9 * 3600.0},
      {"the page's query", {given, Language::Lithuanian, &unnamed, &now, true}, 55u, 11 * 3600.0},
      {"the file over the query", {given, Language::Lithuanian, &named, &now, true}, 4u, 10 * 3600.0},
      {"the replay tool's options", {given, Language::Lithuanian, &unnamed, nullptr, false}, 55u, 11 * 3600.0},
      {"the replay tool, nothing given", {{}, Language::Lithuanian, &unnamed, nullptr, false}, {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FreshStart start = freshStart(c.asked);
    EXPECT_EQ(start.seed, c.seed);
    EXPECT_EQ(start.clock, c.clock);
  }
}

// A recorded session keeps its own language (Lithuanian where its first line
// says none); a script without that line and every drawing take the session's,
// a drawing built again with that language's keys.
TEST(FreshStart, OnlyARecordedSessionBringsItsLanguage) {
  const OpenedFile english = session("# zorvatika-replay --seed 1 --clock 10:00:00.00 --lang en\ntype mr\n");
  const OpenedFile lithuanian = session("# zorvatika-replay --seed 1 --clock 10:00:00.00\ntype my\n");
  const OpenedFile own = session("drag 1 1 9 9\ntype mv\n");
  const OpenedFile drawnInEnglish = drawingIn(Language::English);
  const OpenedFile drawnInLithuanian = drawingIn(Language::Lithuanian);
  const struct {
    const char* name;
    const OpenedFile* file;
    Language session;
    Language expected;
    const char* keys;
  } cases[] = {
      {"an English session in Lithuanian", &english, Language::Lithuanian, Language::English, "mr"},
      {"a Lithuanian session in English", &lithuanian, Language::English, Language::Lithuanian, "my"},
      {"a script of one's own in English", &own, Language::English, Language::English, "mv"},
      {"an English drawing in Lithuanian", &drawnInEnglish, Language::Lithuanian, Language::Lithuanian, "mdmyt4\rmv"},
      {"a Lithuanian drawing in English", &drawnInLithuanian, Language::English, Language::English, "mcmry4\rmb"},
      {"a Lithuanian drawing in Lithuanian", &drawnInLithuanian, Language::Lithuanian, Language::Lithuanian,
       "mdmyt4\rmv"},
      {"no file, in English", nullptr, Language::English, Language::English, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const FreshStart start = freshStart({{}, c.session, c.file, nullptr, false});
    EXPECT_EQ(start.language, c.expected);
    EXPECT_EQ(keysOf(start.input), c.keys);
  }
  // A recipe of another form plays as it stands, in the language it names.
  OpenedFile odd;
  odd.script = "# zorvatika-replay --lang en\ndrag 1 1 9 9\ntype mb\n";
  odd.drawing = true;
  const FreshStart start = freshStart({{}, Language::Lithuanian, &odd, nullptr, false});
  EXPECT_EQ(start.language, Language::English);
  EXPECT_EQ(keysOf(start.input), "mb");
}

// What a live host plays of a file whose input ends the program: what comes
// before the last key, press or break among the steps the program took.
TEST(FreshStart, InputBeforeTheLastPressOrKeyOfTheStepsTaken) {
  const std::vector<ScriptCommand> input = parseScript("move 5 5\nwait 1\ntype ab\nclick 9 9\nwait 2\nmove 7 7\n");
  using Kind = ScriptCommand::Kind;
  const struct {
    uint64_t steps;
    std::vector<Kind> kept;
  } cases[] = {
      {0, {Kind::Move, Kind::Wait, Kind::Type, Kind::Move, Kind::Press, Kind::Release, Kind::Wait, Kind::Move}},
      {1, {Kind::Move, Kind::Wait, Kind::Type, Kind::Move, Kind::Press, Kind::Release, Kind::Wait, Kind::Move}},
      {2, {Kind::Move, Kind::Wait}},              // the first key of "ab"
      {3, {Kind::Move, Kind::Wait, Kind::Key}},   // its second: "a" stays, as a step of its own
      {4, {Kind::Move, Kind::Wait, Kind::Key}},   // the click's move
      {6, {Kind::Move, Kind::Wait, Kind::Type, Kind::Move}},  // its release: back to before its press
      {99, {Kind::Move, Kind::Wait, Kind::Type, Kind::Move}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.steps);
    std::vector<Kind> kinds;
    for (const ScriptCommand& k : beforeLastPressOrKey(input, c.steps)) kinds.push_back(k.kind);
    EXPECT_EQ(kinds, c.kept);
  }
}
