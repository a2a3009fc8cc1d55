#include "hosts/common/pen_strokes.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>

namespace {

using Point = PenStrokes::Point;

// The segments as a graph: each end a vertex shared by every segment that
// ends at the same place.
struct Graph {
  std::vector<Point> vertices;
  std::vector<uint32_t> from, to;  // per edge
  std::vector<bool> virtualEdge;   // added to pair odd vertices: a pen lift
};

Graph graphOf(const std::vector<Drawing::Segment>& segments) {
  const std::size_t n = segments.size();
  std::vector<std::pair<uint64_t, uint32_t>> ends(2 * n);
  for (std::size_t i = 0; i < n; ++i) {
    const Drawing::Segment& s = segments[i];
    ends[2 * i] = {penPointKey(s.x1, s.y1), static_cast<uint32_t>(2 * i)};
    ends[2 * i + 1] = {penPointKey(s.x2, s.y2), static_cast<uint32_t>(2 * i + 1)};
  }
  std::sort(ends.begin(), ends.end());
  Graph g;
  g.from.resize(n);
  g.to.resize(n);
  g.virtualEdge.assign(n, false);
  for (std::size_t i = 0; i < ends.size(); ++i) {
    const uint32_t end = ends[i].second;
    const Drawing::Segment& s = segments[end / 2];
    if (i == 0 || ends[i].first != ends[i - 1].first)
      g.vertices.push_back(end % 2 ? Point{s.x2, s.y2} : Point{s.x1, s.y1});
    (end % 2 ? g.to : g.from)[end / 2] = static_cast<uint32_t>(g.vertices.size() - 1);
  }
  return g;
}

// Odd vertices paired by added edges, so that every vertex is even and each
// part of the graph has a circuit through all its edges; the circuits cut at
// the added edges are the fewest trails. Any pairing gives that many; pairing
// neighbours along x keeps the cuts near each other.
void pairOddVertices(Graph& g) {
  std::vector<uint32_t> degree(g.vertices.size(), 0);
  for (std::size_t e = 0; e < g.from.size(); ++e) {
    ++degree[g.from[e]];
    ++degree[g.to[e]];
  }
  std::vector<uint32_t> odd;
  for (uint32_t v = 0; v < degree.size(); ++v)
    if (degree[v] % 2) odd.push_back(v);
  std::sort(odd.begin(), odd.end(), [&](uint32_t a, uint32_t b) {
    const Point &pa = g.vertices[a], &pb = g.vertices[b];
    return pa.x != pb.x ? pa.x < pb.x : pa.y < pb.y;
  });
  for (std::size_t i = 0; i + 1 < odd.size(); i += 2) {
    g.from.push_back(odd[i]);
    g.to.push_back(odd[i + 1]);
    g.virtualEdge.push_back(true);
  }
}

// The trails that draw every real edge once, as vertex sequences, found by
// Hierholzer's walk over each part of the evened graph.
std::vector<std::vector<uint32_t>> fewestTrails(const Graph& g) {
  const std::size_t vertices = g.vertices.size(), edges = g.from.size();
  std::vector<uint32_t> first(vertices + 1, 0), incident(2 * edges);
  for (std::size_t e = 0; e < edges; ++e) {
    ++first[g.from[e] + 1];
    ++first[g.to[e] + 1];
  }
  for (std::size_t v = 0; v < vertices; ++v) first[v + 1] += first[v];
  std::vector<uint32_t> fill(first.begin(), first.end() - 1);
  for (uint32_t e = 0; e < edges; ++e) {
    incident[fill[g.from[e]]++] = e;
    incident[fill[g.to[e]]++] = e;
  }
  std::vector<uint32_t> next(first.begin(),
                             first.end() - 1);  // per vertex: first incident edge not yet looked at
  std::vector<bool> used(edges, false);

  std::vector<std::vector<uint32_t>> trails;
  // The walk's stack: a vertex and the edge it was reached by.
  constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
  std::vector<std::pair<uint32_t, uint32_t>> stack;
  std::vector<std::pair<uint32_t, uint32_t>> circuit;  // vertex, edge it was left by (toward the previous)
  for (uint32_t start = 0; start < vertices; ++start) {
    if (next[start] == first[start + 1]) continue;
    stack.assign(1, {start, kNone});
    circuit.clear();
    while (!stack.empty()) {
      const uint32_t v = stack.back().first;
      uint32_t& k = next[v];
      while (k < first[v + 1] && used[incident[k]]) ++k;
      if (k == first[v + 1]) {
        circuit.push_back(stack.back());
        stack.pop_back();
        continue;
      }
      const uint32_t e = incident[k];
      used[e] = true;
      stack.push_back({g.from[e] == v ? g.to[e] : g.from[e], e});
    }
    if (circuit.size() < 2) continue;
    // circuit[i].second joins circuit[i] to circuit[i + 1]; the last entry
    // is the start, reached by no edge. Cut at the added edges, beginning
    // just after one so that no trail is split across the circuit's start.
    const std::size_t steps = circuit.size() - 1;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < steps; ++i)
      if (g.virtualEdge[circuit[i].second]) {
        begin = i + 1;
        break;
      }
    std::vector<uint32_t> trail{circuit[begin % steps].first};
    for (std::size_t j = 0; j < steps; ++j) {
      const std::size_t i = (begin + j) % steps;
      const uint32_t e = circuit[i].second;
      if (g.virtualEdge[e]) {
        if (trail.size() > 1) trails.push_back(std::move(trail));
        trail.clear();
        trail.push_back(circuit[(i + 1) % steps].first);
      } else {
        trail.push_back(circuit[(i + 1) % steps].first);
      }
    }
    if (trail.size() > 1) trails.push_back(std::move(trail));
  }
  return trails;
}

