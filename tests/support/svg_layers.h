#pragma once

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

// A drawing's SVG read back as a plotting tool reads it: the root's size and
// viewBox, the layers (groups) with their labels and strokes, each with its
// polylines' points (read with strtof), and the name of every element that a
// tool might take for a shape, with the layer it is in (-1: in none). A path
// is read as the drawings write them: one move, then lines ("M x,y x,y ...").
struct SvgLayers {
  struct Layer {
    std::string label, id, stroke, strokeWidth;
    std::vector<std::vector<std::pair<float, float>>> polylines;
  };
  std::string width, height, viewBox;
  std::vector<Layer> layers;
  std::vector<std::pair<std::string, int>> shapes;
};

inline std::string svgAttribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  std::size_t at = tag.find(key);
  if (at == std::string_view::npos) at = tag.find("\n" + key.substr(1));
  if (at == std::string_view::npos) return {};
  const std::size_t from = at + key.size();
  return std::string(tag.substr(from, tag.find('"', from) - from));
}

inline std::vector<std::pair<float, float>> svgPoints(const std::string& points) {
  std::vector<std::pair<float, float>> line;
  const char* c = points.c_str();
  while (*c) {
    char* next = nullptr;
    const float x = std::strtof(c, &next);
    if (next == c || *next != ',') break;
    const float y = std::strtof(next + 1, &next);
    line.emplace_back(x, y);
    c = *next == ' ' ? next + 1 : next;
  }
  return line;
}

inline SvgLayers readSvgLayers(std::string_view svg) {
  SvgLayers out;
  constexpr const char* kShapes[] = {"rect",    "circle", "ellipse", "line",  "polyline",
                                     "polygon", "path",   "use",     "image", "text"};
  int layer = -1;
  for (std::size_t at = svg.find('<'); at != std::string_view::npos; at = svg.find('<', at + 1)) {
    const std::size_t end = svg.find('>', at);
    const std::string_view tag = svg.substr(at, end - at);
    const std::string_view name = tag.substr(1, tag.find_first_of(" \t\r\n/>", 1) - 1);
    if (name == "svg") {
      out.width = svgAttribute(tag, "width");
      out.height = svgAttribute(tag, "height");
      out.viewBox = svgAttribute(tag, "viewBox");
    } else if (name == "g") {
      out.layers.push_back({svgAttribute(tag, "inkscape:label"),
                            svgAttribute(tag, "id"),
                            svgAttribute(tag, "stroke"),
                            svgAttribute(tag, "stroke-width"),
                            {}});
      layer = static_cast<int>(out.layers.size()) - 1;
    } else if (name == "/g") {
      layer = -1;
    } else {
      for (const char* shape : kShapes)
        if (name == shape) out.shapes.emplace_back(std::string(name), layer);
      if (name == "path" && layer >= 0) {
        const std::string d = svgAttribute(tag, "d");
        out.layers[static_cast<std::size_t>(layer)].polylines.push_back(
            svgPoints(d.starts_with("M") ? d.substr(1) : ""));
      }
    }
  }
  return out;
}
