#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script_format/script_parser.h"

// The files a script writes (its shots, drawings and dumps): all below --out, and no
// more of them than a script may ask for. Scripts are passed around, so a
// script's name for a file is taken as a name below --out and nothing more: no
// absolute path, no "..", no folder that is a symbolic link, no name longer
// than a folder can hold.
class ReplayOutputs {
 public:
  static constexpr std::size_t kMostOutputs = 10000;
  static constexpr std::uint64_t kMostBytes = std::uint64_t{2} << 30;  // 2 GB

  struct Budget {
    std::size_t outputs = kMostOutputs;
    std::uint64_t bytes = kMostBytes;
  };
  explicit ReplayOutputs(std::filesystem::path out) : ReplayOutputs(std::move(out), Budget{}) {}
  ReplayOutputs(std::filesystem::path out, Budget budget) : out_(std::move(out)), budget_(budget) {}

  // Whether a command writes a file.
  static bool isOutput(const ScriptCommand& c);

  // Before anything runs: makes --out if need be and checks every output's
  // name and folder and their number. Empty, or the refusal (one line).
  std::string check(const std::vector<ScriptCommand>& script) const;

  // Writes one output's bytes, unless they would take the outputs past
  // the budget's bytes. Empty, or the refusal or failure (one line).
  std::string write(const std::string& file, int line, std::string_view bytes);

  std::filesystem::path pathOf(const std::string& file) const { return out_ / file; }

 private:
  std::string checkName(const ScriptCommand& c) const;

  std::filesystem::path out_;
  Budget budget_;
  std::uint64_t written_ = 0;
};
