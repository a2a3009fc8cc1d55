#include "hosts/sdl/screenshot_file.h"

#include "hosts/common/output_file.h"
#include "hosts/common/png_writer.h"

namespace {

// More screenshots in one second than anyone can press.
constexpr int kNamesPerSecond = 1000;

}  // namespace

std::string screenshotPath(const std::string& dir, std::time_t when, int n) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "zorvatika-%Y%m%d-%H%M%S", &local);
  std::string folder = dir.empty() ? "." : dir;
  if (folder.back() != '/') folder += '/';
  return folder + stamp + (n > 1 ? "-" + std::to_string(n) : "") + ".png";
}

std::string writeScreenshotFile(const Screen& screen, const std::string& dir, std::time_t when, std::string& path) {
  std::string bytes;
  if (std::string error = encodeScreenPng(screen, bytes); !error.empty()) return error;
  return writeNewFile([&](int n) { return screenshotPath(dir, when, n); }, kNamesPerSecond, bytes, path);
}


