// The window program: options, the SDL host, the program.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/session_recording.h"
#include "app/window_options.h"
#include "core/main_loop.h"
#include "core/state/program.h"
#include "engine/kernel_registry.h"
#include "hosts/common/standard_streams.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/stop_signals.h"
#include "platform/services.h"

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

  try {
    // Opened first: a file that cannot be written stops the program before a window opens.
    std::unique_ptr<SessionRecording> recording;
    if (!options->recordFile.empty()) recording = std::make_unique<SessionRecording>(options->recordFile);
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
    auto services = std::make_unique<Services>(*host);
    if (recording) {
      host->setStartClock(recording->startClock());
      services->fixSeed(recording->seed());
      host->setInputObserver(&recording->recorder());
      // The replay takes its own shot at the same point, under the same name.
      host->onScreenshot = [&recording](const std::string& path) {
        recording->recorder().shotTaken(std::filesystem::path(path).filename().string());
      };
      host->onDrawing = [&recording](const std::string& path) {
        recording->recorder().drawingTaken(std::filesystem::path(path).filename().string());
      };
    }
    auto program = std::make_unique<Program>(*services);
    int code = runProgram(*program);
    if (recording) recording->recorder().finish(!host->windowClosed());
    // Ended by a signal as by a closed window, but with the exit status that tells so.
    if (stopSignals.received() != 0) return 128 + stopSignals.received();
    return code;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "zorvatika: %s\n", error.what());
    return 1;
  }
}
