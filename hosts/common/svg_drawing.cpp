#include "hosts/common/svg_drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>
#include <vector>

#include "hosts/common/float_text.h"
#include "hosts/common/palette_levels.h"
#include "hosts/common/pen_strokes.h"
#include "hosts/common/segment_clip.h"
#include "platform/screen.h"

namespace {

using Line = Drawing::Line;
using Segment = Drawing::Segment;

constexpr std::array<std::string_view, 16> kColorNames = {
    "black",     "blue",       "green",       "cyan",       "red",       "magenta",       "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white"};

constexpr double kPenMm = 0.3;
constexpr double kMarginMm = 10;
// The screen's pixels lit for a line: round(x), whose middle is x + 0.5. The
// page is the pixels' extent in the same units.
constexpr ClipRect kScreen{-0.5f, -0.5f, Screen::kWidth - 0.5f, Screen::kHeight - 0.5f};
// Where the pen starts: the screen's top left corner.
constexpr float kHomeX = kScreen.left, kHomeY = kScreen.top;

// The sheet in millimetres and where the screen's 4:3 lies on it.
struct Sheet {
  double width, height, figureWidth, left, top;
};

Sheet sheetOf(Paper paper) {
  double width = 0, height = 0;
  switch (paper) {
    // Inside A4 and Letter landscape less the widest default margins (12.7 mm).
    case Paper::Screen:
      return {240, 180, 240, 0, 0};
    case Paper::A4:
      width = 297, height = 210;
      break;
    case Paper::A3:
      width = 420, height = 297;
      break;
    case Paper::Letter:
      width = 279.4, height = 215.9;
      break;
  }
  const double figure = std::min(width - 2 * kMarginMm, (height - 2 * kMarginMm) * Screen::kWidth / Screen::kHeight);
  return {width, height, figure, (width - figure) / 2, (height - figure * Screen::kHeight / Screen::kWidth) / 2};
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.7g", value);
  return text;
}

void appendNumber(std::string& out, float value) {
  char text[32];
  out.append(text, floatText(value, text));
}

std::string hexColor(int color) {
  const Screen::Rgb& c = Screen::defaultPalette()[static_cast<std::size_t>(color)];
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", paletteTo8Bit(c.r), paletteTo8Bit(c.g), paletteTo8Bit(c.b));
  return text;
}

void appendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
}

// Per line, whether it is written: the last of the lines between the same
// two points (either way round), which is the one the screen shows.
std::vector<bool> lastOfEach(const std::vector<Line>& lines) {
  struct Key {
    uint64_t low, high;
    uint32_t index;
  };
  std::vector<Key> keys(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Segment& s = lines[i].at;
    const uint64_t a = penPointKey(s.x1, s.y1), b = penPointKey(s.x2, s.y2);
    keys[i] = {std::min(a, b), std::max(a, b), static_cast<uint32_t>(i)};
  }
  std::sort(keys.begin(), keys.end(), [](const Key& p, const Key& q) {
    return p.low != q.low ? p.low < q.low : p.high != q.high ? p.high < q.high : p.index < q.index;
  });
  std::vector<bool> written(lines.size(), false);
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (i + 1 == keys.size() || keys[i + 1].low != keys[i].low || keys[i + 1].high != keys[i].high)
      written[keys[i].index] = true;
  return written;
}

// FNV-1a, 64 bits.
struct Fingerprint {
  uint64_t hash = 14695981039346656037ull;
  void add(std::string_view text) {
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
  }
  std::string text() const {
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(hash));
    return out;
  }
};

// A stroke is a path of one move and lines, the shortest element that draws it.
constexpr std::string_view kStrokeOpen = "<path d=\"M";

// One layer's strokes, their points added to the fingerprint.
void appendStrokes(std::string& out, const PenStrokes& strokes, Fingerprint& fingerprint) {
  for (std::size_t i = 0; i < strokes.count(); ++i) {
    out += kStrokeOpen;
    const std::size_t from = out.size();
    for (uint32_t k = strokes.starts[i]; k < strokes.starts[i + 1]; ++k) {
      if (k != strokes.starts[i]) out += ' ';
      appendNumber(out, strokes.points[k].x);
      out += ',';
      appendNumber(out, strokes.points[k].y);
    }
    fingerprint.add(std::string_view(out).substr(from));
    out += "\"/>\n";
  }
}

