#pragma once

#include <ctime>
#include <string>

class Screen;

// The name of the `n`th try for a screenshot in `dir` at the local time `when`:
// zorvatika-YYYYMMDD-HHMMSS.png for the first, then -2, -3, ... before the .png.
std::string screenshotPath(const std::string& dir, std::time_t when, int n);

// Saves the screen as a new file under the first of those names that nothing
// has (a file, a folder or a link), never touching what is there. Returns an
// empty string with the path in `path`, or one line on what went wrong.
std::string writeScreenshotFile(const Screen& screen, const std::string& dir, std::time_t when, std::string& path);
