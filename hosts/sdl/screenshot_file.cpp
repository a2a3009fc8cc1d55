#include "hosts/sdl/screenshot_file.h"

#include "hosts/common/output_file.h"
#include "hosts/common/png_writer.h"
#include "hosts/common/stamped_name.h"
#include "hosts/script_format/drawing_recipe.h"

namespace {

// More files in one second than anyone can press for.
constexpr int kNamesPerSecond = 1000;

}  // namespace

std::string savedFilePath(const std::string& dir, std::time_t when, int n, std::string_view extension) {
  std::string folder = dir.empty() ? "." : dir;
  if (folder.back() != '/') folder += '/';
  return folder + stampedName(when, n, extension);
}

std::string writeSavedFile(std::string_view bytes, const std::string& dir, std::time_t when,
                           std::string_view extension, std::string& path) {
  return writeNewFile([&](int n) { return savedFilePath(dir, when, n, extension); }, kNamesPerSecond, bytes, path);
}

std::string writeScreenshotFile(const Screen& screen, const std::string& dir, std::time_t when, std::string& path) {
  std::string bytes;
  if (std::string error = encodeScreenPng(screen, bytes); !error.empty()) return error;
  return writeSavedFile(bytes, dir, when, ".png", path);
}

std::string writeDrawingFile(const Drawing& drawing, const DrawingOptions& options, const std::string& dir,
                             std::time_t when, std::string& path) {
  return writeSavedFile(drawingFile(drawing, options), dir, when, ".svg", path);
}