void appendLayer(std::string& out, const std::string& label, const std::string& id, const std::string& stroke,
                 const std::string& width, const std::vector<Segment>& segments, Fingerprint& fingerprint) {
  out += "<g inkscape:groupmode=\"layer\" inkscape:label=\"" + label + "\" id=\"" + id + "\" stroke=\"" + stroke +
         "\" fill=\"none\" stroke-width=\"" + width + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
  appendStrokes(out, penStrokes(segments, kHomeX, kHomeY), fingerprint);
  out += "</g>\n";
}

std::string header(const DrawingOptions& options) {
  const Sheet sheet = sheetOf(options.paper);
  const double units = Screen::kWidth / sheet.figureWidth;  // user units a millimetre
  std::string out =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"\n"
      " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"\n"
      " xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\"\n";
  out += " xmlns:zorvatika=\"" + std::string(kRecipeNamespace) + "\"\n";
  out += " width=\"" + number(sheet.width) + "mm\" height=\"" + number(sheet.height) + "mm\"";
  out += " viewBox=\"" + number(kScreen.left - sheet.left * units) + " " + number(kScreen.top - sheet.top * units) +
         " " + number(sheet.width * units) + " " + number(sheet.height * units) + "\">\n";
  out +=
      "<title>Zorvatika drawing</title>\n"
      "<desc>A fractal drawn by Zorvatika: its lines exactly as built, in screen pixels, ";
  out += options.onePen ? "for one pen.</desc>\n" : "one layer a colour.</desc>\n";
  return out;
}

// The black behind the lines, for viewers only: Inkscape's page colour, and a
// CSS background for browsers. Inkscape warns of a background property it
// meets, except inside @supports.
constexpr std::string_view kBlackBehind =
    "<sodipodi:namedview id=\"page\" pagecolor=\"#000000\" bordercolor=\"#666666\" inkscape:pageopacity=\"1\" "
    "inkscape:pagecheckerboard=\"false\" inkscape:deskcolor=\"#333333\" inkscape:document-units=\"mm\"/>\n"
    "<style type=\"text/css\">@supports (background: black) { svg { background: #000000 } }</style>\n";

}  // namespace

std::string layerName(int color) {
  return std::to_string(color) + " " + std::string(kColorNames[static_cast<std::size_t>(color & 15)]);
}

std::string drawingSvg(const Drawing& drawing, std::string_view recipe, const DrawingOptions& options) {
  const std::vector<Line>& lines = drawing.lines();
  const std::vector<bool> written = lastOfEach(lines);
  std::array<std::vector<Segment>, 16> layers;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Segment s = lines[i].at;
    if (written[i] && clipSegment(s, kScreen)) layers[options.onePen ? 0 : lines[i].color & 15].push_back(s);
  }

  std::string out = header(options);
  out.reserve(lines.size() * 24 + recipe.size() + 2048);
  out += "<metadata id=\"" + std::string(kRecipeId) + "\" " + std::string(kLinesAttribute) + "=\"";
  const std::size_t fingerprintAt = out.size();
  out += Fingerprint{}.text() + "\">";
  appendEscaped(out, recipe);
  out += kRecipeElementClose;
  out += '\n';
  out += kBlackBehind;

  const std::string width = number(kPenMm * Screen::kWidth / sheetOf(options.paper).figureWidth);
  Fingerprint fingerprint;
  if (options.onePen) {
    if (!layers[0].empty()) appendLayer(out, "1 one pen", "pen", hexColor(7), width, layers[0], fingerprint);
  } else {
    for (int color = 0; color < 16; ++color)
      if (!layers[color].empty())
        appendLayer(out, layerName(color), "layer-" + std::to_string(color), hexColor(color), width, layers[color],
                    fingerprint);
  }
  out += "</svg>\n";
  const std::string print = fingerprint.text();
  out.replace(fingerprintAt, print.size(), print);
  return out;
}

std::string linesFingerprint(std::string_view svg) {
  Fingerprint fingerprint;
  constexpr std::string_view kOpen = "<path", kPoints = "d=\"M";
  for (std::size_t at = svg.find(kOpen); at != std::string_view::npos; at = svg.find(kOpen, at + 1)) {
    const std::size_t tagEnd = svg.find('>', at);
    std::size_t points = svg.find(kPoints, at);
    while (points != std::string_view::npos && points < tagEnd &&
           std::string_view(" \t\r\n").find(svg[points - 1]) == std::string_view::npos)
      points = svg.find(kPoints, points + 1);
    if (points == std::string_view::npos || points > tagEnd) continue;
    const std::size_t from = points + kPoints.size();
    const std::size_t to = svg.find('"', from);
    if (to == std::string_view::npos) break;
    fingerprint.add(svg.substr(from, to - from));
  }
  return fingerprint.text();
}
