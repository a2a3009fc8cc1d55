// The page's program: the page host, the program, the session recorded from
// the start for Save session. The page passes its query (?seed=N&clock=HH:MM:SS
// or HH:MM:SS.ss, as a session names its start) as --seed N --clock ..., as
// they stand, its language (?lang=, or the one the browser keeps) as --lang en
// or lt, and a link's figure (what follows '#') as --link TEXT; what is missing
// or refused is chosen as the window chooses it for --record, and the page says
// what was refused. A file the page opens starts the program afresh and plays
// it, in the language it names.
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

// The page's language, as it asks for it (Lithuanian when it does not).
Language pageLanguage(int argc, char** argv) {
  Language language = Language::Lithuanian;
  for (int i = 1; i + 1 < argc; i += 2)
    if (std::string_view(argv[i]) == "--lang") language = parseLanguage(argv[i + 1]).value_or(language);
  return language;
}

// The figure of a link, to open as a drawing would be; a link that names none
// gets a line, and the program starts as usual.
std::optional<LiveHost::Opened> openLink(std::string_view text, Language language, WebHost& host) {
  std::string why;
  std::optional<Drawing::Figure> figure = figureFromLink(text, why);
  if (!figure) {
    host.say("The link cannot be opened: " + why + ". Zorvatika starts as usual.");
    return std::nullopt;
  }
  // Built with the keys of the page's language.
  figure->language = language;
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
    const Language asked = pageLanguage(argc, argv);
    std::optional<LiveHost::Opened> opened;
    for (int i = 1; i + 1 < argc; i += 2) {
      std::string_view option = argv[i], value = argv[i + 1];
      if (option == "--seed") {
        if (auto seed = parseSeed(value)) {
          start.seed = *seed;
          fixedStart = true;
        } else {
          host->startOptionRefused("seed");
        }
      } else if (option == "--clock") {
        if (auto clock = parseClock(value)) {
          start.clock = *clock;
          fixedStart = true;
        } else {
          host->startOptionRefused("clock");
        }
      } else if (option == "--lang" && parseLanguage(value)) {
        // Taken above.
      } else if (option == "--link") {
        opened = openLink(value, asked, *host);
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
      Language language = asked;
      if (opened) {
        const ScriptStart named = openedStart(opened->file);
        if (named.seed) start.seed = *named.seed;
        if (named.clock) start.clock = *named.clock;
        language = *named.language;
      }
      auto services = std::make_unique<Services>(*host);
      services->fixSeed(start.seed);
      host->setStartClock(start.clock);
      host->setInputObserver(nullptr);
      recording = std::make_unique<PageRecording>(start, language);
      host->setInputObserver(&recording->recorder());
      if (opened) {
        host->say("Opened " + opened->name + (opened->file.drawing ? " (a drawing)." : " (a session)."));
        host->play(openedInput(opened->file), start.clock);
      }
      auto program = std::make_unique<Program>(*services);
      program->language = language;
      host->languageIs(language);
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
