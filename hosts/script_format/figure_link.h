#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/drawing.h"

// A figure as the part of a link after '#': short enough to send in a message
// and read by no server. "z1." (the form and its version), the iteration
// count, then the element's vectors and the contour's, each vector four
// characters of the URL-safe base 64 alphabet, one a grid step: the element's
// ends on its grid (x and y = 10 + 20 n), the contour's on the contour
// editor's (5 + 10 n). No contour vectors stands for the contour the program
// starts with.
//   z1.5.DMHMHMJJJJLMLMPM.   (a Koch-like element of 4 vectors, 5 iterations)
namespace figure_link {
inline constexpr std::string_view kPrefix = "z1.";
// The longest a sound link can be: 50 element and 50 contour vectors.
inline constexpr std::size_t kMostCharacters = 60 + 12 * 100;
}  // namespace figure_link

// The link's text for `figure`; empty when a vector lies off its grid (no
// build of the program's makes one).
std::string figureLink(const Drawing::Figure& figure);

// The figure a link's text names, or nothing with why not in `why` (damaged,
// of an unknown version, too long).
std::optional<Drawing::Figure> figureFromLink(std::string_view text, std::string& why);
