#include "hosts/script_format/drawing_recipe.h"

#include <cmath>
#include <vector>

#include "hosts/common/svg_drawing.h"
#include "hosts/script_format/script_parser.h"

namespace {

// The program starts with this contour and no way to draw it again (it lies
// off the contour editor's grid), so a figure on it leaves the editor alone.
constexpr Drawing::Segment kStartContour{80, 440, 580, 50};
// The program takes its time over each of these screens.
constexpr const char* kSettle = "wait 0.1\n";

std::string whole(float value) {
  const double rounded = std::isfinite(value) ? std::nearbyint(value) : 0.0;
  return std::to_string(static_cast<long>(std::fmax(-100000.0, std::fmin(100000.0, rounded))));
}

std::string drags(const std::vector<Drawing::Segment>& segments) {
  std::string out;
  for (const Drawing::Segment& s : segments)
    out += "drag " + whole(s.x1) + " " + whole(s.y1) + " " + whole(s.x2) + " " + whole(s.y2) + "\n";
  return out;
}

std::string vectors(std::size_t n) { return std::to_string(n) + (n == 1 ? " vector" : " vectors"); }

// The keys of the figure's language that the recipe presses.
struct RecipeKeys {
  char contour, rules, rulesYes, build;
};
RecipeKeys keysOf(Language language) {
  return language == Language::English ? RecipeKeys{'c', 'r', 'y', 'b'} : RecipeKeys{'d', 'y', 't', 'v'};
}

}  // namespace

std::string recipeScript(const Drawing::Figure& figure) {
  const RecipeKeys keys = keysOf(figure.language);
  // Another language than the program's own is named in the first line, as a
  // recorded session names it, so that the replay runs the program whose keys
  // these are.
  std::string out = figure.language == Language::Lithuanian
                        ? "\n"
                        : "# zorvatika-replay --lang " + std::string(codeOfLanguage(figure.language)) + "\n";
  out +=
      "# How to build this drawing again from a fresh start: a script for\n"
      "# zorvatika-replay, which plays it with \"open FILE.svg\".\n"
      "wait 0.2\n";
  out += "# The element, " + vectors(figure.element.size()) + ".\n" + drags(figure.element);
  if (!(figure.contour.size() == 1 && figure.contour[0] == kStartContour)) {
    out += "# The contour, " + vectors(figure.contour.size()) + ", in the contour editor.\n";
    out += std::string("type m\n") + kSettle + "type " + keys.contour + "\n" + kSettle + drags(figure.contour) +
           "click 600 300 right\n" + kSettle;
  }
  if (figure.iterations != 3) {
    out += "# " + std::to_string(figure.iterations) + " iterations, on the rules screen.\n";
    out += std::string("type m\n") + kSettle + "type " + keys.rules + "\n" + kSettle + "type " + keys.rulesYes +
           "\ntype " + std::to_string(figure.iterations) + "\\r\n" + kSettle;
  }
  out += std::string("# The build.\nmove 639 479\ntype m\n") + kSettle + "type " + keys.build + "\nwait 0.2\n";
  return out;
}

std::string drawingFile(const Drawing& drawing, const DrawingOptions& options) {
  return drawingSvg(drawing, recipeScript(drawing.figure()), options);
}

std::optional<Drawing::Figure> figureOfRecipe(std::string_view script) {
  using Kind = ScriptCommand::Kind;
  Drawing::Figure figure;
  std::vector<ScriptCommand> commands;
  try {
    figure.language = parseScriptStart(script).language.value_or(Language::Lithuanian);
    commands = parseScript(script);
  } catch (const ScriptError&) {
    return std::nullopt;
  }
  const RecipeKeys keys = keysOf(figure.language);
  const std::string menu = "m";
  const auto key = [](char c) { return std::string(1, c); };
  figure.contour = {kStartContour};
  figure.iterations = 3;
  enum class At { Element, Menu, Contour, RulesQuestion, RulesCount, Built } at = At::Element;
  bool contourDrawn = false;
  for (const ScriptCommand& c : commands) {
    // Only what builds the figure counts: a click's release follows its press.
    if (c.kind == Kind::Wait || c.kind == Kind::Move || c.kind == Kind::Release || c.kind == Kind::Svg ||
        c.kind == Kind::Shot)
      continue;
    const bool typed = c.kind == Kind::Type;
    switch (at) {
      case At::Element:
        if (c.kind == Kind::Drag) {
          figure.element.push_back({float(c.x), float(c.y), float(c.x2), float(c.y2)});
        } else if (typed && c.text == menu) {
          at = At::Menu;
        } else {
          return std::nullopt;
        }
        break;
      case At::Menu:
        if (!typed) return std::nullopt;
        if (c.text == key(keys.contour)) at = At::Contour;
        else if (c.text == key(keys.rules)) at = At::RulesQuestion;
        else if (c.text == key(keys.build)) at = At::Built;
        else return std::nullopt;
        break;
      case At::Contour:
        // Drags on the editor's grid; the right button's click ends it.
        if (c.kind == Kind::Drag) {
          if (!contourDrawn) figure.contour.clear();
          contourDrawn = true;
          figure.contour.push_back({float(c.x), float(c.y), float(c.x2), float(c.y2)});
        } else if (c.kind == Kind::Press && c.buttons == 2) {
          at = At::Element;
        } else {
          return std::nullopt;
        }
        break;
      case At::RulesQuestion:
        if (!typed || c.text != key(keys.rulesYes)) return std::nullopt;
        at = At::RulesCount;
        break;
      case At::RulesCount: {
        if (!typed || c.text.size() < 2 || c.text.back() != '\r') return std::nullopt;
        const std::string digits = c.text.substr(0, c.text.size() - 1);
        if (digits.size() > 4 || digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
        figure.iterations = 0;
        for (char d : digits) figure.iterations = figure.iterations * 10 + (d - '0');
        at = At::Element;
        break;
      }
      case At::Built:
        return std::nullopt;  // a recipe ends with its build
    }
  }
  if (at != At::Built || figure.element.empty()) return std::nullopt;
  return figure;
}
