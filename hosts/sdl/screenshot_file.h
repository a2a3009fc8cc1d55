#pragma once

#include <ctime>
#include <string>

// Where a new screenshot goes in `dir`: zorvatika-YYYYMMDD-HHMMSS.png at the
// local time `when`, with -2, -3, ... before the .png when that file is there.
std::string newScreenshotPath(const std::string& dir, std::time_t when);
