// The replay script parser fed any text: it either refuses it with a ScriptError
// naming a line of the text, or gives steps that a host can carry out.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "hosts/script_format/script_parser.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  int lines = 1;
  for (char c : text) lines += c == '\n';
  try {
    for (const ScriptCommand& c : parseScript(text)) {
      FUZZ_CHECK(c.line >= 1 && c.line <= lines);
      switch (c.kind) {
        case ScriptCommand::Kind::Press:
          FUZZ_CHECK(c.buttons >= 1 && c.buttons <= 7);
          break;
        case ScriptCommand::Kind::Key:
          FUZZ_CHECK(!c.text.empty() && c.text.size() <= 2);
          break;
        case ScriptCommand::Kind::Move:
        case ScriptCommand::Kind::Drag:
          FUZZ_CHECK(c.x >= 0 && c.x <= 639 && c.y >= 0 && c.y <= 479);
          FUZZ_CHECK(c.x2 >= 0 && c.x2 <= 639 && c.y2 >= 0 && c.y2 <= 479);
          FUZZ_CHECK(c.stepCount() <= 163);
          break;
        case ScriptCommand::Kind::Type:
          FUZZ_CHECK(!c.text.empty() && c.text.size() <= script_limits::kTypeCharacters);
          break;
        case ScriptCommand::Kind::Wait:
          FUZZ_CHECK(std::isfinite(c.seconds) && c.seconds >= 0 && c.seconds <= script_limits::kWaitSeconds);
          break;
        case ScriptCommand::Kind::Shot:
        case ScriptCommand::Kind::Dump:
          FUZZ_CHECK(!c.text.empty());
          break;
        default:
          break;
      }
    }
  } catch (const ScriptError& e) {
    FUZZ_CHECK(e.line >= 1 && e.line <= lines);
  }
  // Key names: anything unknown is simply no key.
  const std::string key = keyForName(text.substr(0, 16));
  FUZZ_CHECK(key.size() <= 2);
  return 0;
}