// The ends of the strokes in a grid of cells over their extent, to find the
// nearest end of those not yet drawn.
class EndIndex {
 public:
  EndIndex(const std::vector<Point>& ends) : ends_(ends) {
    float left = std::numeric_limits<float>::max(), top = left, right = -left, bottom = -left;
    for (const Point& p : ends) {
      left = std::min(left, p.x), right = std::max(right, p.x);
      top = std::min(top, p.y), bottom = std::max(bottom, p.y);
    }
    left_ = left, top_ = top;
    const double width = std::max(1e-3, double(right) - left), height = std::max(1e-3, double(bottom) - top);
    // About two ends a cell.
    cell_ = std::max(1e-6, std::sqrt(width * height / std::max<std::size_t>(1, ends.size() / 2)));
    columns_ = std::max(1, static_cast<int>(std::min(4096.0, width / cell_) + 1));
    rows_ = std::max(1, static_cast<int>(std::min(4096.0, height / cell_) + 1));
    cell_ = std::max(width / (columns_ - 0.5), height / (rows_ - 0.5));
    cells_.assign(static_cast<std::size_t>(columns_) * rows_, {});
    for (uint32_t i = 0; i < ends.size(); ++i) cells_[cellOf(ends[i])].push_back(i);
  }

  // The nearest end for which `live` holds, removing from the cells those
  // for which it no longer does; kNone when there is none.
  template <class Live>
  uint32_t nearest(Point at, Live live) {
    const int cx = std::clamp(static_cast<int>((at.x - left_) / cell_), 0, columns_ - 1);
    const int cy = std::clamp(static_cast<int>((at.y - top_) / cell_), 0, rows_ - 1);
    uint32_t best = kNone;
    double bestDistance = std::numeric_limits<double>::max();
    const int reach = std::max(columns_, rows_);
    for (int ring = 0; ring <= reach; ++ring) {
      for (int y = cy - ring; y <= cy + ring; ++y) {
        if (y < 0 || y >= rows_) continue;
        const bool edgeRow = y == cy - ring || y == cy + ring;
        for (int x = cx - ring; x <= cx + ring; x += edgeRow ? 1 : 2 * ring) {
          if (x >= 0 && x < columns_)
            look(cells_[static_cast<std::size_t>(y) * columns_ + x], at, live, best, bestDistance);
          if (ring == 0) break;
        }
      }
      // Whatever lies in the next ring is at least `ring` cells away.
      const double sure = ring * cell_;
      if (best != kNone && bestDistance <= sure * sure) break;
    }
    return best;
  }

  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

