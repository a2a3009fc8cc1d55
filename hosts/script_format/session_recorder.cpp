#include "hosts/script_format/session_recorder.h"

#include <cmath>
#include <cstdio>

#include "hosts/script_format/script_parser.h"

namespace {

// After the program ended by itself, the replay gives it this much more time to
// end before it checks: the two clocks may part a little on the way.
constexpr double kEndMarginSeconds = 1.0;
// While nothing happens, a wait is written at least this often, so that a
// recording cut off by a kill replays up to about a second before the cut.
constexpr double kIdleWaitSeconds = 1.0;

// HH:MM:SS.ss: the replayed clock then turns its seconds where the window's did.
std::string clockText(double seconds) {
  long hundredths = std::lround(seconds * 100);
  long s = hundredths / 100;
  char text[24];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld.%02ld", s / 3600 % 24, s / 60 % 60, s % 60, hundredths % 100);
  return text;
}

// Whole milliseconds, rounded down: a wait ends at the first pass that reaches
// it, and the pass before lies at least one step earlier.
std::string waitLine(double seconds) {
  char text[48];
  std::snprintf(text, sizeof text, "wait %.3f", std::floor(seconds * 1000 + 1e-6) / 1000);
  return text;
}

std::string passesLine(uint64_t passes) { return "wait " + std::to_string(passes) + " passes"; }

std::string buttonsLine(int buttons) {
  switch (buttons) {
    case 1: return "press left";
    case 2: return "press right";
    case 3: return "press both";
    default: return "release";
  }
}

std::string keyLine(const std::string& key) {
  if (std::string name = nameForKey(key); !name.empty()) return "key " + name;
  if (key.size() != 1) return {};
  switch (key[0]) {
    case ' ': return "type \\s";
    case '#': return "type \\#";
    case '\\': return "type \\\\";
    default: return "type " + key;
  }
}

}  // namespace

SessionRecorder::SessionRecorder(WriteLine writeLine, uint64_t seed, double startClock, Language language, Place place)
    : writeLine_(std::move(writeLine)) {
  std::string first = "# zorvatika-replay --seed " + std::to_string(seed) + " --clock " + clockText(startClock);
  if (language != Language::Lithuanian) first += " --lang " + std::string(codeOfLanguage(language));
  writeLine_(first);
  writeLine_(place == Place::Page ? "# A session in the Zorvatika page (a browser), as a script for zorvatika-replay."
                                  : "# A session in the Zorvatika window, as a script for zorvatika-replay.");
}

void SessionRecorder::pollPassed(const RawMouse& mouse) {
  ++pass_;
  buildsSincePoll_ = 0;
  timerReads_ = 0;
  replayClock_.pollPassed();
  passElapsed_ = replayClock_.elapsed();
  if (pass_ == cursorPass_) cursorElapsed_ = passElapsed_;
  if (finished_) return;
  for (const std::string& line : saved_) output(line);
  saved_.clear();
  // The replay has no name for the middle button.
  const int buttons = mouse.buttons & 3;
  if (mouse.x != replayMouse_.x || mouse.y != replayMouse_.y) {
    input("move " + std::to_string(mouse.x) + " " + std::to_string(mouse.y));
  }
  if (buttons != replayMouse_.buttons) input(buttonsLine(buttons));
  replayMouse_ = RawMouse{buttons, mouse.x, mouse.y};
  // No input took this pass: the idle time so far, if it has grown long.
  if (pass_ >= cursorPass_ && passElapsed_ - cursorElapsed_ >= kIdleWaitSeconds) waitForThisPass();
}

void SessionRecorder::timerRead() {
  replayClock_.timerRead();
  // Past the free reads the program waits on the clock, and the live one runs
  // at another rate than the replay's.
  if (++timerReads_ > VirtualClock::kFreeTimerReads && pass_ >= cursorPass_) clockWaited_ = true;
}

void SessionRecorder::animationStepped(double seconds) { replayClock_.animationStepped(seconds); }

void SessionRecorder::buildPassStarted(int pass) {
  // The builds of one command (one for each contour vector) follow each other
  // with no polling pass between them; the replay counts them as this does.
  if (pass > 0 && buildPass_ == 0) ++buildsSincePoll_;
  buildPass_ = pass;
}

void SessionRecorder::keyTaken(const std::string& key) {
  if (finished_) return;
  std::string line = keyLine(key);
  if (!line.empty()) input(line);
}

void SessionRecorder::breakTaken() {
  if (!finished_) input("key ctrl-break");
}

void SessionRecorder::shotTaken(const std::string& file) { saved("shot " + file); }

void SessionRecorder::drawingTaken(const std::string& file, const DrawingOptions& options) {
  const std::string words = optionWords(options);
  saved("svg " + file + (words.empty() ? "" : " " + words));
}

void SessionRecorder::saved(const std::string& command) {
  if (finished_) return;
  // Inside a build there is no polling pass to wait for: the replay takes it
  // as the same pass of its build starts.
  if (buildPass_ > 0) {
    output(command + " build " + std::to_string(buildsSincePoll_) + " pass " + std::to_string(buildPass_));
    return;
  }
  saved_.push_back(command);
}

void SessionRecorder::finish(bool programEnded) {
  if (finished_) return;
  for (const std::string& line : saved_) output(line);
  saved_.clear();
  // The time since the replay read its last line, all of it.
  const double rest = pass_ >= cursorPass_ ? replayClock_.elapsed() - cursorElapsed_ : 0.0;
  if (programEnded) {
    // In seconds whatever the program did: the replay only has to reach its end.
    clockWaited_ = false;
    writeWait(rest + kEndMarginSeconds, 0);
    writeLine_("expect-exit");
  } else {
    // Through the latest pass: a script that runs out ends the program at the pass after it.
    const uint64_t passes = (pass_ >= cursorPass_ ? pass_ - cursorPass_ : 0) + 1;
    writeWait(rest + VirtualClock::kPassSeconds, passes);
    writeLine_("# The session was cut off here.");
  }
  finished_ = true;
}

// The line belongs to the latest pass. If the replay has reached that pass, a
// wait brings it there; if it is still behind, the line follows at once.
void SessionRecorder::waitForThisPass() {
  if (pass_ < cursorPass_) return;
  const double wait = passElapsed_ - cursorElapsed_;
  if (wait > 0) writeWait(wait, pass_ - cursorPass_);
  cursorPass_ = pass_;
  cursorElapsed_ = passElapsed_;
}

// In seconds, or in passes where the program waited on the clock: the live
// passes then came at another pace than the replay's will. A wait longer than
// a script line may have (the program waiting for an hour) goes in several.
void SessionRecorder::writeWait(double seconds, uint64_t passes) {
  if (clockWaited_) {
    for (; passes > static_cast<uint64_t>(script_limits::kWaitPasses); passes -= script_limits::kWaitPasses)
      writeLine_(passesLine(script_limits::kWaitPasses));
    if (passes > 0) writeLine_(passesLine(passes));
  } else {
    for (; seconds > script_limits::kWaitSeconds; seconds -= script_limits::kWaitSeconds)
      writeLine_(waitLine(script_limits::kWaitSeconds));
    writeLine_(waitLine(seconds));
  }
  clockWaited_ = false;
}

// An input step takes the pass the replay reads it in; the next line waits for a later one.
void SessionRecorder::input(const std::string& line) {
  waitForThisPass();
  writeLine_(line);
  ++cursorPass_;
}

// Shots take no pass: the replay reads on in the same one.
void SessionRecorder::output(const std::string& line) {
  waitForThisPass();
  writeLine_(line);
}
