#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <tuple>

#include "hosts/common/svg_drawing.h"
#include "tests/support/plotter_checks.h"
#include "tests/support/svg_layers.h"

// The example drawings as pen plotters' tools read them: every shape a tool
// finds is a line of a numbered pen layer, the pen is 0.3 mm on the paper,
// no number lies off the page, and each layer is drawn in the fewest strokes
// with short travel while the pen is lifted.

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<double> numbers(const std::string& text) {
  std::vector<double> out;
  std::istringstream in(text);
  for (double v; in >> v;) out.push_back(v);
  return out;
}

// The layer number vpype gives a group: the digits of its label, else of its
// id.
int vpypeLayer(const SvgLayers::Layer& layer) {
  for (const std::string& name : {layer.label, layer.id}) {
    std::string digits;
    for (char c : name)
      if (c >= '0' && c <= '9') digits += c;
    if (!digits.empty()) return std::atoi(digits.c_str());
  }
  return -1;
}

struct Example {
  std::string name;
  SvgLayers read;
};

std::vector<Example> examples() {
  std::vector<Example> out;
  for (const auto& entry : fs::directory_iterator(fs::path(ZORVATIKA_SOURCE_DIR) / "docs" / "examples"))
    if (entry.path().extension() == ".svg")
      out.push_back({entry.path().stem().string(), readSvgLayers(readFile(entry.path()))});
  return out;
}

TEST(PlotterReading, EveryShapeIsALineOfANumberedPenLayerOnThePage) {
  const std::vector<Example> all = examples();
  ASSERT_GE(all.size(), 8u);
  for (const Example& e : all) {
    SCOPED_TRACE(e.name);
    // vpype: every shape, in the layer its group's digits name; AxiDraw skips
    // "%" layers, so none may hold what should be plotted and none what should
    // not.
    for (const auto& [shape, layer] : e.read.shapes) {
      EXPECT_EQ(shape, "path");
      EXPECT_GE(layer, 0);
    }
    std::set<int> pens;
    for (const SvgLayers::Layer& l : e.read.layers) {
      EXPECT_FALSE(l.label.starts_with("%")) << l.label;
      const int n = vpypeLayer(l);
      EXPECT_GE(n, 1) << l.label;
      EXPECT_TRUE(pens.insert(n).second) << l.label;
    }
    // The pen's width in user units is 0.3 mm of the paper.
    const std::vector<double> box = numbers(e.read.viewBox);
    ASSERT_EQ(box.size(), 4u);
    const double unitsPerMm = box[2] / std::atof(e.read.width.c_str());
    EXPECT_NEAR(box[3] / std::atof(e.read.height.c_str()), unitsPerMm, 1e-5);
    for (const SvgLayers::Layer& l : e.read.layers)
      EXPECT_NEAR(std::atof(l.strokeWidth.c_str()) / unitsPerMm, 0.3, 1e-6);
    // Every point on the screen's pixels, which the page shows.
    for (const SvgLayers::Layer& l : e.read.layers)
      for (const Polyline& line : l.polylines)
        for (const auto& [x, y] : line) {
          ASSERT_TRUE(x >= -0.5f && x <= 639.5f && y >= -0.5f && y <= 479.5f) << x << "," << y;
          ASSERT_TRUE(x >= box[0] && x <= box[0] + box[2] && y >= box[1] && y <= box[1] + box[3]);
        }
  }
}

TEST(PlotterReading, EachSegmentOnceInTheFewestStrokesWithShortPenUpTravel) {
  for (const Example& e : examples()) {
    SCOPED_TRACE(e.name);
    std::set<std::pair<uint64_t, uint64_t>> segments;
    const std::vector<double> box = numbers(e.read.viewBox);
    ASSERT_EQ(box.size(), 4u);
    // vpype joins ends within 0.05 mm of each other.
    const double tolerance = 0.05 * box[2] / std::atof(e.read.width.c_str());
    double travel = 0, reference = 0, nearReference = 0;
    std::size_t strokes = 0, fewest = 0, merged = 0;
    for (const SvgLayers::Layer& l : e.read.layers) {
      for (const Polyline& line : l.polylines)
        for (std::size_t i = 1; i < line.size(); ++i) {
          const uint64_t a = plotKey(line[i - 1]), b = plotKey(line[i]);
          EXPECT_TRUE(segments.insert({std::min(a, b), std::max(a, b)}).second) << "written twice";
        }
      strokes += l.polylines.size();
      fewest += fewestStrokes(l.polylines);
      merged += mergedLines(l.polylines, tolerance).size();
      travel += liftedTravel(l.polylines, {-0.5f, -0.5f});
      reference += referenceTravel(l.polylines, {-0.5f, -0.5f});
      nearReference += referenceTravel(l.polylines, {-0.5f, -0.5f}, tolerance);
    }
    EXPECT_LE(double(strokes), 1.02 * double(fewest));
    EXPECT_LE(double(strokes), 1.02 * double(merged));
    EXPECT_LE(travel, 1.10 * reference);
    EXPECT_LE(travel, 1.10 * nearReference);
    std::printf(
        "%-15s strokes %5zu, fewest %5zu, joined within 0.05 mm %5zu; pen-up travel %6.0f, reference %6.0f "
        "(%.3f), joined within 0.05 mm %6.0f (%.3f)\n",
        e.name.c_str(), strokes, fewest, merged, travel, reference, travel / reference, nearReference,
        travel / nearReference);
  }
}

}  // namespace
