#include "hosts/script_format/figure_link.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace {

constexpr std::string_view kDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr int kMostVectors = 50;
constexpr int kMostIterations = 32767, kLeastIterations = -32768;

// A grid: where its first node lies, its step, how many nodes across and down.
struct Grid {
  float origin, step;
  int across, down;
};
constexpr Grid kElementGrid{10, 20, 23, 23};
constexpr Grid kContourGrid{5, 10, 64, 48};
// The program's first contour, off the contour editor's grid.
constexpr Drawing::Segment kStartContour{80, 440, 580, 50};

// The node a coordinate lies on, or -1.
int node(float v, const Grid& g, int count) {
  const float n = (v - g.origin) / g.step;
  if (!(n >= 0 && n < static_cast<float>(count)) || n != std::floor(n)) return -1;
  return static_cast<int>(n);
}

bool appendVectors(std::string& out, const std::vector<Drawing::Segment>& segments, const Grid& g) {
  for (const Drawing::Segment& s : segments) {
    const int n[4] = {node(s.x1, g, g.across), node(s.y1, g, g.down), node(s.x2, g, g.across),
                      node(s.y2, g, g.down)};
    for (int k : n) {
      if (k < 0) return false;
      out += kDigits[static_cast<std::size_t>(k)];
    }
  }
  return true;
}

bool readVectors(std::string_view text, const Grid& g, std::vector<Drawing::Segment>& out) {
  if (text.size() % 4 != 0 || text.size() / 4 > kMostVectors) return false;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int n[4];
    for (int k = 0; k < 4; ++k) {
      const std::size_t digit = kDigits.find(text[i + static_cast<std::size_t>(k)]);
      if (digit == std::string_view::npos) return false;
      n[k] = static_cast<int>(digit);
    }
    if (n[0] >= g.across || n[2] >= g.across || n[1] >= g.down || n[3] >= g.down) return false;
    auto at = [&](int k) { return g.origin + g.step * static_cast<float>(k); };
    out.push_back({at(n[0]), at(n[1]), at(n[2]), at(n[3])});
  }
  return true;
}

}  // namespace

std::string figureLink(const Drawing::Figure& figure) {
  std::string out(figure_link::kPrefix);
  out += std::to_string(figure.iterations) + ".";
  if (figure.element.empty() || !appendVectors(out, figure.element, kElementGrid)) return {};
  out += '.';
  const bool startContour = figure.contour.size() == 1 && figure.contour[0] == kStartContour;
  if (!startContour && !appendVectors(out, figure.contour, kContourGrid)) return {};
  return out;
}

std::optional<Drawing::Figure> figureFromLink(std::string_view text, std::string& why) {
  // The page hands over only the start of a long link: its length says nothing.
  if (text.size() > figure_link::kMostCharacters) {
    why = "the link is too long for a figure (a figure's link has at most " +
          std::to_string(figure_link::kMostCharacters) + " characters after '#')";
    return std::nullopt;
  }
  if (text.size() < 2 || text[0] != 'z') {
    why = "the link holds no figure";
    return std::nullopt;
  }
  if (!text.starts_with(figure_link::kPrefix)) {
    why = "the link's figure is of a version this page does not know";
    return std::nullopt;
  }
  why = "the link's figure is damaged";
  text.remove_prefix(figure_link::kPrefix.size());
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return std::nullopt;
  Drawing::Figure figure;
  const auto [end, error] = std::from_chars(text.data(), text.data() + dot, figure.iterations);
  if (error != std::errc{} || end != text.data() + dot || dot == 0 || figure.iterations < kLeastIterations ||
      figure.iterations > kMostIterations)
    return std::nullopt;
  text.remove_prefix(dot + 1);
  const std::size_t second = text.find('.');
  if (second == std::string_view::npos) return std::nullopt;
  if (!readVectors(text.substr(0, second), kElementGrid, figure.element) || figure.element.empty())
    return std::nullopt;
  if (!readVectors(text.substr(second + 1), kContourGrid, figure.contour)) return std::nullopt;
  // The editors keep no vector that ends where it starts; a figure with one
  // would open to an element the program never drew.
  const auto noLength = [](const Drawing::Segment& s) { return s.x1 == s.x2 && s.y1 == s.y2; };
  if (std::any_of(figure.element.begin(), figure.element.end(), noLength) ||
      std::any_of(figure.contour.begin(), figure.contour.end(), noLength)) {
    why = "the link's figure has a vector that ends where it starts";
    return std::nullopt;
  }
  if (figure.contour.empty()) figure.contour.push_back(kStartContour);
  why.clear();
  return figure;
}
