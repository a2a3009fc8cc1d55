#pragma once

#include <optional>
#include <string>
#include <string_view>

// How a drawing is laid out for its user: a pen a colour or one pen for all,
// and the paper. The default paper is the screen's 4:3 at a size that prints
// on one page of A4 or Letter (landscape) with any browser's default margins;
// A4, A3 and Letter are landscape sheets with the screen as large as fits
// inside 10 mm margins, centred.
enum class Paper { Screen = 0, A4 = 1, A3 = 2, Letter = 3 };  // numbered as the page sends them

struct DrawingOptions {
  bool onePen = false;
  Paper paper = Paper::Screen;
  bool operator==(const DrawingOptions&) const = default;
};

// "a4", "a3", "letter" (and "screen" for the default) to a paper, or nothing.
std::optional<Paper> paperNamed(std::string_view name);
std::string_view paperName(Paper paper);

// The options as the words after a replay's `svg FILE` ("pens one paper a4"),
// empty for the defaults.
std::string optionWords(const DrawingOptions& options);
