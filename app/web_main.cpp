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
#include <vector>

#include "app/opened_playback.h"
#include "app/page_recording.h"
#include "core/figure_report.h"
#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/common/start_options.h"
#include "hosts/script_format/drawing_recipe.h"
#include "hosts/script_format/figure_link.h"
#include "hosts/script_format/fresh_start.h"
#include "hosts/script_format/opened_file.h"
#include "hosts/web/web_host.h"
#include "platform/screen.h"
#include "platform/services.h"
#include "ui/menu_items.h"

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
  opened.name = "the figure from the link";
  return opened;
}

// The menu's hot areas, which a finger on a phone covers several of: a tap
// near one is taken to it, on the work screen and with the pull-down open,
// but only right of the element window (from x = 470): in it a vector starts
// exactly where the finger is.
void giveFingerTargets(WebHost& host) {
  const ScreenBox menu = kMenuButton.box;
  std::vector<int> work = {470, 0, Screen::kWidth - 1, Screen::kHeight - 1, menu.x1, menu.y1, menu.x2, menu.y2};
  std::vector<int> pullDown = work;
  for (const MenuItem& item : kMenuItems) {
    pullDown.insert(pullDown.end(), {item.box.x1, item.box.y1, item.box.x2, item.box.y2});
  }
  host.setFingerTargets(ScreenKind::Work, std::move(work));
  host.setFingerTargets(ScreenKind::PullDown, std::move(pullDown));
}

// What the page's query asked for. Kept out of main (noinline): main waits,
// and the page's build makes a waiting function larger, the code it calls
// in place included.
struct PageQuery {
  ScriptStart given;  // a start the query fixed holds for every session of the page
  Language asked = Language::Lithuanian;
  std::optional<LiveHost::Opened> opened;
  bool fromLink = false;
};

[[gnu::noinline]] PageQuery readQuery(int argc, char** argv, WebHost& host) {
  PageQuery query;
  query.asked = pageLanguage(argc, argv);
  for (int i = 1; i + 1 < argc; i += 2) {
    std::string_view option = argv[i], value = argv[i + 1];
    if (option == "--seed") {
      query.given.seed = parseSeed(value);
      if (!query.given.seed) host.startOptionRefused("seed");
    } else if (option == "--clock") {
      query.given.clock = parseClock(value);
      if (!query.given.clock) host.startOptionRefused("clock");
    } else if (option == "--lang" && parseLanguage(value)) {
      // Taken above.
    } else if (option == "--link") {
      query.opened = openLink(value, query.asked, host);
      query.fromLink = query.opened.has_value();
    } else {
      std::fprintf(stderr, "zorvatika: ignored %s %s\n", argv[i], argv[i + 1]);
    }
  }
  return query;
}

// The callbacks given to the host never wait (the page's build counts on it:
// hosts/web/never_sleeping.json). The replay takes its own shot at the same
// point, under the same name.
[[gnu::noinline]] void connectSaving(WebHost& host, std::unique_ptr<PageRecording>& recording) {
  host.saving.onPicture = [&recording](const std::string& name) { recording->recorder().shotTaken(name); };
  host.saving.onDrawing = [&recording](const std::string& name, const DrawingOptions& options) {
    recording->recorder().drawingTaken(name, options);
  };
  host.saving.sessionSoFar = [&recording] { return recording->sessionSoFar(); };
  host.saving.sessionInputLines = [&recording] { return recording->inputLines(); };
  host.saving.sessionSince = [&recording](std::size_t from) {
    PageRecording::Part part = recording->since(from);
    return PageSaving::SessionPart{std::move(part.added), std::move(part.ending)};
  };
}

// A new session's recording, and the line that says what was opened.
[[gnu::noinline]] void startRecording(WebHost& host, std::unique_ptr<PageRecording>& recording,
                                      const FreshStart& start, const PageQuery& query) {
  host.setInputObserver(nullptr);
  // Stopped short of the most a replay takes, as the window's recording is.
  recording = std::make_unique<PageRecording>(recordedStart(start), start.language, [&host](const std::string& why) {
    host.say("The session's recording stops here: " + why + "; Save session gives it up to here.");
  });
  host.saving.sessionStarted();
  host.setInputObserver(&recording->recorder());
  if (!query.opened) return;
  const LiveHost::Opened& opened = *query.opened;
  // A link holds a figure alone: what kind of file it came in says nothing there.
  host.say("Opened " + opened.name +
           (query.fromLink ? std::string(".")
                           : (opened.file.drawing ? " (a drawing)" : " (a session)") +
                                 (opened.file.linesEdited ? std::string("; ") + kEditedLinesNote + "." : std::string("."))));
}

}  // namespace

int main(int argc, char** argv) {
  try {
    auto host = std::make_unique<WebHost>();
    giveFingerTargets(*host);
    PageQuery query = readQuery(argc, argv, *host);
    std::unique_ptr<PageRecording> recording;
    connectSaving(*host, recording);
    Language language = query.asked;
    for (;;) {
      // The page's session is always recorded (Save session, Resume).
      const SessionStart now = sessionStartNow();
      const FreshStart start =
          freshStart({query.given, language, query.opened ? &query.opened->file : nullptr, &now, true});
      language = start.language;
      auto services = std::make_unique<Services>(*host);
      services->fixSeed(*start.seed);
      host->setStartClock(*start.clock);
      startRecording(*host, recording, start, query);
      if (query.opened) playOpened(*host, start);
      auto program = std::make_unique<Program>(*services);
      program->language = language;
      host->languageShown(language);
      // The panel's figures are this program's for as long as it runs.
      BuiltMeasuresCache built;
      host->measures = [shown = program.get(), &built] {
        return measuresJson(*shown, built.of(shown->sv.drawing()), true);
      };
      struct Forget {
        WebHost& host;
        ~Forget() { host.measures = nullptr; }
      } forget{*host};
      try {
        const int code = runProgram(*program);
        host->saving.sessionEnded(recording->finish());
        return code;
      } catch (const LiveHost::OpenRequest&) {
        query.opened = host->takeOpen();
        query.fromLink = false;
      }
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorvatika: %s\n", error.what());
    return 1;
  }
}
