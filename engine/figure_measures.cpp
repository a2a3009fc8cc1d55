#include "engine/figure_measures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/state/program.h"
#include "platform/drawing.h"
#include "platform/screen.h"

namespace {

double lengthOf(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double lengthOf(const Vector& v) { return lengthOf(v.x1, v.y1, v.x2, v.y2); }

// The element's width as the build takes it: the span of every x1 and x2.
double widthOf(const Program& p, int count) {
  if (count < 1) return 0;
  double least = p.elementVectors[1].x1, most = least;
  for (int i = 1; i <= count; ++i) {
    const Vector& v = p.elementVectors[static_cast<std::size_t>(i)];
    least = std::min({least, double{v.x1}, double{v.x2}});
    most = std::max({most, double{v.x1}, double{v.x2}});
  }
  return most - least;
}

// sum r^D - 1, which falls from N - 1 at D = 0 towards -1.
double moranExcess(const std::vector<double>& ratios, double d) {
  double sum = 0;
  for (double r : ratios) sum += std::exp(d * std::log(r));
  return sum - 1;
}

}  // namespace

double moranDimension(const std::vector<double>& ratios) {
  double low = 0, high = 1;
  while (moranExcess(ratios, high) > 0 && high < 1e300) low = high, high *= 2;
  // Halving the bracket until it stops shrinking: as close as doubles get.
  for (int i = 0; i < 2000; ++i) {
    const double middle = low + (high - low) / 2;
    if (middle <= low || middle >= high) break;
    (moranExcess(ratios, middle) > 0 ? low : high) = middle;
  }
  return low + (high - low) / 2;
}

ElementMeasures elementMeasures(const Program& p) {
  ElementMeasures m;
  const int count = std::clamp<int>(p.elementCount, 0, kElementCapacity);
  const int contours = std::clamp<int>(p.contourCount, 0, kContourCapacity);
  m.elementVectors = count;
  m.contourVectors = contours;
  m.iterations = p.iterationCount;
  m.width = widthOf(p, count);
  for (int i = 1; i <= contours; ++i) m.contourLength += lengthOf(p.contourVectors[static_cast<std::size_t>(i)]);

  if (m.width > 0) {
    double sum = 0;
    for (int i = 1; i <= count; ++i) {
      m.scaleFactors.push_back(lengthOf(p.elementVectors[static_cast<std::size_t>(i)]) / m.width);
      sum += m.scaleFactors.back();
    }
    if (count > 0) m.lengthRatio = sum;
  }
  if (count < 2) {
    m.noDimension = NoDimension::TooFewVectors;
  } else if (!(m.width > 0)) {
    m.noDimension = NoDimension::NoWidth;
  } else if (std::any_of(m.scaleFactors.begin(), m.scaleFactors.end(), [](double r) { return r >= 1; })) {
    m.noDimension = NoDimension::CopyNotSmaller;
  } else {
    m.noDimension = NoDimension::None;
    m.similarityDimension = moranDimension(m.scaleFactors);
  }

  double vectors = contours;
  const int listed = std::min(std::max<int>(m.iterations, 0), kMostListedPasses);
  for (int j = 0; j <= listed; ++j) {
    m.vectorsPerPass.push_back(vectors);
    vectors *= count;
  }
  if (count >= 2) {
    int passes = 0;
    for (double perContour = count; perContour <= kFractalCapacity; perContour *= count) ++passes;
    m.passesWithinCap = passes;
  }
  return m;
}

// ---- box counting

namespace {

constexpr int kWidth = Screen::kWidth;
constexpr int kHeight = Screen::kHeight;

// The unit cells of the screen that some line passes through (a cell holds
// its left and upper edges).
class CellMap {
 public:
  CellMap() : cells_(static_cast<std::size_t>(kWidth) * kHeight, 0) {}

  void markSegment(double x1, double y1, double x2, double y2) {
    if (!clipToScreen(x1, y1, x2, y2)) return;
    int cx = cellX(x1), cy = cellY(y1);
    const int ex = cellX(x2), ey = cellY(y2);
    const double dx = x2 - x1, dy = y2 - y1;
    const int stepX = ex > cx ? 1 : -1, stepY = ey > cy ? 1 : -1;
    const double inf = std::numeric_limits<double>::infinity();
    // Where along the segment (0 to 1) it crosses the next column or row.
    double nextX = dx == 0 ? inf : (dx > 0 ? cx + 1 - x1 : x1 - cx) / std::fabs(dx);
    double nextY = dy == 0 ? inf : (dy > 0 ? cy + 1 - y1 : y1 - cy) / std::fabs(dy);
    const double stepAlongX = dx == 0 ? inf : 1 / std::fabs(dx), stepAlongY = dy == 0 ? inf : 1 / std::fabs(dy);
    int columnsLeft = std::abs(ex - cx), rowsLeft = std::abs(ey - cy);
    mark(cx, cy);
    // Exactly the columns and rows between the two end cells, whatever the
    // rounding says about which comes first.
    while (columnsLeft + rowsLeft > 0) {
      if (rowsLeft == 0 || (columnsLeft > 0 && nextX < nextY)) {
        cx += stepX, nextX += stepAlongX, --columnsLeft;
      } else {
        cy += stepY, nextY += stepAlongY, --rowsLeft;
      }
      mark(cx, cy);
    }
  }

