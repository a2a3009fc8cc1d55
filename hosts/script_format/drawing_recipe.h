#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "hosts/common/drawing_options.h"
#include "platform/drawing.h"

// A drawing's recipe: a replay script that builds its figure again from a
// fresh start, as a person would: the element's vectors as drags, the contour
// in the contour editor (unless it is the one the program starts with), the
// iteration count on the rules screen, then the build. Whole pixels, as the
// grids give them.
std::string recipeScript(const Drawing::Figure& figure);

// The other way: the figure a recipe of that form builds (its keys in the
// language its first line names, Lithuanian when none), or nothing for a
// script of another form. So a drawing's figure can be built again in
// another language than the one it was saved in.
std::optional<Drawing::Figure> figureOfRecipe(std::string_view script);

// The drawing as the file every host saves: its SVG with its recipe.
std::string drawingFile(const Drawing& drawing, const DrawingOptions& options = {});
