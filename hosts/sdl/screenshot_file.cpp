#include "hosts/sdl/screenshot_file.h"

#include <filesystem>

std::string newScreenshotPath(const std::string& dir, std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "zorvatika-%Y%m%d-%H%M%S", &local);
  const std::filesystem::path folder(dir.empty() ? "." : dir);
  std::filesystem::path path = folder / (std::string(stamp) + ".png");
  std::error_code error;
  for (int n = 2; std::filesystem::exists(path, error); ++n) {
    path = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  return path.string();
}
