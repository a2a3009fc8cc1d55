#include "hosts/script_format/opened_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <optional>
#include <system_error>

#include "hosts/common/svg_drawing.h"
#include "hosts/script_format/script_parser.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

OpenedFile refused(std::string why) {
  OpenedFile f;
  f.refusal = std::move(why);
  return f;
}

// One character reference or entity at the start of `text` (just after '&'):
// the character and how many bytes it took, or nothing for one a script never
// holds.
std::optional<std::pair<char, std::size_t>> entity(std::string_view text) {
  const std::size_t end = text.find(';');
  if (end == std::string_view::npos || end > 10) return std::nullopt;
  const std::string_view name = text.substr(0, end);
  constexpr std::pair<std::string_view, char> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
  for (const auto& [n, c] : kNamed)
    if (name == n) return std::pair{c, end + 1};
  if (name.size() < 2 || name[0] != '#') return std::nullopt;
  const bool hex = name[1] == 'x';
  const std::string digits(name.substr(hex ? 2 : 1));
  if (digits.empty() || digits.find_first_not_of(hex ? "0123456789abcdefABCDEF" : "0123456789") != std::string::npos)
    return std::nullopt;
  const long code = std::strtol(digits.c_str(), nullptr, hex ? 16 : 10);
  // A script is ASCII; a NUL or anything past it is no script's.
  if (code <= 0 || code > 127) return std::nullopt;
  return std::pair{static_cast<char>(code), end + 1};
}

// The text of the recipe element: its characters with references resolved and
// CDATA sections taken as they are. Nothing when it holds markup of its own.
std::optional<std::string> elementText(std::string_view content) {
  constexpr std::string_view kCdataOpen = "<![CDATA[", kCdataClose = "]]>";
  std::string out;
  std::size_t i = 0;
  while (i < content.size()) {
    const char c = content[i];
    if (c == '&') {
      const auto resolved = entity(content.substr(i + 1));
      if (!resolved) return std::nullopt;
      out += resolved->first;
      i += 1 + resolved->second;
    } else if (c == '<') {
      if (!content.substr(i).starts_with(kCdataOpen)) return std::nullopt;
      const std::size_t end = content.find(kCdataClose, i);
      if (end == std::string_view::npos) return std::nullopt;
      out += content.substr(i + kCdataOpen.size(), end - i - kCdataOpen.size());
      i = end + kCdataClose.size();
    } else {
      out += c;
      ++i;
    }
  }
  return out;
}

// The value of attribute `name` in a start tag, or nothing.
std::optional<std::string_view> attributeOf(std::string_view tag, std::string_view name) {
  for (std::size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    if (at == 0 || std::string_view(" \t\r\n").find(tag[at - 1]) == std::string_view::npos) continue;
    std::size_t i = at + name.size();
    while (i < tag.size() && std::string_view(" \t\r\n").find(tag[i]) != std::string_view::npos) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::string_view(" \t\r\n").find(tag[i]) != std::string_view::npos) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    const std::size_t end = tag.find(tag[i], i + 1);
    if (end == std::string_view::npos) return std::nullopt;
    return tag.substr(i + 1, end - i - 1);
  }
  return std::nullopt;
}

// Where the recipe is: its start tag and its content, in the metadata
// element named for it or in the element drawings held it in before.
struct RecipePlace {
  std::string_view tag, content;
  bool found = false, whole = false;
};

RecipePlace findRecipe(std::string_view xml, std::string_view open, std::string_view close, bool byId) {
  RecipePlace place;
  for (std::size_t at = xml.find(open); at != std::string_view::npos; at = xml.find(open, at + 1)) {
    const std::size_t after = at + open.size();
    if (after >= xml.size() || std::string_view(">/ \t\r\n").find(xml[after]) == std::string_view::npos) continue;
    const std::size_t tagEnd = xml.find('>', at);
    if (tagEnd == std::string_view::npos) {
      place.found = true;
      return place;
    }
    const std::string_view tag = xml.substr(at, tagEnd - at);
    if (byId && attributeOf(tag, "id") != kRecipeId) continue;
    place.found = true;
    const std::size_t end = xml.find(close, tagEnd);
    if (end == std::string_view::npos || tag.ends_with("/")) return place;
    place.tag = tag;
    place.content = xml.substr(tagEnd + 1, end - tagEnd - 1);
    place.whole = true;
    return place;
  }
  return place;
}

OpenedFile openDrawing(std::string_view xml, bool wholeFile) {
  RecipePlace place = findRecipe(xml, kRecipeElement, kRecipeElementClose, true);
  if (!place.found) place = findRecipe(xml, kRecipeOpen, kRecipeClose, false);
  if (!place.found)
    return refused("an SVG file without a Zorvatika recipe: only drawings Zorvatika saved can be opened");
  if (!place.whole) return refused("the drawing's recipe is cut off or empty");
  const std::optional<std::string> script = elementText(place.content);
  if (!script) return refused("the drawing's recipe holds something other than a script");
  try {
    if (parseScript(*script).empty()) return refused("the drawing's recipe is empty");
  } catch (const ScriptError& e) {
    return refused(std::string("the drawing's recipe is no script Zorvatika can play: ") + e.what());
  }
  OpenedFile f;
  f.script = *script;
  f.drawing = true;
  const std::optional<std::string_view> fingerprint = attributeOf(place.tag, kLinesAttribute);
  f.linesEdited = wholeFile && fingerprint && *fingerprint != linesFingerprint(xml);
  return f;
}

