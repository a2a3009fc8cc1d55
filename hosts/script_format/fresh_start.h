#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/common/session_start.h"
#include "hosts/script_format/opened_file.h"
#include "hosts/script_format/script_parser.h"
#include "platform/language.h"

// Where a fresh start of the program begins and what it plays from its first
// pass: the one rule the window, the page and the replay tool share.
//
// The seed and the clock are the ones an opened session names, else the ones
// the host was given (its command line, the page's query), else, on a live
// host whose session is recorded or plays a file, the time of day's (so that
// a replay can start where it did); else none: the program seeds itself from
// its timer and the host's clock runs as it stands.
//
// The language is a recorded session's own (its first line names it,
// Lithuanian when it says none, as the recorder writes it); anything else
// keeps the session's language: a script of one's own plays in it, and a
// drawing's recipe is built again with its keys.
struct FreshStart {
  std::optional<uint64_t> seed;
  std::optional<double> clock;  // seconds since midnight
  Language language = Language::Lithuanian;
  std::vector<ScriptCommand> input;  // an opened file's input and waits; empty when none
};

struct FreshStartAsked {
  ScriptStart given;                      // what the host's options fix
  Language language = Language::Lithuanian;  // the session's so far (the one asked for at first)
  const OpenedFile* opened = nullptr;     // the file to play, if any
  const SessionStart* timeOfDay = nullptr;  // a live host's start from the time of day
  bool recorded = false;                  // the session is written down as it goes
};
FreshStart freshStart(const FreshStartAsked& asked);

// The start a recording names: a recorded session always has both.
inline SessionStart recordedStart(const FreshStart& start) {
  return SessionStart{start.seed.value_or(0), start.clock.value_or(0)};
}
