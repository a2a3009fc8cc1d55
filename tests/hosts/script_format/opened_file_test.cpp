#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "hosts/common/svg_drawing.h"
#include "hosts/script_format/drawing_recipe.h"
#include "hosts/script_format/opened_file.h"
#include "hosts/script_format/script_parser.h"
#include "platform/drawing.h"

// What open plays of a file: a session as it is, a drawing's recipe, or why not.

namespace {

constexpr std::string_view kSession =
    "# zorvatika-replay --seed 4 --clock 10:00:00.00\nwait 0.2\ndrag 70 250 150 250\ntype mv\nwait 1.000\n";

TEST(OpenedFile, ASessionScriptPlaysAsItIs) {
  for (const std::string_view text : {kSession, std::string_view("\xEF\xBB\xBFwait 1\n"), std::string_view("move 1 2")}) {
    const OpenedFile f = scriptToOpen(text);
    EXPECT_TRUE(f.opened()) << f.refusal;
    EXPECT_FALSE(f.drawing);
    EXPECT_EQ(f.script, text);
  }
}

TEST(OpenedFile, ADrawingGivesItsRecipeBack) {
  Drawing d;
  d.begin(Drawing::Figure{{{70, 250, 150, 250}, {150, 250, 190, 190}}, {{105, 395, 305, 405}}, 5}, 10);
  const Drawing::Segment line{1, 2, 3, 4};
  const uint8_t color = 3;
  d.add(&line, &color, 1);
  const OpenedFile f = scriptToOpen(drawingFile(d));
  ASSERT_TRUE(f.opened()) << f.refusal;
  EXPECT_TRUE(f.drawing);
  EXPECT_EQ(f.script, recipeScript(d.figure()));
}

// Where an opened file starts: a session on its own seed, clock and language;
// a drawing only in its language; no language when none is named.
TEST(OpenedFile, ItsStartIsWhatItNames) {
  const OpenedFile session = scriptToOpen(kSession);
  ScriptStart start = openedStart(session);
  EXPECT_EQ(start.seed, 4u);
  ASSERT_TRUE(start.clock);
  EXPECT_DOUBLE_EQ(*start.clock, 10 * 3600.0);
  EXPECT_FALSE(start.language);

  start = openedStart(scriptToOpen("# zorvatika-replay --seed 4 --clock 10:00:00.00 --lang en\nwait 1\n"));
  EXPECT_EQ(start.language, Language::English);

  Drawing d;
  d.begin(Drawing::Figure{{{70, 250, 150, 250}}, {{105, 395, 305, 405}}, 4, Language::English}, 10);
  const Drawing::Segment line{1, 2, 3, 4};
  const uint8_t color = 3;
  d.add(&line, &color, 1);
  start = openedStart(scriptToOpen(drawingFile(d)));
  EXPECT_FALSE(start.seed);
  EXPECT_FALSE(start.clock);
  EXPECT_EQ(start.language, Language::English);
}

// A drawing passed through another program: references, CDATA, another layout.
TEST(OpenedFile, ARecipeIsReadAsXmlHasIt) {
  const std::string_view svg =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\">"
      "<metadata>\n  <zorvatika:recipe\n xmlns:zorvatika=\"urn:x-zorvatika:recipe:1\">wait 0.2\n"
      "# &lt;the element&gt; &amp; &#35;&#x21;\n<![CDATA[drag 1 2 3 4 # <b>\n]]>type mv\n"
      "</zorvatika:recipe></metadata></svg>";
  const OpenedFile f = scriptToOpen(svg);
  ASSERT_TRUE(f.opened()) << f.refusal;
  EXPECT_EQ(f.script, "wait 0.2\n# <the element> & #!\ndrag 1 2 3 4 # <b>\ntype mv\n");
}

// Saved again by Inkscape: the root's attributes on lines of their own, the
// metadata's too, ids added. Its recipe comes back; edited lines are noticed.
TEST(OpenedFile, ADrawingSavedByAnotherProgramGivesItsRecipeAndTellsOfEditedLines) {
  Drawing d;
  d.begin(Drawing::Figure{{{70, 250, 150, 250}}, {{105, 395, 305, 405}}, 4}, 10);
  const Drawing::Segment lines[] = {{1, 2, 3, 4}, {30, 40, 50, 60}};
  const uint8_t colors[] = {3, 4};
  d.add(lines, colors, 2);
  const std::string saved = drawingFile(d);
  auto replaced = [](std::string text, std::string_view from, std::string_view to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
  };
  const std::string relaid = replaced(replaced(saved, "<metadata id=\"zorvatika-recipe\" zorvatika:lines=",
                                               "<metadata\n     id = 'zorvatika-recipe'\n     zorvatika:lines="),
                                      "<path d=", "<path\n       id=\"path8\"\n       d=");
  const struct {
    std::string file;
    bool edited;
  } cases[] = {
      {saved, false},
      {relaid, false},
      {replaced(relaid, "M30,40 50,60", "M30,40 50,61"), true},                      // a point moved
      {replaced(saved, "<path d=\"M30,40 50,60\"/>", ""), true},                      // a layer's line deleted
      {replaced(saved, "<path d=\"M30,40 50,60\"/>", "<path d=\"m 30,40 20,20\"/>"), true},  // rewritten
  };
  for (const auto& c : cases) {
    const OpenedFile f = scriptToOpen(c.file);
    ASSERT_TRUE(f.opened()) << f.refusal;
    EXPECT_TRUE(f.drawing);
    EXPECT_EQ(f.script, recipeScript(d.figure()));
    EXPECT_EQ(f.linesEdited, c.edited) << c.file;
  }
  // Another metadata element is not the recipe's.
  EXPECT_FALSE(scriptToOpen("<svg><metadata id=\"other\">wait 1</metadata></svg>").opened());
}

TEST(OpenedFile, AnythingElseIsRefusedWithOneLine) {
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"", "empty"},
      {" \n\t\n", "empty"},
      {"# only a comment\n", "no input"},
      {std::string_view("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "PNG"},
      {"<svg xmlns=\"http://www.w3.org/2000/svg\"><g/></svg>", "without a Zorvatika recipe"},
      {"<svg><zorvatika:recipes>wait 1</zorvatika:recipes></svg>", "without a Zorvatika recipe"},
      {"<svg><zorvatika:recipe>wait 1", "cut off"},
      {"<svg><zorvatika:recipe/></svg>", "cut off"},
      {"<svg><zorvatika:recipe></zorvatika:recipe></svg>", "recipe is empty"},
      {"<svg><zorvatika:recipe>wait 1<b/></zorvatika:recipe></svg>", "something other than a script"},
      {"<svg><zorvatika:recipe>wait &nbsp;</zorvatika:recipe></svg>", "something other than a script"},
      {"<svg><zorvatika:recipe>wait &#0;</zorvatika:recipe></svg>", "something other than a script"},
      {"<svg><zorvatika:recipe>jump 3</zorvatika:recipe></svg>", "no script Zorvatika can play: line 1"},
      {"hello world\n", "neither a session script nor a drawing: text whose line 1 starts with no command"},
      {"drag 1 2 3\n", "neither a session script nor a drawing: line 1: wrong number of arguments for drag"},
      {std::string_view("move 1 2\n\0\x01\x02", 12), "neither a session script nor a drawing: line 2"},
  };
  for (const auto& [bytes, why] : cases) {
    const OpenedFile f = scriptToOpen(bytes);
    EXPECT_FALSE(f.opened()) << bytes;
    EXPECT_TRUE(f.script.empty());
    EXPECT_NE(f.refusal.find(why), std::string::npos) << f.refusal;
    EXPECT_EQ(f.refusal.find('\n'), std::string::npos) << f.refusal;
  }
}

// Any readable file may be named: one that does not start as a script is
// refused by its kind, none of its words shown.
TEST(OpenedFile, AFileThatIsNoScriptIsRefusedWithoutQuotingIt) {
  const std::string nuls(kMostOpenedBytes, '\0');
  const struct {
    std::string_view bytes, why, secret;
  } cases[] = {
      {"root:*:20228:0:99999:7:::\ndaemon:*:20228:0:99999:7:::\n", "text whose line 1 starts with no command", "root"},
      {"\n# keys\n  SECRET_TOKEN=abc123\n", "text whose line 3 starts with no command", "SECRET"},
      {"password hunter2\nwait 1\n", "text whose line 1 starts with no command", "hunter2"},
      {std::string_view("\x7f" "ELF\x02\x01\x01\0\0\0", 11), "binary data, not text", "ELF"},
      {nuls, "binary data, not text", std::string_view("\0", 1)},
  };
  for (const auto& c : cases) {
    const OpenedFile f = scriptToOpen(c.bytes);
    EXPECT_FALSE(f.opened());
    EXPECT_EQ(f.refusal, "neither a session script nor a drawing: " + std::string(c.why));
    EXPECT_EQ(f.refusal.find(c.secret), std::string::npos) << f.refusal;
  }
}

// The recipe builds the figure as a person would, with whole pixels.
TEST(OpenedFile, TheRecipeDrawsTheElementTheContourAndTheCount) {
  struct Case {
    Drawing::Figure figure;
    std::vector<std::string> lines;  // in this order, among others
    std::vector<std::string> absent;
  };
  const Case cases[] = {
      {{{{70, 250, 150, 250}, {150, 250, 190.4f, 189.6f}}, {{80, 440, 580, 50}}, 3},
       {"drag 70 250 150 250", "drag 150 250 190 190", "type m", "type v"},
       {"type d", "type y"}},
      {{{{70, 250, 150, 250}}, {{105, 395, 305, 405}, {305, 405, 395, 205}}, -2},
       {"drag 70 250 150 250", "type d", "drag 105 395 305 405", "drag 305 405 395 205", "click 600 300 right",
        "type y", "type t", "type -2\\r", "type v"},
       {}},
  };
  for (const Case& c : cases) {
    const std::string script = recipeScript(c.figure);
    EXPECT_NO_THROW(parseScript(script));
    std::size_t at = 0;
    for (const std::string& line : c.lines) {
      const std::size_t found = script.find("\n" + line + "\n", at);
      ASSERT_NE(found, std::string::npos) << line << " in\n" << script;
      at = found + 1;
    }
    for (const std::string& line : c.absent) EXPECT_EQ(script.find("\n" + line + "\n"), std::string::npos) << line;
  }
}

}  // namespace