 private:
  std::size_t cellOf(Point p) const {
    const int x = std::clamp(static_cast<int>((p.x - left_) / cell_), 0, columns_ - 1);
    const int y = std::clamp(static_cast<int>((p.y - top_) / cell_), 0, rows_ - 1);
    return static_cast<std::size_t>(y) * columns_ + x;
  }
  template <class Live>
  void look(std::vector<uint32_t>& cell, Point at, Live& live, uint32_t& best, double& bestDistance) {
    for (std::size_t k = 0; k < cell.size();) {
      const uint32_t i = cell[k];
      if (!live(i)) {
        cell[k] = cell.back();
        cell.pop_back();
        continue;
      }
      const double dx = double(ends_[i].x) - at.x, dy = double(ends_[i].y) - at.y, d = dx * dx + dy * dy;
      if (d < bestDistance || (d == bestDistance && i < best)) best = i, bestDistance = d;
      ++k;
    }
  }

  const std::vector<Point>& ends_;
  float left_ = 0, top_ = 0;
  double cell_ = 1;
  int columns_ = 1, rows_ = 1;
  std::vector<std::vector<uint32_t>> cells_;
};

}  // namespace

uint64_t penPointKey(float x, float y) {
  x += 0.0f;
  y += 0.0f;
  uint32_t bx = 0, by = 0;
  std::memcpy(&bx, &x, sizeof bx);
  std::memcpy(&by, &y, sizeof by);
  return (uint64_t{bx} << 32) | by;
}

PenStrokes penStrokes(const std::vector<Drawing::Segment>& segments, float fromX, float fromY) {
  PenStrokes out;
  if (segments.empty()) return out;
  Graph g = graphOf(segments);
  pairOddVertices(g);
  const std::vector<std::vector<uint32_t>> trails = fewestTrails(g);

  // End 2i is trail i's first vertex, 2i + 1 its last.
  std::vector<Point> ends(2 * trails.size());
  for (std::size_t i = 0; i < trails.size(); ++i) {
    ends[2 * i] = g.vertices[trails[i].front()];
    ends[2 * i + 1] = g.vertices[trails[i].back()];
  }
  EndIndex index(ends);
  std::vector<bool> drawn(trails.size(), false);
  auto live = [&](uint32_t end) { return !drawn[end / 2]; };
  Point at{fromX, fromY};
  out.starts.reserve(trails.size() + 1);
  out.points.reserve(segments.size() + trails.size());
  for (std::size_t k = 0; k < trails.size(); ++k) {
    const uint32_t end = index.nearest(at, live);
    const std::vector<uint32_t>& trail = trails[end / 2];
    drawn[end / 2] = true;
    out.starts.push_back(static_cast<uint32_t>(out.points.size()));
    if (end % 2 == 0)
      for (uint32_t v : trail) out.points.push_back(g.vertices[v]);
    else
      for (auto v = trail.rbegin(); v != trail.rend(); ++v) out.points.push_back(g.vertices[*v]);
    at = out.points.back();
  }
  out.starts.push_back(static_cast<uint32_t>(out.points.size()));
  return out;
}

double penUpTravel(const PenStrokes& strokes, float fromX, float fromY) {
  double travel = 0;
  PenStrokes::Point at{fromX, fromY};
  for (std::size_t i = 0; i < strokes.count(); ++i) {
    const PenStrokes::Point& p = strokes.points[strokes.starts[i]];
    travel += std::hypot(double(p.x) - at.x, double(p.y) - at.y);
    at = strokes.points[strokes.starts[i + 1] - 1];
  }
  return travel;
}
