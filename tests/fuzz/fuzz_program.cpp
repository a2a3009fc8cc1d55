// The whole program fed input steps decoded from the fuzzer's bytes, with the
// data model's invariants checked on every polling pass. It ends when the bytes
// run out, or by the program's own quit or Ctrl+Break (exit code 0 both).
// The iteration prompt takes one digit per entry, so that no build runs long.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/script/headless_host.h"
#include "platform/program_end.h"
#include "platform/services.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"
#include "tests/soak/program_checks.h"

namespace {

struct OutOfInput {};

class BytesHost : public HeadlessHost {
 public:
  BytesHost(const uint8_t* data, std::size_t size) : in_(data, size) {}
  Program* program = nullptr;

  void pollPass(const Display&) override {
    passOnClock();
    if (program) {
      const std::string broken = brokenInvariant(*program, false, false);
      if (!broken.empty()) {
        std::fprintf(stderr, "broken: %s\n", broken.c_str());
        FUZZ_CHECK(broken.empty());
      }
    }
    if (idle_ > 0) {
      --idle_;
      return;
    }
    if (in_.done()) {
      // Let a break that was asked for end the program; then stop.
      if (++drained_ > 4) throw OutOfInput{};
      mouse_.buttons = 0;
      keys_.push_back("\r");
      return;
    }
    step();
  }
  void keepAlive(const Display&) override {
    if (program) FUZZ_CHECK(brokenInvariant(*program, true, false).empty());
  }
  void animationStep(const Display&, double) override {}
  std::optional<std::string> takeKey() override {
    std::optional<std::string> taken = HeadlessHost::takeKey();
    if (!taken) return std::nullopt;
    std::string k = std::move(*taken);
    if (program && k.size() == 1 && k[0] >= '0' && k[0] <= '9' && numberPromptShown(program->sv.screen())) {
      // One digit an entry at most: counts stay below 10.
      if (digitsInEntry_++ > 0) k[0] = 'x';
    }
    if (k == "\r") digitsInEntry_ = 0;
    return k;
  }

 private:
  // One input step from the next bytes.
  void step() {
    static const char kMenuKeys[] = "midvgaybt\x1bMIDVGAYBT";
    const uint8_t b = in_.byte();
    switch (b & 7) {
      case 0:
      case 1: {  // a move, anywhere, also off the screen; any buttons held
        mouse_.x = in_.byte() * 3 - 50;
        mouse_.y = in_.byte() * 9 / 4 - 50;
        mouse_.buttons = (b & 1) ? (b >> 3) & 7 : mouse_.buttons;
        break;
      }
      case 2:
        mouse_.buttons = (b >> 3) & 7;
        break;
      case 3:
        mouse_.buttons = 0;
        break;
      case 4:
        keys_.push_back(std::string(1, static_cast<char>(in_.byte())));
        break;
      case 5:
        keys_.push_back(std::string(1, kMenuKeys[(b >> 3) % (sizeof kMenuKeys - 1)]));
        break;
      case 6:
        if (b >> 3 == 31) {
          break_ = true;
        } else {
          std::string extended(2, '\0');
          extended[1] = static_cast<char>(in_.byte());
          keys_.push_back(extended);
        }
        break;
      case 7:
        idle_ = b >> 3;
        break;
    }
  }

  FuzzInput in_;
  int idle_ = 0;
  int drained_ = 0;
  int digitsInEntry_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  BytesHost host(data, size);
  Services sv(host);
  sv.fixSeed(1);
  Program p(sv);
  host.program = &p;
  try {
    const ProgramEnd end = runProgramToEnd(p);
    FUZZ_CHECK(end.exitCode == 0);
    FUZZ_CHECK(!end.scriptRanOut);
  } catch (const OutOfInput&) {
  }
  return 0;
}
