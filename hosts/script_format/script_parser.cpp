#include "hosts/script_format/script_parser.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "hosts/common/start_options.h"
#include "hosts/script_format/script_reader.h"
#include "hosts/script_format/virtual_clock.h"
#include "platform/scan_codes.h"
#include "platform/screen.h"

ScriptError::ScriptError(int lineNumber, const std::string& message)
    : std::runtime_error("line " + std::to_string(lineNumber) + ": " + message), line(lineNumber) {}

namespace {

using Kind = ScriptCommand::Kind;

// The words between blanks (space, tab, line ends, vertical tab, form feed).
// Split by hand: a string stream would bring the whole of the C++ locale into
// the page.
std::vector<std::string> words(std::string_view line) {
  constexpr std::string_view kBlanks = " \t\n\v\f\r";
  std::vector<std::string> out;
  for (std::size_t at = line.find_first_not_of(kBlanks); at != std::string_view::npos;) {
    const std::size_t end = std::min(line.find_first_of(kBlanks, at), line.size());
    out.emplace_back(line.substr(at, end - at));
    at = line.find_first_not_of(kBlanks, end);
  }
  return out;
}

constexpr int kScreenRight = Screen::kWidth - 1;
constexpr int kScreenBottom = Screen::kHeight - 1;
constexpr int kDragStepPixels = 4;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The whole word must be used up: 12x stops strtol at the x and is refused. A number too big for a
// long comes back as the largest or smallest long, which lies outside the ranges asked for here.
long toWhole(const std::string& w, long low, long high, int line) {
  char* end = nullptr;
  long v = std::strtol(w.c_str(), &end, 10);
  if (w.empty() || *end != '\0' || v < low || v > high)
    throw ScriptError(line, "not a whole number from " + std::to_string(low) + " to " + std::to_string(high) +
                                ": " + printable(w));
  return v;
}

// Coordinates may lie off the screen, within reason; the mouse stops at its edge.
int toX(const std::string& w, int line) { return std::clamp<int>(toWhole(w, -100000, 100000, line), 0, kScreenRight); }
int toY(const std::string& w, int line) { return std::clamp<int>(toWhole(w, -100000, 100000, line), 0, kScreenBottom); }

double toSeconds(const std::string& w, int line) {
  char* end = nullptr;
  double v = std::strtod(w.c_str(), &end);
  // strtod also reads inf and nan. A nan would pass both the sign check and the limit below, so
  // isfinite has to catch it.
  if (w.empty() || *end != '\0' || !std::isfinite(v) || v < 0)
    throw ScriptError(line, "not a number of seconds: " + printable(w));
  if (v > script_limits::kWaitSeconds)
    throw ScriptError(line, "a wait of at most " + std::to_string(int(script_limits::kWaitSeconds)) +
                                " seconds, please: " + printable(w));
  return v;
}

int toButtons(const std::string& w, int line) {
  if (w == "left") return 1;
  if (w == "right") return 2;
  if (w == "both") return 3;
  throw ScriptError(line, "not a button (left, right, both): " + printable(w));
}

// The line without its comment; a '#' after a backslash is typed, not a comment.
std::string_view withoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    // Steps over the escaped character too. Two backslashes before a # are thus a pair of their
    // own, and the # does start a comment.
    if (line[i] == '\\') ++i;
    else if (line[i] == '#') return line.substr(0, i);
  }
  return line;
}

// Takes off the \r of a CRLF line as well. Blanks at the end of a type line go too, so a script
// has to write \s for them.
std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string unescape(std::string_view text, int line) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // A backslash followed only by blanks ends up here as well, since trimRight has removed them.
    if (++i == text.size()) throw ScriptError(line, "a lone backslash at the end of type");
    switch (text[i]) {
      case 'e': out += '\x1b'; break;
      case 'r': out += '\r'; break;
      case 'b': out += '\b'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      case '#': out += '#'; break;
      case '\\': out += '\\'; break;
      default: throw ScriptError(line, "unknown escape \\" + printable(text.substr(i, 1)));
    }
  }
  return out;
}

struct Builder {
  std::vector<ScriptCommand>& out;
  int line;

  // The reference points into `out` and holds only until the next add, which may move the vector's
  // storage.
  ScriptCommand& add(Kind kind) {
    ScriptCommand c;
    c.kind = kind;
    c.line = line;
    out.push_back(c);
    return out.back();
  }
  void move(int x, int y) {
    auto& c = add(Kind::Move);
    c.x = x;
    c.y = y;
  }
  void press(int buttons) { add(Kind::Press).buttons = buttons; }
  void key(std::string text) { add(Kind::Key).text = std::move(text); }
};

