#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/program.h"
#include "engine/execute.h"
#include "hosts/common/svg_drawing.h"
#include "platform/drawing.h"
#include "tests/support/build_lines.h"
#include "tests/support/headless.h"

// The drawing as SVG: exact coordinates, one layer a colour, joined lines.

namespace {

struct Layer {
  std::string label, id, stroke;
  std::vector<std::vector<std::pair<float, float>>> polylines;
};

std::string attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = tag.find(key);
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + key.size();
  return std::string(tag.substr(from, tag.find('"', from) - from));
}

// The layers of an SVG as drawingSvg writes it, their polylines' points read
// back with strtof.
std::vector<Layer> readLayers(std::string_view svg) {
  std::vector<Layer> layers;
  std::size_t at = 0;
  while ((at = svg.find("<g ", at)) != std::string_view::npos) {
    const std::string_view tag = svg.substr(at, svg.find('>', at) - at);
    const std::size_t end = svg.find("</g>", at);
    Layer layer{attribute(tag, "inkscape:label"), attribute(tag, "id"), attribute(tag, "stroke"), {}};
    std::size_t p = at;
    while ((p = svg.find("<polyline ", p)) != std::string_view::npos && p < end) {
      const std::string points = attribute(svg.substr(p, svg.find('>', p) - p), "points");
      std::vector<std::pair<float, float>> line;
      const char* c = points.c_str();
      while (*c) {
        char* next = nullptr;
        const float x = std::strtof(c, &next);
        EXPECT_EQ(*next, ',');
        const float y = std::strtof(next + 1, &next);
        line.emplace_back(x, y);
        c = *next == ' ' ? next + 1 : next;
      }
      layer.polylines.push_back(line);
      ++p;
    }
    layers.push_back(layer);
    at = end;
  }
  return layers;
}

using Key = std::tuple<uint32_t, uint32_t, uint32_t, uint32_t, int>;
Key keyOf(float x1, float y1, float x2, float y2, int color) {
  auto bits = [](float v) {
    uint32_t b;
    std::memcpy(&b, &v, sizeof b);
    return b;
  };
  return {bits(x1), bits(y1), bits(x2), bits(y2), color};
}

// The lines of every layer, bit for bit, with the colour the layer's label names.
std::multiset<Key> linesOf(const std::vector<Layer>& layers) {
  std::multiset<Key> out;
  for (const Layer& layer : layers) {
    if (layer.label.starts_with("%")) continue;
    const int color = std::atoi(layer.label.c_str());
    for (const auto& points : layer.polylines)
      for (std::size_t i = 1; i < points.size(); ++i)
        out.insert(keyOf(points[i - 1].first, points[i - 1].second, points[i].first, points[i].second, color));
  }
  return out;
}

std::multiset<Key> linesOf(const std::vector<Drawing::Line>& lines) {
  std::multiset<Key> out;
  for (const Drawing::Line& l : lines) out.insert(keyOf(l.at.x1, l.at.y1, l.at.x2, l.at.y2, l.color));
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

TEST(SvgDrawing, AKochBuildOverThreeVectorsIsEveryLineExactlyInItsColoursLayer) {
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

  // The background first, then a layer for each colour that has lines, in order.
  ASSERT_GE(layers.size(), 2u);
  EXPECT_EQ(layers[0].label, "% background");
  std::vector<int> colors;
  for (const Drawing::Line& l : want) colors.push_back(l.color);
  std::sort(colors.begin(), colors.end());
  colors.erase(std::unique(colors.begin(), colors.end()), colors.end());
  std::vector<std::string> labels;
  for (std::size_t i = 1; i < layers.size(); ++i) labels.push_back(layers[i].label);
  std::vector<std::string> wantLabels;
  for (int c : colors) wantLabels.push_back(layerName(c));
  EXPECT_EQ(labels, wantLabels);

  // Joined: fewer polylines than lines, and each has points that meet exactly.
  std::size_t polylines = 0;
  for (const Layer& l : layers) polylines += l.polylines.size();
  EXPECT_LT(polylines, want.size() * 3 / 4);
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
  const std::vector<Layer> layers = readLayers(svg);
  ASSERT_EQ(layers.size(), 16u);
  for (const Case& c : cases) {
    const Layer& l = layers[static_cast<std::size_t>(c.color)];
    EXPECT_EQ(l.label, c.label);
    EXPECT_EQ(l.stroke, c.stroke);
    EXPECT_EQ(l.id, "layer-" + std::to_string(c.color));
    ASSERT_EQ(l.polylines.size(), 1u);
    EXPECT_EQ(l.polylines[0], (std::vector<std::pair<float, float>>{{float(c.color), 1}, {float(c.color), 2}}));
  }
  // Layers for Inkscape, AxiDraw and vpype; the background one skipped by them.
  EXPECT_NE(svg.find("xmlns:inkscape=\"http://www.inkscape.org/namespaces/inkscape\""), std::string::npos);
  EXPECT_NE(svg.find("viewBox=\"0 0 640 480\""), std::string::npos);
  EXPECT_NE(svg.find("width=\"280mm\" height=\"210mm\""), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"0\" y=\"0\" width=\"640\" height=\"480\" fill=\"#000000\"/>"), std::string::npos);
  EXPECT_EQ(svg.find("transform"), std::string::npos);
}

