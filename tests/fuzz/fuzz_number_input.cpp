// The numeric line input fed keys from the fuzzer's bytes: a byte 0 makes the
// next byte an extended key's scan code, a byte 3 presses Ctrl+Break, every other
// byte is one key. When the bytes run out only Enter comes, so the entry ends (a
// refused line is asked again, and an empty one is 0).
#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "hosts/script/headless_host.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// The keys of the input; Enter once they run out, so that every entry ends.
class KeysHost : public HeadlessHost {
 public:
  explicit KeysHost(std::size_t inputSize) : passLimit_(inputSize * 4 + 2000) {}
  void pushKey(std::string key) { keys_.push_back(std::move(key)); }
  void pressBreak() { break_ = true; }

  void pollPass(const Display&) override {
    // Every key is taken within a pass or two; far more passes mean a loop.
    FUZZ_CHECK(++passes_ < passLimit_);
  }
  std::optional<std::string> takeKey() override {
    if (keys_.empty()) return std::string("\r");
    return HeadlessHost::takeKey();
  }

 private:
  std::size_t passLimit_;
  std::size_t passes_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  KeysHost host(size);
  FuzzInput in(data, size);
  // The first byte places the prompt: row and column, so that entries start
  // anywhere, also in the last columns.
  const uint8_t place = in.byte();
  bool breakAsked = false;
  std::string typed;  // the plain characters, to know a simple entry's value
  bool simple = true;
  while (!in.done()) {
    const uint8_t b = in.byte();
    if (b == 0) {
      std::string extended(2, '\0');
      extended[1] = static_cast<char>(in.byte());
      host.pushKey(extended);
    } else if (b == 3 && !breakAsked) {
      breakAsked = true;
    } else {
      host.pushKey(std::string(1, static_cast<char>(b)));
      if (std::isdigit(b)) typed += static_cast<char>(b);
      else simple = false;
    }
  }

  Services sv(host);
  sv.setScreenMode();
  sv.locate(place % 30 + 1, place / 3 % 80 + 1);
  if (breakAsked) host.pressBreak();  // pending from the first key on
  try {
    const int16_t value = sv.inputNumber(place & 1 ? "?" : "   Iveskite nauja iteraciju skaiciu:");
    // Digits and nothing else are taken as typed, however many and wherever the
    // prompt stands; a number too large is refused, and the empty entry after it is 0.
    if (simple && !breakAsked) {
      const std::size_t first = std::min(typed.find_first_not_of('0'), typed.size());
      const std::string digits = typed.substr(first);
      const int expected = digits.size() <= 5 && std::stoi("0" + digits) <= 32767 ? std::stoi("0" + digits) : 0;
      FUZZ_CHECK(value == expected);
    }
  } catch (const ProgramEnd& end) {
    FUZZ_CHECK(breakAsked);
    FUZZ_CHECK(end.exitCode == 0);
  }
  const Screen& s = sv.screen();
  FUZZ_CHECK(s.textRow() >= 1 && s.textRow() <= Screen::kRows);
  FUZZ_CHECK(s.textColumn() >= 1 && s.textColumn() <= Screen::kColumns);
  return 0;
}
