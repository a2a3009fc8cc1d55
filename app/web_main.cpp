// The page's program: the page host, the program, the session recorded from
// the start for Save session. The page passes its query (?seed=N&clock=HH:MM:SS)
// as --seed N --clock HH:MM:SS; without them the start is chosen as the window
// chooses it for --record.
#include <cstdio>
#include <exception>
#include <memory>
#include <string_view>

#include "app/page_recording.h"
#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/common/start_options.h"
#include "hosts/web/web_host.h"
#include "platform/services.h"

int main(int argc, char** argv) {
  try {
    auto host = std::make_unique<WebHost>();
    auto services = std::make_unique<Services>(*host);
    SessionStart start = sessionStartNow();
    for (int i = 1; i + 1 < argc; i += 2) {
      std::string_view option = argv[i], value = argv[i + 1];
      if (option == "--seed" && parseSeed(value)) {
        start.seed = *parseSeed(value);
      } else if (option == "--clock" && parseClock(value)) {
        start.clock = *parseClock(value);
      } else {
        std::fprintf(stderr, "zorvatika: ignored %s %s\n", argv[i], argv[i + 1]);
      }
    }
    services->fixSeed(start.seed);
    host->setStartClock(start.clock);
    auto recording = std::make_unique<PageRecording>(start);
    host->setInputObserver(&recording->recorder());
    // The replay takes its own shot at the same point, under the same name.
    host->saving.onPicture = [&recording](const std::string& name) { recording->recorder().shotTaken(name); };
    host->saving.onDrawing = [&recording](const std::string& name) { recording->recorder().drawingTaken(name); };
    host->saving.sessionSoFar = [&recording] { return recording->sessionSoFar(); };
    auto program = std::make_unique<Program>(*services);
    const int code = runProgram(*program);
    host->saving.keepSession(recording->finish());
    return code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorvatika: %s\n", error.what());
    return 1;
  }
}
