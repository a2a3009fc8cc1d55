#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <string_view>
#include <vector>

#include "core/state/program.h"
#include "engine/execute.h"
#include "hosts/common/svg_drawing.h"
#include "platform/drawing.h"
#include "tests/support/build_lines.h"
#include "tests/support/headless.h"
#include "tests/support/plotter_checks.h"
#include "tests/support/svg_layers.h"

// The drawing as SVG: exact coordinates, one layer a colour, joined lines.

namespace {

using Layer = SvgLayers::Layer;

std::vector<Layer> readLayers(std::string_view svg) { return readSvgLayers(svg).layers; }

uint32_t bitsOf(float v) {
  v += 0.0f;
  uint32_t b;
  std::memcpy(&b, &v, sizeof b);
  return b;
}

// A line either way round, bit for bit, with a colour.
using Key = std::tuple<uint64_t, uint64_t, int>;
Key keyOf(float x1, float y1, float x2, float y2, int color) {
  const uint64_t a = (uint64_t{bitsOf(x1)} << 32) | bitsOf(y1), b = (uint64_t{bitsOf(x2)} << 32) | bitsOf(y2);
  return {std::min(a, b), std::max(a, b), color};
}

// The lines of every layer, with the colour the layer's label names.
std::multiset<Key> linesOf(const std::vector<Layer>& layers) {
  std::multiset<Key> out;
  for (const Layer& layer : layers) {
    const int color = std::atoi(layer.label.c_str());
    for (const auto& points : layer.polylines)
      for (std::size_t i = 1; i < points.size(); ++i)
        out.insert(keyOf(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, color));
  }
  return out;
}

// The lines a plotter should draw: each once, in the colour it was drawn in last.
std::multiset<Key> linesOf(const std::vector<Drawing::Line>& lines) {
  std::map<std::pair<uint64_t, uint64_t>, int> last;
  for (const Drawing::Line& l : lines) {
    const Key k = keyOf(l.at.x1, l.at.y1, l.at.x2, l.at.y2, 0);
    last[{std::get<0>(k), std::get<1>(k)}] = l.color;
  }
  std::multiset<Key> out;
  for (const auto& [ends, color] : last) out.insert({ends.first, ends.second, color});
  return out;
}

Drawing drawingOf(const std::vector<Drawing::Line>& lines) {
  Drawing d;
  d.begin({}, lines.size());
  std::vector<Drawing::Segment> segments;
  std::vector<uint8_t> colors;
  for (const Drawing::Line& l : lines) {
    segments.push_back(l.at);
    colors.push_back(l.color);
  }
  d.add(segments.data(), colors.data(), static_cast<int>(lines.size()));
  return d;
}

TEST(SvgDrawing, AKochBuildIsEveryLineOnceExactlyInTheColourDrawnLast) {
  Headless h;
  setFigure(h.p, screenKoch(), threeContour(), 5);
  float built = 0;
  executeFractal(h.p, built, "");
  const std::string svg = drawingSvg(h.sv.drawing(), "recipe");
  const std::vector<Layer> layers = readLayers(svg);

  // The build's own vectors, worked out apart, against the file's, line by line.
  const std::vector<Drawing::Line> want = buildLines(screenKoch(), threeContour(), 5);
  ASSERT_EQ(want.size(), 3u * 1024u);
  EXPECT_EQ(linesOf(layers), linesOf(want));

  // Only pen layers, one for each colour that has lines, in order.
  std::vector<int> colors;
  for (const Drawing::Line& l : want) colors.push_back(l.color);
  std::sort(colors.begin(), colors.end());
  colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
  std::vector<std::string> labels, wantLabels;
  for (const Layer& l : layers) labels.push_back(l.label);
  for (int c : colors) wantLabels.push_back(layerName(c));
  EXPECT_EQ(labels, wantLabels);

  // Joined in each layer into the fewest strokes.
  for (const Layer& l : layers) EXPECT_EQ(l.polylines.size(), fewestStrokes(l.polylines)) << l.label;
}

TEST(SvgDrawing, LayersAreNamedAndStrokedByThePaletteForPlotters) {
  struct Case {
    int color;
    const char* label;
    const char* stroke;
  };
  const Case cases[] = {{1, "1 blue", "#0000aa"},         {2, "2 green", "#00aa00"},      {3, "3 cyan", "#00aaaa"},
                        {4, "4 red", "#aa0000"},          {5, "5 magenta", "#aa00aa"},    {6, "6 brown", "#aa5500"},
                        {7, "7 light grey", "#aaaaaa"},   {8, "8 dark grey", "#555555"},  {9, "9 light blue", "#5555ff"},
                        {10, "10 light green", "#55ff55"}, {11, "11 light cyan", "#55ffff"}, {12, "12 light red", "#ff5555"},
                        {13, "13 light magenta", "#ff55ff"}, {14, "14 yellow", "#ffff55"}, {15, "15 white", "#ffffff"}};
  std::vector<Drawing::Line> lines;
  // In reverse order: the layers still come in colour order.
  for (int c = 15; c >= 1; --c) lines.push_back({{float(c), 1, float(c), 2}, static_cast<uint8_t>(c)});
  const std::string svg = drawingSvg(drawingOf(lines), "");
  const SvgLayers read = readSvgLayers(svg);
  ASSERT_EQ(read.layers.size(), 15u);
  for (const Case& c : cases) {
    const Layer& l = read.layers[static_cast<std::size_t>(c.color - 1)];
    EXPECT_EQ(l.label, c.label);
    EXPECT_EQ(l.stroke, c.stroke);
    EXPECT_EQ(l.id, "layer-" + std::to_string(c.color));
    // 0.3 mm of the 240 mm that the screen's 640 pixels take.
    EXPECT_EQ(l.strokeWidth, "0.8");
    ASSERT_EQ(l.polylines.size(), 1u);
    EXPECT_EQ(l.polylines[0], (std::vector<std::pair<float, float>>{{float(c.color), 1}, {float(c.color), 2}}));
  }
  // Nothing a plotting tool reads as a shape but the layers' polylines, and
  // no width that only browsers keep on paper.
  for (const auto& [shape, layer] : read.shapes) {
    EXPECT_EQ(shape, "path");
    EXPECT_GE(layer, 0);
  }
  EXPECT_EQ(svg.find("vector-effect"), std::string::npos);
  EXPECT_EQ(svg.find("transform"), std::string::npos);
  // Black behind them for Inkscape and browsers.
  EXPECT_NE(svg.find("pagecolor=\"#000000\""), std::string::npos);
  EXPECT_NE(svg.find("inkscape:pageopacity=\"1\""), std::string::npos);
  EXPECT_NE(svg.find("svg { background: #000000 }"), std::string::npos);
  // Half a pixel shifted: the pixel a line lit has its middle at the line.
  EXPECT_EQ(read.viewBox, "-0.5 -0.5 640 480");
  EXPECT_EQ(read.width, "240mm");
  EXPECT_EQ(read.height, "180mm");
}

// The whole of the layers for a small drawing, as every host must write it
// (this test also runs in the page's build).
TEST(SvgDrawing, CutsJoinsAndOrdersTheLinesAndWritesTheShortestNumbers) {
  const float third = 1.0f / 3.0f;
  const std::vector<Drawing::Line> lines = {
      {{20, 10, 30.5f, 20}, 4},                  // a run of three, drawn out of order and either way round
      {{20, 10, 10, 10}, 4},
      {{30.5f, 20, 40, -5}, 4},                  // cut at the top edge
      {{300, 300, 320, 300}, 4},                 // far from the rest: drawn last
      {{40, -5, 40, -9}, 9},                     // wholly off the screen
      {{100, 100, 200, 100}, 4},                 // drawn again in another colour: only in that one
      {{200, 100, 100, 100}, 9},
      {{third, -0.0f, 1e30f, -1e-7f}, 9},        // far off the screen, cut at its right edge
      {{20.000002f, 10, 50, 50}, 4},             // nearly, not exactly, where a run ends
  };
  const std::string svg = drawingSvg(drawingOf(lines), "drag 1 2 3 4\n# a <b> & c\n");
  const std::string layersText = svg.substr(svg.find("<g inkscape:groupmode=\"layer\" inkscape:label=\"4 red\""));
  EXPECT_EQ(layersText,
            "<g inkscape:groupmode=\"layer\" inkscape:label=\"4 red\" id=\"layer-4\" stroke=\"#aa0000\" fill=\"none\" "
            "stroke-width=\"0.8\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
            "<path d=\"M10,10 20,10 30.5,20 38.29,-0.5\"/>\n"
            "<path d=\"M20.000002,10 50,50\"/>\n"
            "<path d=\"M300,300 320,300\"/>\n"
            "</g>\n"
            "<g inkscape:groupmode=\"layer\" inkscape:label=\"9 light blue\" id=\"layer-9\" stroke=\"#5555ff\" "
            "fill=\"none\" stroke-width=\"0.8\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
            "<path d=\"M0.33333334,-0 639.5,-6.391667e-35\"/>\n"
            "<path d=\"M200,100 100,100\"/>\n"
            "</g>\n"
            "</svg>\n");
  // The recipe in the metadata, escaped, with the fingerprint of the lines.
  EXPECT_NE(svg.find("<metadata id=\"zorvatika-recipe\" zorvatika:lines=\"" + linesFingerprint(svg) +
                     "\">drag 1 2 3 4\n# a &lt;b&gt; &amp; c\n</metadata>"),
            std::string::npos);
}

TEST(SvgDrawing, LeavesOutWhatIsNotFinite) {
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  const Drawing::Segment segments[] = {{1, 2, 3, 4}, {inf, 2, 3, 4}, {1, nan, 3, 4}, {1, 2, -inf, 4}, {1, 2, 3, nan},
                                       {5, 6, 7, 8}};
  const uint8_t colors[] = {1, 1, 1, 1, 1, 1};
  Drawing d;
  d.begin({}, 100);
  d.add(segments, colors, 6);
  const std::string svg = drawingSvg(d, "");
  EXPECT_EQ(linesOf(readLayers(svg)), (std::multiset<Key>{keyOf(1, 2, 3, 4, 1), keyOf(5, 6, 7, 8, 1)}));
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
}

}  // namespace

