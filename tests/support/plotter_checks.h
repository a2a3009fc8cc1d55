#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

// What a pen plotter's tools make of a layer's polylines, worked out here the
// plain way, to hold a drawing's order against.

using PlotPoint = std::pair<float, float>;
using Polyline = std::vector<PlotPoint>;

inline uint64_t plotKey(PlotPoint p) {
  float x = p.first + 0.0f, y = p.second + 0.0f;
  uint32_t bx, by;
  std::memcpy(&bx, &x, 4);
  std::memcpy(&by, &y, 4);
  return (uint64_t{bx} << 32) | by;
}

// The fewest strokes that draw every segment of the polylines once, either
// way round: per connected part, half its odd-degree points, at least one.
inline std::size_t fewestStrokes(const std::vector<Polyline>& polylines) {
  std::map<uint64_t, std::size_t> ids;
  std::vector<std::size_t> parent, degree;
  auto id = [&](PlotPoint p) {
    auto [it, added] = ids.emplace(plotKey(p), parent.size());
    if (added) parent.push_back(parent.size()), degree.push_back(0);
    return it->second;
  };
  auto root = [&](std::size_t v) {
    while (parent[v] != v) v = parent[v] = parent[parent[v]];
    return v;
  };
  for (const Polyline& line : polylines)
    for (std::size_t i = 1; i < line.size(); ++i) {
      const std::size_t a = id(line[i - 1]), b = id(line[i]);
      ++degree[a], ++degree[b];
      parent[root(a)] = root(b);
    }
  std::map<std::size_t, std::size_t> odd;  // per part
  for (std::size_t v = 0; v < parent.size(); ++v) odd[root(v)] += degree[v] % 2;
  std::size_t strokes = 0;
  for (const auto& [part, count] : odd) strokes += std::max<std::size_t>(1, count / 2);
  return strokes;
}

inline double plotDistance(PlotPoint a, PlotPoint b) {
  return std::hypot(double(a.first) - b.first, double(a.second) - b.second);
}

// The pen's travel while lifted, from `from` through the polylines in order.
inline double liftedTravel(const std::vector<Polyline>& lines, PlotPoint from) {
  double travel = 0;
  for (const Polyline& line : lines) {
    travel += plotDistance(from, line.front());
    from = line.back();
  }
  return travel;
}

// Lines joined as a plotter's tools join them: greedily, in order, each
// joined line grown at its end while another line's end (either way round)
// lies in the same cell of `tolerance` (0: exactly at it).
inline std::vector<Polyline> mergedLines(const std::vector<Polyline>& lines, double tolerance) {
  auto key = [tolerance](PlotPoint p) {
    if (tolerance == 0) return plotKey(p);
    const auto cell = [tolerance](float v) { return static_cast<int64_t>(std::llround(v / tolerance)); };
    return (static_cast<uint64_t>(cell(p.first)) << 32) ^ static_cast<uint64_t>(cell(p.second) & 0xffffffff);
  };
  std::multimap<uint64_t, std::size_t> byEnd;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    byEnd.emplace(key(lines[i].front()), i);
    byEnd.emplace(key(lines[i].back()), i);
  }
  std::vector<bool> taken(lines.size(), false);
  std::vector<Polyline> merged;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (taken[i]) continue;
    taken[i] = true;
    Polyline line = lines[i];
    for (;;) {
      auto range = byEnd.equal_range(key(line.back()));
      auto next = range.first;
      while (next != range.second && taken[next->second]) ++next;
      if (next == range.second) break;
      taken[next->second] = true;
      Polyline more = lines[next->second];
      if (key(more.front()) != key(line.back())) std::reverse(more.begin(), more.end());
      line.insert(line.end(), more.begin() + 1, more.end());
    }
    merged.push_back(line);
  }
  return merged;
}

// As a plotter's tools order a layer: its segments joined (mergedLines),
// then from `from` always the line with the nearest end next, reversed when
// that is its last point; the pen's travel while lifted.
inline double referenceTravel(const std::vector<Polyline>& polylines, PlotPoint from, double tolerance = 0) {
  std::vector<Polyline> segments;
  for (const Polyline& line : polylines)
    for (std::size_t i = 1; i < line.size(); ++i) segments.push_back({line[i - 1], line[i]});
  const std::vector<Polyline> merged = mergedLines(segments, tolerance);
  std::vector<bool> drawn(merged.size(), false);
  double travel = 0;
  for (std::size_t k = 0; k < merged.size(); ++k) {
    double best = std::numeric_limits<double>::max();
    std::size_t which = 0;
    bool reversed = false;
    for (std::size_t i = 0; i < merged.size(); ++i) {
      if (drawn[i]) continue;
      const double a = plotDistance(from, merged[i].front()), b = plotDistance(from, merged[i].back());
      if (a < best) best = a, which = i, reversed = false;
      if (b < best) best = b, which = i, reversed = true;
    }
    drawn[which] = true;
    travel += best;
    from = reversed ? merged[which].front() : merged[which].back();
  }
  return travel;
}