// The first word of the first line with more than blanks and a comment, and
// that line's number; an empty word when there is none.
std::pair<std::string_view, int> firstWord(std::string_view text) {
  int line = 0;
  while (!text.empty()) {
    ++line;
    const std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view row = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    const std::size_t start = row.find_first_not_of(" \t\r");
    if (start == std::string_view::npos || row[start] == '#') continue;
    row.remove_prefix(start);
    return {row.substr(0, row.find_first_of(" \t\r#")), line};
  }
  return {{}, line};
}

// What a file is that does not start as a script does, said without quoting
// any of it: it may be anything readable, a password file as well.
std::string kindOfNonScript(std::string_view bytes, int line) {
  const bool binary = std::any_of(bytes.begin(), bytes.end(), [](char c) {
    const auto u = static_cast<unsigned char>(c);
    return (u < 0x20 && u != '\t' && u != '\n' && u != '\r' && u != '\f') || u == 0x7f;
  });
  if (binary) return "binary data, not text";
  return "text whose line " + std::to_string(line) + " starts with no command";
}

}  // namespace

OpenedFile scriptToOpen(std::string_view bytes) {
  const bool tooLarge = bytes.size() > kMostOpenedBytes;
  if (tooLarge) bytes = bytes.substr(0, kMostOpenedBytes);
  if (bytes.starts_with(kPngSignature))
    return refused("a PNG picture holds no figure: open a drawing (.svg) or a session script");
  std::string_view text = bytes;
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return refused("the file is empty");
  if (text[first] == '<') {
    OpenedFile drawing = openDrawing(text, !tooLarge);
    if (tooLarge && !drawing.opened())
      return refused("over 1 MB, and no drawing whose recipe comes in its first megabyte");
    return drawing;
  }
  if (tooLarge) return refused("over 1 MB: larger than any session script");
  if (const auto [word, line] = firstWord(text); !word.empty() && !isCommandName(word))
    return refused("neither a session script nor a drawing: " + kindOfNonScript(text, line));
  try {
    parseScriptStart(bytes);
    if (parseScript(bytes).empty()) return refused("the file holds no input to play");
  } catch (const ScriptError& e) {
    return refused(std::string("neither a session script nor a drawing: ") + e.what());
  }
  OpenedFile f;
  f.script = std::string(bytes);
  return f;
}

std::vector<ScriptCommand> openedInput(const OpenedFile& file) {
  std::vector<ScriptCommand> input;
  if (!file.opened()) return input;
  for (ScriptCommand& c : parseScript(file.script))
    if (c.isInput() || c.kind == ScriptCommand::Kind::Wait) input.push_back(std::move(c));
  return input;
}

ScriptStart openedStart(const OpenedFile& file) {
  ScriptStart start;
  try {
    if (file.opened()) start = parseScriptStart(file.script);
  } catch (const ScriptError&) {
    // scriptToOpen refuses such a file first.
  }
  // A drawing's recipe names at most its language; the seed and clock are the opener's.
  if (file.drawing) {
    start.seed.reset();
    start.clock.reset();
  }
  return start;
}

namespace {

// Why a file of this kind is not opened, empty for a regular file: a pipe
// or a terminal would keep the reader waiting for ever.
std::string notARegularFile(const struct stat& st) {
  if (S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "a folder, not a file";
  if (S_ISFIFO(st.st_mode)) return "a pipe (FIFO), not a file";
  if (S_ISSOCK(st.st_mode)) return "a socket, not a file";
  // A terminal is told by its device's major number (Linux's terminals and
  // pseudo-terminals), so it need not be opened to be named.
  if (S_ISCHR(st.st_mode)) {
    const unsigned kind = major(st.st_rdev);
    if (kind == 4 || kind == 5 || (kind >= 136 && kind <= 143)) return "a terminal, not a file";
  }
  return "a device, not a file";
}

// The system's words for a failed open or read, as a line of ours has them.
std::string systemWhy(int error) {
  if (error == ENOENT || error == ENOTDIR) return "no such file";
  std::string why = std::generic_category().message(error);
  if (!why.empty()) why[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(why[0])));
  return why;
}

}  // namespace

std::string readFileToOpen(const std::string& path, std::string& bytes) {
  // The kind first, from the name: opening a pipe or a device may block or
  // act; then again from what was opened, which never waits for a writer.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return systemWhy(errno);
  if (std::string why = notARegularFile(st); !why.empty()) return why;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return systemWhy(errno);
  std::string why;
  if (::fstat(fd, &st) != 0) why = systemWhy(errno);
  else why = notARegularFile(st);
  bytes.assign(kMostOpenedBytes + 1, '\0');
  std::size_t got = 0;
  while (why.empty() && got < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
    if (n > 0) got += static_cast<std::size_t>(n);
    else if (n == 0) break;
    else if (errno != EINTR) why = systemWhy(errno);
  }
  ::close(fd);
  bytes.resize(why.empty() ? got : 0);
  return why;
}