  // Boxes of `size` unit cells a side (from the screen's top left) that hold a
  // marked cell.
  long boxes(int size) const {
    const int across = (kWidth + size - 1) / size, down = (kHeight + size - 1) / size;
    std::vector<uint8_t> met(static_cast<std::size_t>(across) * down, 0);
    long count = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (!cells_[static_cast<std::size_t>(y) * kWidth + x]) continue;
        uint8_t& box = met[static_cast<std::size_t>(y / size) * across + x / size];
        if (!box) box = 1, ++count;
      }
    return count;
  }

 private:
  static int cellX(double x) { return std::clamp(static_cast<int>(std::floor(x)), 0, kWidth - 1); }
  static int cellY(double y) { return std::clamp(static_cast<int>(std::floor(y)), 0, kHeight - 1); }
  void mark(int x, int y) { cells_[static_cast<std::size_t>(y) * kWidth + x] = 1; }

  // Cuts the segment to the screen's rectangle, an end at a time onto the
  // edge it lies beyond (each cut computed from the ends, so that a far end
  // loses nothing to rounding); false when nothing of it lies there.
  static bool clipToScreen(double& x1, double& y1, double& x2, double& y2) {
    for (int cuts = 0; cuts < 8; ++cuts) {
      const int out1 = outside(x1, y1), out2 = outside(x2, y2);
      if (!(out1 | out2)) return true;
      if (out1 & out2) return false;
      const bool first = out1 != 0;
      double& x = first ? x1 : x2;
      double& y = first ? y1 : y2;
      const double ox = first ? x2 : x1, oy = first ? y2 : y1;
      const int out = first ? out1 : out2;
      if (out & kLeft) y += (oy - y) * (0 - x) / (ox - x), x = 0;
      else if (out & kRight) y += (oy - y) * (kWidth - x) / (ox - x), x = kWidth;
      else if (out & kAbove) x += (ox - x) * (0 - y) / (oy - y), y = 0;
      else x += (ox - x) * (kHeight - y) / (oy - y), y = kHeight;
    }
    return !(outside(x1, y1) | outside(x2, y2));
  }
  static constexpr int kLeft = 1, kRight = 2, kAbove = 4, kBelow = 8;
  static int outside(double x, double y) {
    return (x < 0 ? kLeft : 0) | (x > kWidth ? kRight : 0) | (y < 0 ? kAbove : 0) | (y > kHeight ? kBelow : 0);
  }

  std::vector<uint8_t> cells_;
};

}  // namespace

std::optional<double> boxSlope(const std::vector<int>& sizes, const std::vector<long>& counts) {
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  int n = 0;
  for (std::size_t i = 0; i < sizes.size() && i < counts.size(); ++i) {
    if (counts[i] <= 0) continue;
    const double x = std::log(static_cast<double>(sizes[i])), y = std::log(static_cast<double>(counts[i]));
    sx += x, sy += y, sxx += x * x, sxy += x * y, ++n;
  }
  const double spread = n * sxx - sx * sx;
  if (n < 2 || !(spread > 0)) return std::nullopt;
  return -(n * sxy - sx * sy) / spread;
}

BuiltMeasures builtMeasures(const Drawing& drawing) {
  BuiltMeasures m;
  CellMap cells;
  std::vector<double> lengths;
  lengths.reserve(drawing.lines().size());
  for (const Drawing::Line& line : drawing.lines()) {
    const Drawing::Segment& s = line.at;
    lengths.push_back(lengthOf(s.x1, s.y1, s.x2, s.y2));
    m.drawnLength += lengths.back();
    cells.markSegment(s.x1, s.y1, s.x2, s.y2);
  }
  m.drawnVectors = lengths.size();
  if (lengths.empty()) return m;
  auto middle = lengths.begin() + static_cast<std::ptrdiff_t>(lengths.size() / 2);
  std::nth_element(lengths.begin(), middle, lengths.end());
  const double detail = std::min(*middle, kLargestBox / 2.0);
  for (int size = kSmallestBox; size <= kLargestBox; size *= 2) {
    m.countedSizes.push_back(size);
    m.countedBoxes.push_back(cells.boxes(size));
    if (size >= detail) {
      m.boxSizes.push_back(size);
      m.boxCounts.push_back(m.countedBoxes.back());
    }
  }
  m.boxDimension = boxSlope(m.boxSizes, m.boxCounts);
  return m;
}
