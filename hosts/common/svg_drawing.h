#pragma once

#include <string>
#include <string_view>

#include "platform/drawing.h"

// A drawing as an SVG 1.1 document, for a browser, Inkscape or a pen plotter:
// the screen's 640 x 480 pixels as user units (y down, no transforms) on
// 280 mm x 210 mm, a black background in a layer the plotting tools skip ("%"
// starts its name), then one layer a colour in colour order ("4 red"), each
// stroked in its standard palette colour, thin and not scaled with the picture.
// Lines of a layer that meet end to start exactly are one polyline, the
// others two-point polylines; every coordinate is the shortest text that
// reads back as the same single. `recipe` (a replay script) goes into the
// metadata, escaped. The same drawing gives the same bytes in every host.
std::string drawingSvg(const Drawing& drawing, std::string_view recipe);

// The layer's name for a colour index 0-15: the index and the colour in English.
std::string layerName(int color);

// The recipe's element in the metadata, and its namespace.
inline constexpr std::string_view kRecipeNamespace = "urn:x-zorvatika:recipe:1";
inline constexpr std::string_view kRecipeOpen = "<zorvatika:recipe";
inline constexpr std::string_view kRecipeClose = "</zorvatika:recipe>";
