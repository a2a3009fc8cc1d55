#include "hosts/script_format/script_reader.h"

#include <algorithm>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kSessionMark = "# zorvatika-replay ";

// A UTF-16 text shows its byte-order mark, or a NUL beside nearly every ASCII letter.
bool looksLikeUtf16(std::string_view raw, int line) {
  if (line == 1 && (raw.starts_with("\xFF\xFE") || raw.starts_with("\xFE\xFF"))) return true;
  const auto nuls = static_cast<std::size_t>(std::count(raw.begin(), raw.end(), '\0'));
  return nuls < raw.size() && nuls * 3 >= raw.size();
}

}  // namespace

std::string script_limits::recordingFullReason() {
  return "it has reached the most a replay takes (" + std::to_string(kScriptBytes >> 20) + " MB)";
}

void ScriptReader::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t newline = bytes.find('\n');
    const std::size_t take = newline == std::string_view::npos ? bytes.size() : newline;
    if (bytes_ + take + (newline == std::string_view::npos ? 0 : 1) > script_limits::kScriptBytes)
      throw ScriptError(line_ + 1, "the script goes on past " + std::to_string(script_limits::kScriptBytes >> 20) +
                                       " MB, the most a script may have");
    if (pending_.size() + take + 1 > script_limits::kLineBytes) {
      // What is there is enough to say why, if it is the text's encoding.
      pending_.append(bytes.substr(0, std::min(take, script_limits::kLineBytes)));
      checkBytes(pending_);
      throw ScriptError(line_ + 1, "a line of more than " + std::to_string(script_limits::kLineBytes) +
                                       " bytes, the most a line may have");
    }
    pending_.append(bytes.substr(0, take));
    bytes_ += take;
    if (newline == std::string_view::npos) return;
    ++bytes_;
    bytes.remove_prefix(newline + 1);
    std::string raw = std::move(pending_);
    pending_.clear();
    takeLine(raw);
  }
}

void ScriptReader::end() {
  if (pending_.empty()) return;
  std::string raw = std::move(pending_);
  pending_.clear();
  if (session_) {
    checkBytes(raw);
    cutLine_ = line_ + 1;
    return;
  }
  takeLine(raw);
}

void ScriptReader::checkBytes(std::string_view raw) const {
  const int line = line_ + 1;
  if (raw.find('\0') != std::string_view::npos || (line == 1 && raw.starts_with("\xFF\xFE"))) {
    if (looksLikeUtf16(raw, line))
      throw ScriptError(line, "the script is in UTF-16; the replay tool reads UTF-8 (or ASCII)");
    throw ScriptError(line, "a NUL byte at column " + std::to_string(raw.find('\0') + 1));
  }
  std::string_view text = raw;
  if (text.ends_with('\r')) text.remove_suffix(1);
  if (text.find('\r') != std::string_view::npos)
    throw ScriptError(line, "a CR inside the line: lines end with LF (or CR LF), not with CR alone");
}

void ScriptReader::takeLine(std::string_view raw) {
  checkBytes(raw);
  ++line_;
  if (line_ == 1) {
    if (raw.starts_with(kByteOrderMark)) raw.remove_prefix(kByteOrderMark.size());
    start_ = parseScriptStart(raw);
    session_ = raw.starts_with(kSessionMark);
  }
  parseScriptLine(raw, line_, commands_);
  if (commands_.size() > script_limits::kCommands)
    throw ScriptError(line_, "the script gives more than " + std::to_string(script_limits::kCommands) +
                                 " commands, the most a script may have");
}
