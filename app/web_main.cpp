// The page's program: the page host, the program. The page passes its query
// (?seed=N&clock=HH:MM:SS) as --seed N --clock HH:MM:SS.
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "core/main_loop.h"
#include "core/program.h"
#include "hosts/common/start_options.h"
#include "hosts/web/web_host.h"
#include "platform/services.h"

int main(int argc, char** argv) {
  try {
    auto host = std::make_unique<WebHost>();
    auto services = std::make_unique<Services>(*host);
    for (int i = 1; i + 1 < argc; i += 2) {
      std::string_view option = argv[i], value = argv[i + 1];
      if (option == "--seed" && parseSeed(value)) {
        services->fixSeed(*parseSeed(value));
      } else if (option == "--clock" && parseClock(value)) {
        host->setStartClock(*parseClock(value));
      } else {
        std::fprintf(stderr, "zorvatika: ignored %s %s\n", argv[i], argv[i + 1]);
      }
    }
    auto program = std::make_unique<Program>(*services);
    return runProgram(*program);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorvatika: %s\n", error.what());
    return 1;
  }
}
