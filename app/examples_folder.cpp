#include "app/examples_folder.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string examplesFolder() {
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return "share/zorvatika/examples";
  return (program.parent_path().parent_path() / "share" / "zorvatika" / "examples").lexically_normal().string();
}

std::string fileToOpen(const std::string& name) {
  std::error_code ec;
  if (fs::exists(name, ec)) return name;
  // An example's name is a plain word: nothing that could climb out of the folder.
  if (name.empty() || name.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789-") != std::string::npos)
    return name;
  const fs::path example = fs::path(examplesFolder()) / (name + ".svg");
  return fs::is_regular_file(example, ec) ? example.string() : name;
}
