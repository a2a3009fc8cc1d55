#include "tools/replay_outputs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "hosts/common/output_file.h"

namespace fs = std::filesystem;

namespace {

std::string lineOf(int line) { return "line " + std::to_string(line) + ": "; }
std::string lineOf(const ScriptCommand& c) { return lineOf(c.line); }

std::string sizeText(std::uint64_t bytes) {
  if (bytes % (std::uint64_t{1} << 30) == 0) return std::to_string(bytes >> 30) + " GB";
  return std::to_string(bytes) + " bytes";
}

}  // namespace

bool ReplayOutputs::isOutput(const ScriptCommand& c) {
  return c.kind == ScriptCommand::Kind::Shot || c.kind == ScriptCommand::Kind::Svg ||
         c.kind == ScriptCommand::Kind::Dump || c.kind == ScriptCommand::Kind::Measures;
}

std::string ReplayOutputs::checkName(const ScriptCommand& c) const {
  const fs::path name(c.text);
  const std::string shown = printable(c.text);
  if (name.is_absolute()) return lineOf(c) + shown + ": a script names its files below --out, not from /";
  fs::path folder = out_;
  std::size_t parts = 0, count = 0;
  for (auto it = name.begin(); it != name.end(); ++it) ++parts;
  for (const fs::path& part : name) {
    ++count;
    if (part == "..") return lineOf(c) + shown + ": a script names its files below --out, without ..";
    if (part.native().size() > NAME_MAX)
      return lineOf(c) + shown + ": a name of more than " + std::to_string(NAME_MAX) + " bytes";
    if (count == parts || part.empty() || part == ".") continue;
    // A folder below --out that is a link would lead the file elsewhere.
    folder /= part;
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
      return lineOf(c) + "cannot write " + printable(pathOf(c.text).string()) +
             (S_ISLNK(status.st_mode) ? " (its folder is a symbolic link)" : " (no writable directory)");
  }
  const fs::path path = pathOf(c.text);
  std::error_code ec;
  if (::access(folder.c_str(), W_OK) != 0)
    return lineOf(c) + "cannot write " + printable(path.string()) + " (no writable directory)";
  if (fs::is_directory(path, ec)) return lineOf(c) + "cannot write " + printable(path.string()) + " (a directory)";
  return {};
}

std::string ReplayOutputs::check(const std::vector<ScriptCommand>& script) const {
  std::error_code ec;
  if (!fs::is_directory(out_, ec) && !fs::create_directories(out_, ec))
    return "cannot make the output directory " + out_.string();
  std::size_t outputs = 0;
  for (const ScriptCommand& c : script) {
    if (!isOutput(c)) continue;
    if (++outputs > budget_.outputs)
      return lineOf(c) + "more than " + std::to_string(budget_.outputs) + " outputs, the most a script may write";
    if (std::string problem = checkName(c); !problem.empty()) return problem;
  }
  return {};
}

std::string ReplayOutputs::write(const std::string& file, int line, std::string_view bytes) {
  if (written_ + bytes.size() > budget_.bytes)
    return lineOf(line) + printable(file) + " would take the outputs past " + sizeText(budget_.bytes) +
           ", the most a script may write";
  if (std::string error = replaceFile(pathOf(file).string(), bytes); !error.empty()) return error;
  written_ += bytes.size();
  return {};
}