// The whole file for a small drawing, as every host must write it (this test
// also runs in the page's build).
TEST(SvgDrawing, JoinsLinesThatMeetEndToStartExactlyAndWritesTheShortestNumbers) {
  const float third = 1.0f / 3.0f;
  const std::vector<Drawing::Line> lines = {
      {{10, 10, 20, 10}, 4},                      // a run of three, drawn out of order
      {{30.5f, 20, 40, -5}, 4},
      {{20, 10, 30.5f, 20}, 4},
      {{20, 10, 20, 30}, 4},                      // a branch: left over, after the runs
      {{40, -5, 40, -5}, 9},                      // meets the run, but in another colour
      {{100, 100, 200, 100}, 9},                  // a closed loop
      {{200, 100, 100, 100}, 9},
      {{third, -0.0f, 1e30f, -1e-7f}, 9},         // far off the screen
      {{20.000002f, 10, 50, 50}, 4},              // nearly, not exactly, where a run ends
  };
  const std::string svg = drawingSvg(drawingOf(lines), "drag 1 2 3 4\n# a <b> & c\n");
  const std::string layersText = svg.substr(svg.find("<g inkscape:groupmode=\"layer\" inkscape:label=\"4 red\""));
  EXPECT_EQ(layersText,
            "<g inkscape:groupmode=\"layer\" inkscape:label=\"4 red\" id=\"layer-4\" stroke=\"#aa0000\" fill=\"none\" "
            "stroke-width=\"0.3mm\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
            "<polyline points=\"10,10 20,10 30.5,20 40,-5\"/>\n"
            "<polyline points=\"20.000002,10 50,50\"/>\n"
            "<polyline points=\"20,10 20,30\"/>\n"
            "</g>\n"
            "<g inkscape:groupmode=\"layer\" inkscape:label=\"9 light blue\" id=\"layer-9\" stroke=\"#5555ff\" "
            "fill=\"none\" stroke-width=\"0.3mm\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n"
            "<polyline points=\"40,-5 40,-5\"/>\n"
            "<polyline points=\"0.33333334,-0 1e+30,-1e-07\"/>\n"
            "<polyline points=\"100,100 200,100 100,100\"/>\n"
            "</g>\n"
            "</svg>\n");
  // The recipe in the metadata, escaped.
  EXPECT_NE(svg.find("<metadata><zorvatika:recipe xmlns:zorvatika=\"urn:x-zorvatika:recipe:1\">drag 1 2 3 4\n"
                     "# a &lt;b&gt; &amp; c\n</zorvatika:recipe></metadata>"),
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
  EXPECT_EQ(linesOf(readLayers(svg)),
            (std::multiset<Key>{keyOf(1, 2, 3, 4, 1), keyOf(5, 6, 7, 8, 1)}));
  EXPECT_EQ(svg.find("inf"), std::string::npos);
  EXPECT_EQ(svg.find("nan"), std::string::npos);
}

}  // namespace
