#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/script_format/script_parser.h"

// A file someone asks to open, as the script to play from a fresh start: a
// session script as it is, or the recipe inside a drawing. Anything else is
// refused with one line that says why. Reads nothing itself: the replay tool,
// the window and the page each hand over the file's bytes.
struct OpenedFile {
  std::string script;   // what to play (checked to be a script)
  std::string refusal;  // why not, when the file cannot be opened
  bool drawing = false;  // the script is a drawing's recipe
  // A drawing whose lines are not those it was saved with (edited in another
  // program): the recipe builds the figure, the edits are not read.
  bool linesEdited = false;
  bool opened() const { return refusal.empty(); }
};
//
// No session script is larger than kMostOpenedBytes; a drawing may be (its
// lines), but its recipe comes first, so a host reads at most one byte more
// than that and hands over what it read.
inline constexpr std::size_t kMostOpenedBytes = 1u << 20;
OpenedFile scriptToOpen(std::string_view bytes);

// The line a host shows for an opened drawing whose lines were edited.
inline constexpr const char* kEditedLinesNote =
    "its lines were edited after it was saved: the recipe rebuilds the figure, the edits in the file are not read";

// What a host plays of an opened file: its input and waits, in order (what
// the file would write or open itself is left out), and the seed, clock and
// language it names, if it does (a drawing names at most its language; where
// none is named, FreshStart says which the program speaks).
std::vector<ScriptCommand> openedInput(const OpenedFile& file);
ScriptStart openedStart(const OpenedFile& file);

// The first kMostOpenedBytes + 1 bytes of the file at `path` into `bytes`;
// why not, or empty when it could be read. Only a regular file is read: a
// folder, pipe, socket, terminal or device is refused by its kind, without
// waiting on it.
std::string readFileToOpen(const std::string& path, std::string& bytes);
