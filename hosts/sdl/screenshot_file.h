#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include "hosts/common/drawing_options.h"

class Drawing;
class Screen;

// The files the window saves in its capture folder: screenshots (Ctrl+F5) and
// drawings (Ctrl+F6).

// The name of the `n`th try for a file in `dir` at the local time `when`:
// zorvatika-YYYYMMDD-HHMMSS plus the extension (".png", ".svg") for the first,
// then -2, -3, ... before the extension.
std::string savedFilePath(const std::string& dir, std::time_t when, int n, std::string_view extension);

// Saves the bytes as a new file under the first of those names that nothing
// has (a file, a folder or a link), never touching what is there. Returns an
// empty string with the path in `path`, or one line on what went wrong.
std::string writeSavedFile(std::string_view bytes, const std::string& dir, std::time_t when,
                           std::string_view extension, std::string& path);

// The screen as its palette shows it, as a PNG file.
std::string writeScreenshotFile(const Screen& screen, const std::string& dir, std::time_t when, std::string& path);
// What the latest build drew, as an SVG file laid out as `options` say.
std::string writeDrawingFile(const Drawing& drawing, const DrawingOptions& options, const std::string& dir,
                             std::time_t when, std::string& path);

