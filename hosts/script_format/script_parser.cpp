#include "hosts/script_format/script_parser.h"

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/scan_codes.h"

ScriptError::ScriptError(int lineNumber, const std::string& message)
    : std::runtime_error("line " + std::to_string(lineNumber) + ": " + message), line(lineNumber) {}

namespace {

using Kind = ScriptCommand::Kind;

std::vector<std::string> words(std::string_view line) {
  std::vector<std::string> out;
  std::istringstream in{std::string(line)};
  std::string w;
  while (in >> w) out.push_back(w);
  return out;
}

// Coordinates may lie off the screen (the driver clamps), within reason.
int toInt(const std::string& w, int line) {
  char* end = nullptr;
  long v = std::strtol(w.c_str(), &end, 10);
  if (w.empty() || *end != '\0' || v < -100000 || v > 100000)
    throw ScriptError(line, "not a whole number: " + w);
  return static_cast<int>(v);
}

double toSeconds(const std::string& w, int line) {
  char* end = nullptr;
  double v = std::strtod(w.c_str(), &end);
  if (w.empty() || *end != '\0' || !std::isfinite(v) || v < 0 || v > 1e7)
    throw ScriptError(line, "not a number of seconds: " + w);
  return v;
}

int toButtons(const std::string& w, int line) {
  if (w == "left") return 1;
  if (w == "right") return 2;
  if (w == "both") return 3;
  throw ScriptError(line, "not a button (left, right, both): " + w);
}

// The line without its comment; a '#' after a backslash is typed, not a comment.
std::string_view withoutComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '\\') ++i;
    else if (line[i] == '#') return line.substr(0, i);
  }
  return line;
}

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
    if (++i == text.size()) throw ScriptError(line, "a lone backslash at the end of type");
    switch (text[i]) {
      case 'e': out += '\x1b'; break;
      case 'r': out += '\r'; break;
      case 'b': out += '\b'; break;
      case 't': out += '\t'; break;
      case 's': out += ' '; break;
      case '#': out += '#'; break;
      case '\\': out += '\\'; break;
      default: throw ScriptError(line, std::string("unknown escape \\") + text[i]);
    }
  }
  return out;
}

struct Builder {
  std::vector<ScriptCommand>& out;
  int line;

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

void expectWords(const std::vector<std::string>& w, std::size_t low, std::size_t high, int line) {
  if (w.size() < low || w.size() > high)
    throw ScriptError(line, "wrong number of arguments for " + w[0]);
}

void parseLine(std::string_view raw, int line, std::vector<ScriptCommand>& out) {
  std::string_view text = trimRight(withoutComment(raw));
  auto w = words(text);
  if (w.empty()) return;
  Builder b{out, line};
  const std::string& name = w[0];
  if (name == "type") {
    // The rest of the line after one blank, blanks included.
    std::size_t start = text.find("type") + 4;
    if (start < text.size()) ++start;
    std::string keys = unescape(text.substr(start), line);
    if (keys.empty()) throw ScriptError(line, "type needs some text");
    for (char ch : keys) b.key(std::string(1, ch));
  } else if (name == "move") {
    expectWords(w, 3, 3, line);
    b.move(toInt(w[1], line), toInt(w[2], line));
  } else if (name == "press") {
    expectWords(w, 1, 2, line);
    b.press(w.size() == 2 ? toButtons(w[1], line) : 1);
  } else if (name == "release") {
    expectWords(w, 1, 1, line);
    b.add(Kind::Release);
  } else if (name == "click") {
    expectWords(w, 3, 4, line);
    int buttons = w.size() == 4 ? toButtons(w[3], line) : 1;
    b.move(toInt(w[1], line), toInt(w[2], line));
    b.press(buttons);
    b.add(Kind::Release);
  } else if (name == "drag") {
    expectWords(w, 5, 5, line);
    int x1 = toInt(w[1], line), y1 = toInt(w[2], line);
    int x2 = toInt(w[3], line), y2 = toInt(w[4], line);
    b.move(x1, y1);
    b.press(1);
    int dx = x2 - x1, dy = y2 - y1;
    int steps = (std::max(std::abs(dx), std::abs(dy)) + 3) / 4;
    for (int i = 1; i <= steps; ++i)
      b.move(x1 + static_cast<int>(std::lround(double(dx) * i / steps)),
             y1 + static_cast<int>(std::lround(double(dy) * i / steps)));
    b.add(Kind::Release);
  } else if (name == "key") {
    expectWords(w, 2, 2, line);
    if (w[1] == "ctrl-break") {
      b.add(Kind::Break);
    } else {
      std::string k = keyForName(w[1]);
      if (k.empty()) throw ScriptError(line, "unknown key name: " + w[1]);
      b.key(k);
    }
  } else if (name == "wait") {
    expectWords(w, 2, 2, line);
    b.add(Kind::Wait).seconds = toSeconds(w[1], line);
  } else if (name == "shot" || name == "dump") {
    expectWords(w, 2, 2, line);
    const char* suffix = name == "shot" ? ".png" : ".json";
    std::string_view file = w[1];
    if (file.size() <= std::string_view(suffix).size() || !file.ends_with(suffix))
      throw ScriptError(line, name + " needs a file name ending in " + suffix);
    b.add(name == "shot" ? Kind::Shot : Kind::Dump).text = w[1];
  } else if (name == "expect-exit") {
    expectWords(w, 1, 1, line);
    b.add(Kind::ExpectExit);
  } else {
    throw ScriptError(line, "unknown command: " + name);
  }
}

}  // namespace

namespace {

struct NamedControl {
  std::string_view name;
  char key;
};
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
  if (key.size() == 1) {
    for (const auto& k : kControlKeys)
      if (k.key == key[0]) return std::string(k.name);
  } else if (key.size() == 2 && key[0] == '\0') {
    const int scan = static_cast<unsigned char>(key[1]);
    for (int n = 1; n <= 12; ++n)
      if (scan_code::function(n) == scan) return "f" + std::to_string(n);
    for (const auto& k : kCursorKeys)
      if (k.scan == scan) return std::string(k.name);
  }
  return {};
}

std::vector<ScriptCommand> parseScript(std::string_view text) {
  std::vector<ScriptCommand> out;
  int line = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    parseLine(text.substr(pos, end - pos), ++line, out);
    pos = end + 1;
  }
  return out;
}
