// The page's program: the page host, the program, the session recorded from
// the start for Save session. The page passes its query (?seed=N&clock=HH:MM:SS)
// as --seed N --clock HH:MM:SS, and a link's figure (what follows '#') as
// --link TEXT; without them the start is chosen as the window chooses it for
// --record. A file the page opens starts the program afresh and plays it.
#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/page_recording.h"
#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/common/start_options.h"
#include "hosts/script_format/drawing_recipe.h"
#include "hosts/script_format/figure_link.h"
#include "hosts/script_format/opened_file.h"
#include "hosts/web/web_host.h"
#include "platform/services.h"

namespace {

// The figure of a link, to open as a drawing would be; a link that names none
// gets a line, and the program starts as usual.
std::optional<LiveHost::Opened> openLink(std::string_view text, WebHost& host) {
  std::string why;
  const std::optional<Drawing::Figure> figure = figureFromLink(text, why);
  if (!figure) {
    host.say("The link cannot be opened: " + why + ". Zorvatika starts as usual.");
    return std::nullopt;
  }
  LiveHost::Opened opened;
  opened.file.script = recipeScript(*figure);
  opened.file.drawing = true;
  opened.name = "the link's figure";
  return opened;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    auto host = std::make_unique<WebHost>();
    SessionStart start = sessionStartNow();
    // A start the query fixed holds for every session of the page, as the
    // replay tool's options hold for its opens.
    bool fixedStart = false;
    std::optional<LiveHost::Opened> opened;
    for (int i = 1; i + 1 < argc; i += 2) {
      std::string_view option = argv[i], value = argv[i + 1];
      if (option == "--seed" && parseSeed(value)) {
        start.seed = *parseSeed(value);
        fixedStart = true;
      } else if (option == "--clock" && parseClock(value)) {
        start.clock = *parseClock(value);
        fixedStart = true;
      } else if (option == "--link") {
        opened = openLink(value, *host);
      } else {
        std::fprintf(stderr, "zorvatika: ignored %s %s\n", argv[i], argv[i + 1]);
      }
    }
    const SessionStart firstStart = start;
    std::unique_ptr<PageRecording> recording;
    // The replay takes its own shot at the same point, under the same name.
    host->saving.onPicture = [&recording](const std::string& name) { recording->recorder().shotTaken(name); };
    host->saving.onDrawing = [&recording](const std::string& name) { recording->recorder().drawingTaken(name); };
    host->saving.sessionSoFar = [&recording] { return recording->sessionSoFar(); };
    for (;;) {
      if (opened) {
        const ScriptStart named = openedStart(opened->file);
        if (named.seed) start.seed = *named.seed;
        if (named.clock) start.clock = *named.clock;
      }
      auto services = std::make_unique<Services>(*host);
      services->fixSeed(start.seed);
      host->setStartClock(start.clock);
      host->setInputObserver(nullptr);
      recording = std::make_unique<PageRecording>(start);
      host->setInputObserver(&recording->recorder());
      if (opened) {
        host->say("Opened " + opened->name + (opened->file.drawing ? " (a drawing)." : " (a session)."));
        host->play(openedInput(opened->file), start.clock);
      }
      auto program = std::make_unique<Program>(*services);
      try {
        const int code = runProgram(*program);
        host->saving.keepSession(recording->finish());
        return code;
      } catch (const LiveHost::OpenRequest&) {
        opened = host->takeOpen();
        start = fixedStart ? firstStart : sessionStartNow();
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorvatika: %s\n", error.what());
    return 1;
  }
}
