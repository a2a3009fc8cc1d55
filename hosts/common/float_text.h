#pragma once

#include <cstddef>

// A single as the shortest text that reads back as exactly the same single,
// as std::to_chars(first, last, value) writes it: the fewest significant digits
// (of those, the nearest to the value), in plain or exponent form, whichever
// is shorter (plain on a tie), "-0", "inf", "nan". `out` has room for 32
// characters; returns how many it wrote.
std::size_t floatText(float value, char* out);

// The same worked out here, for standard libraries without a floating
// to_chars (the page's): in integers where 128 bits reach (the screen's
// numbers), else with printf and strtof. The two agree on every single.
std::size_t floatTextOwn(float value, char* out);