// "build B pass N" or, as sessions recorded before builds were named had it,
// "pass N" alone for the first build.
void shotMoment(const std::vector<std::string>& w, int line, ScriptCommand& c) {
  const bool named = w.size() == 6 && w[2] == "build" && w[4] == "pass";
  if (!named && !(w.size() == 4 && w[2] == "pass"))
    throw ScriptError(line, printable(w[0]) + " takes only \"build B pass N\" or \"pass N\" after its file");
  c.build = named ? static_cast<int>(toWhole(w[3], 1, script_limits::kBuild, line)) : 1;
  c.buildPass = static_cast<int>(toWhole(w.back(), 1, script_limits::kBuildPass, line));
}

// Rounds up, so that no move is longer than 4 pixels on either axis: from (0, 0) to (10, 4) the
// longer way is 10, and (10 + 3) / 4 gives 3 moves. A drag that ends where it starts gives 0.
int dragSteps(const ScriptCommand& c) {
  return (std::max(std::abs(c.x2 - c.x), std::abs(c.y2 - c.y)) + kDragStepPixels - 1) / kDragStepPixels;
}

// One line's words and its text without the comment, for the command it names.
struct Line {
  const std::vector<std::string>& w;
  std::string_view text;
  Builder& b;
  int number;
};

void parseType(const Line& l) {
  // The rest of the line after one blank, blanks included.
  std::size_t start = l.text.find("type") + 4;
  if (start < l.text.size()) ++start;
  std::string keys = unescape(l.text.substr(start), l.number);
  if (keys.empty()) throw ScriptError(l.number, "type needs some text");
  if (keys.size() > script_limits::kTypeCharacters)
    throw ScriptError(l.number, "type at most " + std::to_string(script_limits::kTypeCharacters) +
                                    " characters a line, please (this one has " + std::to_string(keys.size()) + ")");
  l.b.add(Kind::Type).text = std::move(keys);
}

void parseMove(const Line& l) { l.b.move(toX(l.w[1], l.number), toY(l.w[2], l.number)); }

void parsePress(const Line& l) { l.b.press(l.w.size() == 2 ? toButtons(l.w[1], l.number) : 1); }

void parseRelease(const Line& l) { l.b.add(Kind::Release); }

void parseClick(const Line& l) {
  const int buttons = l.w.size() == 4 ? toButtons(l.w[3], l.number) : 1;
  l.b.move(toX(l.w[1], l.number), toY(l.w[2], l.number));
  l.b.press(buttons);
  l.b.add(Kind::Release);
}

void parseDrag(const Line& l) {
  auto& c = l.b.add(Kind::Drag);
  c.x = toX(l.w[1], l.number);
  c.y = toY(l.w[2], l.number);
  c.x2 = toX(l.w[3], l.number);
  c.y2 = toY(l.w[4], l.number);
}

void parseKey(const Line& l) {
  if (l.w[1] == "ctrl-break") {
    l.b.add(Kind::Break);
    return;
  }
  std::string k = keyForName(l.w[1]);
  if (k.empty()) throw ScriptError(l.number, "unknown key name: " + printable(l.w[1]));
  l.b.key(k);
}

void parseWait(const Line& l) {
  auto& c = l.b.add(Kind::Wait);
  if (l.w.size() == 3) {
    if (l.w[2] != "passes") throw ScriptError(l.number, "wait takes SECONDS or \"N passes\"");
    c.passes = toWhole(l.w[1], 0, script_limits::kWaitPasses, l.number);
    // As long as the replay's clock takes for them, for the limit of all the waits.
    c.seconds = static_cast<double>(c.passes) * VirtualClock::kPassSeconds;
  } else {
    c.seconds = toSeconds(l.w[1], l.number);
  }
}

