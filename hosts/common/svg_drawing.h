#pragma once

#include <string>
#include <string_view>

#include "hosts/common/drawing_options.h"
#include "platform/drawing.h"

// A drawing as an SVG 1.1 document, for a browser, Inkscape or a pen plotter.
// The user units are the screen's pixels, the page's viewBox shifted by half a
// pixel so that a line runs through the centres of the pixels the screen lit
// for it; the paper (a 240 mm x 180 mm page by default) is the viewBox's
// mapping alone, and the pen 0.3 mm wide on it. Nothing but the pen layers'
// lines is geometry: the black behind them is the Inkscape page's colour and,
// for browsers, a CSS background. One layer a colour in colour order ("4
// red"), or one layer for one pen; lines are cut at the screen's edge, each
// written once (in the colour drawn last), joined into the fewest strokes and
// put in an order that keeps the pen's travel short. Every coordinate inside
// is the shortest text that reads back as the same single. `recipe` (a replay
// script) goes into the metadata, escaped, with a fingerprint of the lines so
// that an opener can tell they were edited. The same drawing gives the same
// bytes in every host.
std::string drawingSvg(const Drawing& drawing, std::string_view recipe, const DrawingOptions& options = {});

// The layer's name for a colour index 0-15: the index and the colour in English.
std::string layerName(int color);

// The fingerprint of the lines in an SVG: of every path's points, as text, in
// order; what a drawing's metadata holds of its own.
std::string linesFingerprint(std::string_view svg);

// The recipe's element and the attribute that holds the lines' fingerprint.
inline constexpr std::string_view kRecipeElement = "<metadata";
inline constexpr std::string_view kRecipeElementClose = "</metadata>";
inline constexpr std::string_view kRecipeId = "zorvatika-recipe";
inline constexpr std::string_view kLinesAttribute = "zorvatika:lines";
// As drawings held their recipe before: an element of its own.
inline constexpr std::string_view kRecipeNamespace = "urn:x-zorvatika:recipe:1";
inline constexpr std::string_view kRecipeOpen = "<zorvatika:recipe";
inline constexpr std::string_view kRecipeClose = "</zorvatika:recipe>";
