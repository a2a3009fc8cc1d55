// The window program: options, the SDL host, the program; a file opened
// (--open, or dropped on the window) starts the program afresh and plays it.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/examples_folder.h"
#include "app/opened_playback.h"
#include "app/session_recording.h"
#include "app/window_options.h"
#include "core/figure_report.h"
#include "core/main_loop.h"
#include "core/state/program.h"
#include "engine/kernel_registry.h"
#include "hosts/common/output_file.h"
#include "hosts/common/session_start.h"
#include "hosts/common/standard_streams.h"
#include "hosts/script_format/fresh_start.h"
#include "hosts/script_format/opened_file.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/stop_signals.h"
#include "platform/services.h"

namespace {

// --open's file, read and checked before any window opens; a refusal is a
// usage error (exit code 2).
std::optional<LiveHost::Opened> openOption(const std::string& name, int& exitCode) {
  LiveHost::Opened opened;
  opened.name = fileToOpen(name);
  std::string bytes;
  std::string why = readFileToOpen(opened.name, bytes);
  if (why.empty()) {
    opened.file = scriptToOpen(bytes);
    why = opened.file.refusal;
  }
  if (why.empty()) return opened;
  if (why == "no such file" && opened.name == name) why = "no such file, and no example of that name";
  std::fprintf(stderr, "zorvatika: cannot open %s: %s\n", printable(name).c_str(), why.c_str());
  exitCode = 2;
  return std::nullopt;
}

// Where the next session starts and what it plays: the opened file's seed,
// clock and language where it names them; the seed and clock fixed (from the
// time of day) only when the session is recorded or plays a file.
FreshStart startOf(const std::optional<LiveHost::Opened>& opened, Language language, bool recorded) {
  const SessionStart now = sessionStartNow();
  return freshStart({ScriptStart{}, language, opened ? &opened->file : nullptr, &now, recorded});
}

}  // namespace

int main(int argc, char** argv) {
  if (!openClosedStandardStreams()) return 1;
  // A screenshot's path printed to a pipe nobody reads is lost; the program goes on.
  std::signal(SIGPIPE, SIG_IGN);
  int exitCode = 0;
  std::optional<WindowOptions> options = parseWindowOptions(argc, argv, exitCode);
  if (!options) return exitCode;
  if (const KernelChoice kernels = kernelSetFromEnvironment(); !kernels.set) {
    std::fprintf(stderr, "zorvatika: %s\n", kernels.refusal.c_str());
    return 2;
  }
  const char* report = std::getenv("ZORVATIKA_REPORT_FIRST_FRAME");
  options->host.reportFirstFrame = report && std::string_view(report) == "1";
  if (const char* drop = std::getenv("ZORVATIKA_TEST_DROP")) options->host.testDrop = drop;

  std::optional<LiveHost::Opened> opened;
  if (!options->openFile.empty()) {
    opened = openOption(options->openFile, exitCode);
    if (!opened) return exitCode;
  }

  // Looked at first, touched only once the window is there: a file that
  // cannot take the recording stops the program before a window opens, and a
  // program that cannot start leaves the file as it was.
  if (!options->recordFile.empty()) {
    if (const GrowingFileCheck check = checkGrowingFile(options->recordFile);
        check.verdict != GrowingFileCheck::Writable) {
      std::fprintf(stderr, "zorvatika: cannot write the recording %s: %s\n", printable(options->recordFile).c_str(),
                   check.reason.c_str());
      return check.verdict == GrowingFileCheck::Refused ? 2 : 1;
    }
  }
  try {
    const bool recorded = !options->recordFile.empty();
    FreshStart start = startOf(opened, options->language, recorded);
    // Blocked from here, before the window's threads start; a signal before
    // this ends the program at once, as nothing runs yet.
    StopSignals stopSignals;
    options->host.stopSignals = &stopSignals;
    std::unique_ptr<SdlHost> host;
    try {
      host = std::make_unique<SdlHost>(options->host);
    } catch (const SdlHost::Error& error) {
      std::fprintf(stderr, "zorvatika: %s\n", error.what());
      return 1;
    }
    std::unique_ptr<SessionRecording> recording;
    if (recorded) recording = std::make_unique<SessionRecording>(options->recordFile, recordedStart(start), start.language);
    for (;;) {
      auto services = std::make_unique<Services>(*host);
      if (start.clock) host->setStartClock(*start.clock);
      if (start.seed) services->fixSeed(*start.seed);
      if (recording) {
        host->setInputObserver(&recording->recorder());
        // The replay takes its own shot at the same point, under the same name.
        host->onScreenshot = [&recording](const std::string& path) {
          recording->recorder().shotTaken(std::filesystem::path(path).filename().string());
        };
        host->onDrawing = [&recording](const std::string& path, const DrawingOptions& options) {
          recording->recorder().drawingTaken(std::filesystem::path(path).filename().string(), options);
        };
      }
      if (opened) {
        std::fprintf(stderr, "zorvatika: opened %s (%s), playing it from a fresh start\n",
                     printable(opened->name).c_str(), opened->file.drawing ? "a drawing" : "a session");
        if (opened->file.linesEdited)
          std::fprintf(stderr, "zorvatika: %s: %s\n", printable(opened->name).c_str(), kEditedLinesNote);
        playOpened(*host, start);
      }
      auto program = std::make_unique<Program>(*services);
      program->language = start.language;
      // F3's figures are this program's for as long as it runs.
      host->measuresText = [shown = program.get()] { return measuresText(*shown); };
      struct Forget {
        SdlHost& host;
        ~Forget() { host.measuresText = nullptr; }
      } forget{*host};
      int code = 0;
      try {
        code = runProgram(*program);
      } catch (const LiveHost::OpenRequest&) {
        // A new session in the same window; its recording starts the file again.
        opened = host->takeOpen();
        start = startOf(opened, start.language, recorded);
        program.reset();
        if (recording) {
          host->setInputObserver(nullptr);
          recording.reset();
          recording = std::make_unique<SessionRecording>(options->recordFile, recordedStart(start), start.language);
          std::fprintf(stderr, "zorvatika: the recording %s starts again with the opened file\n",
                       printable(options->recordFile).c_str());
        }
        continue;
      }
      if (recording) recording->recorder().finish(!host->windowClosed());
      // Ended by a signal as by a closed window, but with the exit status that tells so.
      if (stopSignals.received() != 0) return 128 + stopSignals.received();
      return code;
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorvatika: %s\n", error.what());
    return 1;
  }
}
