#include "hosts/common/svg_drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>

#include "hosts/common/float_text.h"
#include "hosts/common/palette_levels.h"
#include "platform/screen.h"

namespace {

using Line = Drawing::Line;

constexpr std::array<std::string_view, 16> kColorNames = {
    "black", "blue",       "green",       "cyan",       "red",           "magenta", "brown",  "light grey",
    "dark grey", "light blue", "light green", "light cyan", "light red", "light magenta", "yellow", "white"};

// A point as one number, equal only for the very same two singles.
uint64_t pointKey(float x, float y) {
  uint32_t bx = 0, by = 0;
  std::memcpy(&bx, &x, sizeof bx);
  std::memcpy(&by, &y, sizeof by);
  return (uint64_t{bx} << 32) | by;
}

// The lines of one layer (indexes into the drawing, in drawing order) as runs
// that meet end to start. Runs start, in drawing order, at lines nothing ends
// at, so that each is as long as it can be; what is left over (closed loops,
// branches) is taken up in drawing order after them.
std::vector<std::vector<uint32_t>> joinedRuns(const std::vector<Line>& lines, const std::vector<uint32_t>& layer) {
  const std::size_t n = layer.size();
  std::vector<std::pair<uint64_t, uint32_t>> starts(n);  // start point, place in the layer
  std::vector<uint64_t> ends(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto& at = lines[layer[i]].at;
    starts[i] = {pointKey(at.x1, at.y1), static_cast<uint32_t>(i)};
    ends[i] = pointKey(at.x2, at.y2);
  }
  std::vector<uint64_t> sortedEnds = ends;
  std::sort(starts.begin(), starts.end());
  std::sort(sortedEnds.begin(), sortedEnds.end());
  // Per run of equal start points in `starts`, the first entry not yet used.
  std::vector<uint32_t> cursor(n);
  for (std::size_t i = 0; i < n; ++i) cursor[i] = static_cast<uint32_t>(i);
  std::vector<bool> used(n, false);

  auto hasPredecessor = [&](std::size_t i) {
    const auto& at = lines[layer[i]].at;
    const uint64_t start = pointKey(at.x1, at.y1);
    const auto range = std::equal_range(sortedEnds.begin(), sortedEnds.end(), start);
    const auto count = range.second - range.first;
    return count > (ends[i] == start ? 1 : 0);
  };
  auto takeNext = [&](uint64_t end) -> std::optional<uint32_t> {
    auto first = std::lower_bound(starts.begin(), starts.end(), std::pair<uint64_t, uint32_t>{end, 0});
    if (first == starts.end() || first->first != end) return std::nullopt;
    const std::size_t head = static_cast<std::size_t>(first - starts.begin());
    std::size_t k = cursor[head];
    while (k < n && starts[k].first == end && used[starts[k].second]) ++k;
    cursor[head] = static_cast<uint32_t>(k);
    if (k == n || starts[k].first != end) return std::nullopt;
    return starts[k].second;
  };

  std::vector<std::vector<uint32_t>> runs;
  auto runFrom = [&](std::size_t i) {
    std::vector<uint32_t> run{layer[i]};
    used[i] = true;
    uint64_t end = ends[i];
    while (std::optional<uint32_t> next = takeNext(end)) {
      used[*next] = true;
      run.push_back(layer[*next]);
      end = ends[*next];
    }
    runs.push_back(std::move(run));
  };
  for (std::size_t i = 0; i < n; ++i)
    if (!used[i] && !hasPredecessor(i)) runFrom(i);
  for (std::size_t i = 0; i < n; ++i)
    if (!used[i]) runFrom(i);
  return runs;
}

void appendNumber(std::string& out, float value) {
  char text[32];
  out.append(text, floatText(value, text));
}

void appendPoint(std::string& out, float x, float y) {
  appendNumber(out, x);
  out += ',';
  appendNumber(out, y);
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
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
}

}  // namespace

std::string layerName(int color) {
  return std::to_string(color) + " " + std::string(kColorNames[static_cast<std::size_t>(color & 15)]);
}

std::string drawingSvg(const Drawing& drawing, std::string_view recipe) {
  const std::vector<Line>& lines = drawing.lines();
  std::array<std::vector<uint32_t>, 16> layers;
  for (std::size_t i = 0; i < lines.size(); ++i) layers[lines[i].color & 15].push_back(static_cast<uint32_t>(i));

  std::string out;
  out.reserve(lines.size() * 40 + recipe.size() + 2048);
  out +=
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"\n"
      " xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\"\n"
      " xmlns:sodipodi=\"http://sodipodi.sourceforge.net/DTD/sodipodi-0.dtd\"\n"
      " width=\"280mm\" height=\"210mm\" viewBox=\"0 0 640 480\">\n"
      "<title>Zorvatika drawing</title>\n"
      "<desc>A fractal drawn by Zorvatika: its lines exactly as built, in screen pixels, one layer a colour.</desc>\n"
      "<metadata><zorvatika:recipe xmlns:zorvatika=\"urn:x-zorvatika:recipe:1\">";
  appendEscaped(out, recipe);
  out +=
      "</zorvatika:recipe></metadata>\n"
      // The pen's width on paper whatever the scale, where the viewer knows how.
      "<style type=\"text/css\">polyline { vector-effect: non-scaling-stroke; }</style>\n"
      "<g inkscape:groupmode=\"layer\" inkscape:label=\"% background\" id=\"background\" "
      "sodipodi:insensitive=\"true\">\n"
      "<rect x=\"0\" y=\"0\" width=\"640\" height=\"480\" fill=\"#000000\"/>\n"
      "</g>\n";
  for (int color = 0; color < 16; ++color) {
    if (layers[color].empty()) continue;
    out += "<g inkscape:groupmode=\"layer\" inkscape:label=\"" + layerName(color) + "\" id=\"layer-" +
           std::to_string(color) + "\" stroke=\"" + hexColor(color) +
           "\" fill=\"none\" stroke-width=\"0.3mm\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (const std::vector<uint32_t>& run : joinedRuns(lines, layers[color])) {
      out += "<polyline points=\"";
      const auto& first = lines[run.front()].at;
      appendPoint(out, first.x1, first.y1);
      for (uint32_t i : run) {
        out += ' ';
        appendPoint(out, lines[i].at.x2, lines[i].at.y2);
      }
      out += "\"/>\n";
    }
    out += "</g>\n";
  }
  out += "</svg>\n";
  return out;
}