// What follows an svg's file, as pairs of words in any order: when it is taken
// (as a shot's moment) and how it is laid out.
void svgWords(const std::vector<std::string>& w, int line, ScriptCommand& c) {
  std::vector<std::string> moment{w[0], w[1]};
  bool pens = false, paper = false;
  for (std::size_t i = 2; i < w.size(); i += 2) {
    if (i + 1 == w.size()) throw ScriptError(line, "svg's " + printable(w[i]) + " needs a word after it");
    const std::string& name = w[i];
    const std::string& value = w[i + 1];
    if (name == "build" || name == "pass") {
      moment.push_back(name);
      moment.push_back(value);
    } else if (name == "pens" && !pens) {
      if (value != "one") throw ScriptError(line, "svg takes \"pens one\", not \"pens " + printable(value) + "\"");
      c.drawing.onePen = pens = true;
    } else if (name == "paper" && !paper) {
      const std::optional<Paper> named = paperNamed(value);
      if (!named || *named == Paper::Screen)
        throw ScriptError(line, "svg takes paper a4, a3 or letter, not " + printable(value));
      c.drawing.paper = *named;
      paper = true;
    } else {
      throw ScriptError(line, "svg takes \"build B pass N\", \"pens one\" and \"paper a4|a3|letter\" after its "
                              "file, each once, not " + printable(name));
    }
  }
  if (moment.size() > 2) shotMoment(moment, line, c);
}

// A command that writes a file: its name must end in `suffix`.
ScriptCommand& outputCommand(const Line& l, Kind kind, std::string_view suffix) {
  const std::string& file = l.w[1];
  if (file.size() <= suffix.size() || !std::string_view(file).ends_with(suffix))
    throw ScriptError(l.number, l.w[0] + " needs a file name ending in " + std::string(suffix));
  auto& c = l.b.add(kind);
  c.text = file;
  return c;
}

// A shot and a dump may name the moment they are taken.
void parseOutput(const Line& l, Kind kind, std::string_view suffix) {
  auto& c = outputCommand(l, kind, suffix);
  if (l.w.size() > 2) shotMoment(l.w, l.number, c);
}

void parseShot(const Line& l) { parseOutput(l, Kind::Shot, ".png"); }
void parseDump(const Line& l) { parseOutput(l, Kind::Dump, ".json"); }
// svg FILE.svg [build B pass N] [pens one] [paper P]
void parseSvg(const Line& l) { svgWords(l.w, l.number, outputCommand(l, Kind::Svg, ".svg")); }
void parseMeasures(const Line& l) { parseOutput(l, Kind::Measures, ".json"); }

void parseExpectExit(const Line& l) { l.b.add(Kind::ExpectExit); }

void parseOpen(const Line& l) { l.b.add(Kind::Open).text = l.w[1]; }

// Each command by its name, with how many words its line has (the name
// included); type takes the rest of its line as it stands.
struct CommandSyntax {
  std::string_view name;
  std::size_t fewestWords, mostWords;
  void (*parse)(const Line&);
};
constexpr std::size_t kAnyWords = std::numeric_limits<std::size_t>::max();
constexpr CommandSyntax kCommands[] = {
    {"type", 1, kAnyWords, parseType},
    {"move", 3, 3, parseMove},
    {"press", 1, 2, parsePress},
    {"release", 1, 1, parseRelease},
    {"click", 3, 4, parseClick},
    {"drag", 5, 5, parseDrag},
    {"key", 2, 2, parseKey},
    {"wait", 2, 3, parseWait},
    {"shot", 2, 6, parseShot},
    {"dump", 2, 2, parseDump},
    {"svg", 2, 10, parseSvg},
    {"measures", 2, 2, parseMeasures},
    {"expect-exit", 1, 1, parseExpectExit},
    {"open", 2, 2, parseOpen},
};

}  // namespace

bool isCommandName(std::string_view word) {
  return std::any_of(std::begin(kCommands), std::end(kCommands),
                     [word](const CommandSyntax& c) { return c.name == word; });
}

std::vector<ScriptCommand> parseScript(std::string_view text) {
  ScriptReader reader;
  reader.feed(text);
  reader.end();
  return std::move(reader.commands());
}

void parseScriptLine(std::string_view raw, int line, std::vector<ScriptCommand>& out) {
  const std::string_view text = trimRight(withoutComment(raw));
  const auto w = words(text);
  if (w.empty()) return;
  Builder b{out, line};
  for (const CommandSyntax& command : kCommands) {
    if (command.name != w[0]) continue;
    if (w.size() < command.fewestWords || w.size() > command.mostWords)
      throw ScriptError(line, "wrong number of arguments for " + printable(w[0]));
    command.parse(Line{w, text, b, line});
    return;
  }
  throw ScriptError(line, "unknown command: " + printable(w[0]));
}