namespace {

std::vector<double> numbersOf(const std::string& text) {
  std::vector<double> out;
  std::istringstream in(text);
  for (double v; in >> v;) out.push_back(v);
  return out;
}

// Each paper: a landscape sheet, the screen as large as fits inside 10 mm
// margins and centred on it, by the viewBox alone; the pen 0.3 mm on it.
TEST(SvgDrawing, EachPaperHoldsTheScreenCentredInsideItsMarginsWithATrueNarrowPen) {
  const std::vector<Drawing::Line> lines = {{{0, 0, 639, 479}, 4}};
  const struct Case {
    Paper paper;
    double width, height;
  } cases[] = {{Paper::Screen, 240, 180}, {Paper::A4, 297, 210}, {Paper::A3, 420, 297}, {Paper::Letter, 279.4, 215.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(paperName(c.paper)));
    const std::string svg = drawingSvg(drawingOf(lines), "", DrawingOptions{false, c.paper});
    const SvgLayers read = readSvgLayers(svg);
    EXPECT_DOUBLE_EQ(std::atof(read.width.c_str()), c.width);
    EXPECT_DOUBLE_EQ(std::atof(read.height.c_str()), c.height);
    ASSERT_TRUE(read.width.ends_with("mm") && read.height.ends_with("mm"));
    const std::vector<double> box = numbersOf(read.viewBox);
    ASSERT_EQ(box.size(), 4u);
    const double mmPerUnit = c.width / box[2];
    EXPECT_NEAR(c.height / box[3], mmPerUnit, 1e-6 * mmPerUnit);
    // The screen's pixels' extent on the sheet, in mm.
    const double left = (-0.5 - box[0]) * mmPerUnit, top = (-0.5 - box[1]) * mmPerUnit;
    const double right = (639.5 - box[0]) * mmPerUnit, bottom = (479.5 - box[1]) * mmPerUnit;
    EXPECT_NEAR(left, c.width - right, 1e-3);
    EXPECT_NEAR(top, c.height - bottom, 1e-3);
    if (c.paper == Paper::Screen) {
      EXPECT_NEAR(left, 0, 1e-9);
      // Inside A4 and Letter, landscape, less 12.7 mm margins all round.
      EXPECT_LE(right - left, 279.4 - 25.4);
      EXPECT_LE(bottom - top, 210 - 25.4);
    } else {
      EXPECT_GE(std::min(left, top), 10 - 1e-3);
      EXPECT_NEAR(std::min(left, top), 10, 1e-3);  // as large as fits
    }
    EXPECT_NEAR(std::atof(read.layers.at(0).strokeWidth.c_str()) * mmPerUnit, 0.3, 1e-6);
    EXPECT_EQ(svg.find("transform"), std::string::npos);
  }
}

// One pen: every colour in one layer, joined across colours; a line drawn in
// two colours once.
TEST(SvgDrawing, OnePenIsOneLayerJoinedAcrossColours) {
  const std::vector<Drawing::Line> lines = {
      {{10, 10, 20, 10}, 1}, {{20, 10, 20, 20}, 4}, {{20, 20, 10, 10}, 14}, {{10, 10, 20, 10}, 9}, {{50, 50, 60, 50}, 2}};
  const std::string svg = drawingSvg(drawingOf(lines), "", DrawingOptions{true, Paper::Screen});
  const SvgLayers read = readSvgLayers(svg);
  ASSERT_EQ(read.layers.size(), 1u);
  EXPECT_EQ(read.layers[0].label, "1 one pen");
  EXPECT_EQ(read.layers[0].polylines.size(), 2u);
  EXPECT_EQ(fewestStrokes(read.layers[0].polylines), 2u);
  std::size_t segments = 0;
  for (const auto& line : read.layers[0].polylines) segments += line.size() - 1;
  EXPECT_EQ(segments, 4u);
  // A pen a colour writes the same lines, each in its last colour.
  const SvgLayers colours = readSvgLayers(drawingSvg(drawingOf(lines), ""));
  std::vector<std::string> labels;
  for (const Layer& l : colours.layers) labels.push_back(l.label);
  EXPECT_EQ(labels, (std::vector<std::string>{"2 green", "4 red", "9 light blue", "14 yellow"}));
}

TEST(SvgDrawing, TheFingerprintIsOfTheLinesAlone) {
  const std::vector<Drawing::Line> lines = {{{10, 10, 20, 10}, 1}, {{30, 30, 40, 40}, 2}};
  const std::string svg = drawingSvg(drawingOf(lines), "wait 1\n");
  const std::string print = linesFingerprint(svg);
  EXPECT_EQ(print.size(), 16u);
  EXPECT_EQ(linesFingerprint(drawingSvg(drawingOf(lines), "wait 2\n", DrawingOptions{false, Paper::A3})), print);
  std::string moved = svg;
  moved.replace(moved.find("M30,30"), 6, "M30,31");
  EXPECT_NE(linesFingerprint(moved), print);
  EXPECT_NE(linesFingerprint(drawingSvg(drawingOf({lines[0]}), "wait 1\n")), print);
}

}  // namespace
