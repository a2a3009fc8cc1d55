#include "core/state/figure_words.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>

#include "core/state/program.h"

namespace {

// The grids' nodes: offset + k * step pixels.
constexpr double kElementStep = 20, kElementOffset = 10;
constexpr double kContourStep = 10, kContourOffset = 5;

std::string node(double x, double y, double step, double offset) {
  auto steps = [&](double v) { return std::to_string(static_cast<long>(std::lround((v - offset) / step))); };
  return "(" + steps(x) + ", " + steps(y) + ")";
}

std::string vectorsSaid(std::string_view name, std::span<const Vector> vectors, double step, double offset) {
  std::string said(name);
  if (vectors.empty()) return said + ": no vectors.";
  said += ": " + std::to_string(vectors.size()) + (vectors.size() == 1 ? " vector" : " vectors");
  for (std::size_t i = 0; i < vectors.size(); ++i) {
    const Vector& v = vectors[i];
    said += i == 0 ? ": " : "; ";
    said += std::to_string(i + 1) + " from " + node(v.x1, v.y1, step, offset) + " to " +
            node(v.x2, v.y2, step, offset);
  }
  return said + ".";
}

}  // namespace

std::string figureWords(const Program& p) {
  const auto element = std::span(p.elementVectors).subspan(1, static_cast<std::size_t>(std::max<int>(p.elementCount, 0)));
  const auto contour = std::span(p.contourVectors).subspan(1, static_cast<std::size_t>(std::max<int>(p.contourCount, 0)));
  return vectorsSaid("Element", element, kElementStep, kElementOffset) + " " +
         vectorsSaid("Contour", contour, kContourStep, kContourOffset);
}

std::string fractalWords(const Program& p) {
  return "The fractal: " + std::to_string(p.fractalCount) + " vectors; passes set: " +
         std::to_string(p.iterationCount) + ".";
}