namespace {

struct NamedControl {
  std::string_view name;
  char key;
};
// Both lookups take the first match, so each name and each key must stand here only once.
constexpr NamedControl kControlKeys[] = {{"esc", '\x1b'}, {"enter", '\r'}, {"backspace", '\b'}, {"tab", '\t'}};

struct NamedExtended {
  std::string_view name;
  int scan;
};
constexpr NamedExtended kCursorKeys[] = {
    {"up", scan_code::kUp},         {"down", scan_code::kDown},     {"left", scan_code::kLeft},
    {"right", scan_code::kRight},   {"home", scan_code::kHome},     {"end", scan_code::kEnd},
    {"pgup", scan_code::kPageUp},   {"pgdn", scan_code::kPageDown}, {"ins", scan_code::kInsert},
    {"del", scan_code::kDelete}};

}  // namespace

std::string keyForName(std::string_view name) {
  for (const auto& k : kControlKeys)
    if (k.name == name) return std::string(1, k.key);
  // No name in the tables starts with f, so such a word can be settled here without looking
  // further. f0, f01 and f13 all give the empty string.
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f') {
    std::string digits(name.substr(1));
    if (digits.find_first_not_of("0123456789") == std::string::npos && digits[0] != '0') {
      int n = std::atoi(digits.c_str());
      if (n >= 1 && n <= 12) return scan_code::extendedKey(scan_code::function(n));
    }
    return {};
  }
  for (const auto& k : kCursorKeys)
    if (k.name == name) return scan_code::extendedKey(k.scan);
  return {};
}

std::string nameForKey(std::string_view key) {
  // The length tells the two shapes of key string apart: one byte for a character, or a NUL
  // followed by a scan code.
  if (key.size() == 1) {
    for (const auto& k : kControlKeys)
      if (k.key == key[0]) return std::string(k.name);
  } else if (key.size() == 2 && key[0] == '\0') {
    // Without the cast a scan code of 0x80 or more could turn negative and match nothing.
    const int scan = static_cast<unsigned char>(key[1]);
    for (int n = 1; n <= 12; ++n)
      if (scan_code::function(n) == scan) return "f" + std::to_string(n);
    for (const auto& k : kCursorKeys)
      if (k.scan == scan) return std::string(k.name);
  }
  return {};
}

std::size_t ScriptCommand::stepCount() const {
  switch (kind) {
    case Kind::Drag: return static_cast<std::size_t>(dragSteps(*this)) + 3;  // move, press, the moves, release
    case Kind::Type: return text.size();
    default: return isInput() ? 1 : 0;
  }
}

ScriptCommand ScriptCommand::step(std::size_t i) const {
  ScriptCommand s;
  s.line = line;
  if (kind == Kind::Type) {
    s.kind = Kind::Key;
    s.text = std::string(1, text[i]);
    return s;
  }
  if (kind != Kind::Drag) return *this;
  // With 3 moves, step 0 goes to the start point, 1 presses, 2 to 4 move and 5 releases.
  const std::size_t steps = static_cast<std::size_t>(dragSteps(*this));
  if (i == 1) {
    s.kind = Kind::Press;
    s.buttons = 1;
  } else if (i == steps + 2) {
    s.kind = Kind::Release;
  } else {
    // The start point, then the moves towards the end.
    s.kind = Kind::Move;
    s.x = x;
    s.y = y;
    if (i > 0) {
      // Step 2 is the first move. Each point is worked out from the start, so rounding errors do
      // not add up: a way of 10 in 3 moves passes 3 and 7 and ends exactly on 10. When steps is 0,
      // step 2 is already the release and the division is not reached.
      const double move = double(i - 1);
      s.x += static_cast<int>(std::lround(double(x2 - x) * move / double(steps)));
      s.y += static_cast<int>(std::lround(double(y2 - y) * move / double(steps)));
    }
  }
  return s;
}

ScriptStart parseScriptStart(std::string_view text) {
  constexpr std::string_view kMark = "# zorvatika-replay ";
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  ScriptStart start;
  if (!text.starts_with(kMark)) return start;
  const std::vector<std::string> given = words(text.substr(kMark.size(), text.find('\n') - kMark.size()));
  for (std::size_t i = 0; i + 1 < given.size(); i += 2) {
    const std::string& option = given[i];
    const std::string& value = given[i + 1];
    if (option == "--seed") {
      start.seed = parseSeed(value);
      if (!start.seed) throw ScriptError(1, "--seed needs a whole number 0 or more: " + printable(value));
    } else if (option == "--clock") {
      start.clock = parseClock(value);
      if (!start.clock) throw ScriptError(1, "--clock needs HH:MM:SS or HH:MM:SS.ss: " + printable(value));
    } else if (option == "--lang") {
      start.language = parseLanguage(value);
      if (!start.language) throw ScriptError(1, languageRefusal(value));
    }
  }
  return start;
}
