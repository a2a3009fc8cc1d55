#include "tests/soak/soak_host.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "core/state/program.h"
#include "platform/program_end.h"
#include "platform/screen.h"
#include "tests/soak/program_checks.h"

namespace {

constexpr std::size_t kRecentSteps = 24;
// Once the stream has ended, the closing quit must come within this many passes.
constexpr uint64_t kClosingPasses = 100000;
constexpr uint64_t kEventsPerBreak = 30011;

// The menu's hot keys while the pull-down is open, in both cases.
constexpr std::string_view kHotKeys = "idvgaybIDVGAYB";

// Pull-down items: their rectangles (strictly inside counts) and keys.
struct Item {
  int y1, y2;
  char key;
};
constexpr std::array<Item, 7> kItems{{{78, 96, 'i'},
                                      {110, 128, 'd'},
                                      {142, 160, 'v'},
                                      {174, 192, 'g'},
                                      {206, 224, 'a'},
                                      {238, 256, 'y'},
                                      {270, 288, 'b'}}};

int clampX(int x) { return x < 0 ? 0 : x > 639 ? 639 : x; }
int clampY(int y) { return y < 0 ? 0 : y > 479 ? 479 : y; }

// The "Taip" area of the dialogs, strictly inside, as the driver reports positions.
bool onYes(int x, int y) {
  x = clampX(x);
  y = clampY(y);
  return 230 < x && x < 270 && 220 < y && y < 238;
}

// The item under a release position while the pull-down is open, or 0.
char itemAt(int x, int y) {
  x = clampX(x);
  y = clampY(y);
  if (!(500 < x && x < 580)) return 0;
  for (const Item& it : kItems)
    if (it.y1 < y && y < it.y2) return it.key;
  return 0;
}

}  // namespace

SoakHost::SoakHost(uint64_t seed, uint64_t eventTarget, double startClock)
    : HeadlessHost(startClock), rng_(seed), eventTarget_(eventTarget) {}

SoakFigures SoakHost::figures() const {
  SoakFigures f = figures_;
  f.midnights = clock_.midnights();
  return f;
}

void SoakHost::attach(Program* program) {
  program_ = program;
  flushKeys();
  break_ = false;
  idle_ = 0;
  if (program) resetEndTracking();
}

void SoakHost::resetEndTracking() {
  animationsSincePoll_ = 0;
  lastQuitAnswerYes_ = false;
  breakTaken_ = false;
}

std::string SoakHost::recentSteps() const {
  std::string out;
  for (const auto& s : recent_) out += "  " + s + "\n";
  return out;
}

// ---------------------------------------------------------------------------
// Invariants, and what the soak has seen.

void SoakHost::checkInvariants(bool duringBuild) {
  if (!program_) return;
  const Program& p = *program_;
  ++figures_.checks;
  figures_.maxElements = std::max<uint64_t>(figures_.maxElements, static_cast<uint64_t>(std::max<int>(p.elementCount, 0)));
  figures_.maxContour = std::max<uint64_t>(figures_.maxContour, static_cast<uint64_t>(std::max<int>(p.contourCount, 0)));
  if (p.usageMark == 1) figures_.cappedSeen = true;
  else if (p.usageMark > 0) figures_.maxUsage = std::max<uint64_t>(figures_.maxUsage, static_cast<uint64_t>(p.usageMark));
  if (!duringBuild && p.gridStep == 20 && workScreenShown(p.sv.screen())) ++figures_.workScreenChecks;
  const std::string broken = brokenInvariant(p, duringBuild, figures_.polls % 4096 == 0);
  if (!broken.empty()) throw SoakFailure{broken};
}

// ---------------------------------------------------------------------------
// Host.

void SoakHost::pollPass(const Display&) {
  ++figures_.polls;
  animationsSincePoll_ = 0;
  passOnClock();
  checkInvariants(false);
  if (program_ && program_->iterationCount != lastIterationCount_) {
    ++figures_.countsEntered;
    lastIterationCount_ = program_->iterationCount;
  }
  applyNext();
  lastRead_ = mouse();
}

void SoakHost::keepAlive(const Display&) {
  ++figures_.keepAlives;
  checkInvariants(true);
}

void SoakHost::animationStep(const Display& display, double seconds) {
  ++animationsSincePoll_;
  HeadlessHost::animationStep(display, seconds);
}

RawMouse SoakHost::mouse() const {
  // A release on "Taip" of the quit question would end the program: move it away.
  if (!closing_ && mouse_.buttons == 0 && program_ && onYes(mouse_.x, mouse_.y) &&
      quitDialogShown(program_->sv.screen()))
    return RawMouse{0, 300, 300};
  return mouse_;
}

std::optional<std::string> SoakHost::takeKey() {
  std::optional<std::string> taken = HeadlessHost::takeKey();
  if (!taken) return std::nullopt;
  std::string key = std::move(*taken);
  const bool countKey = countKeys_.front();
  countKeys_.pop_front();
  if (program_) {
    const Screen& s = program_->sv.screen();
    if ((key == "t" || key == "T") && quitDialogShown(s)) {
      if (closing_) {
        lastQuitAnswerYes_ = true;
        ++figures_.quitYes;
      } else {
        ++figures_.yesFiltered;
        key = "n";
      }
    }
    // Only the counts typed on purpose reach the iteration prompt as digits, so
    // that no build runs for hours.
    if (!countKey && key.size() == 1 && key[0] >= '0' && key[0] <= '9' && numberPromptShown(s)) {
      ++figures_.digitsFiltered;
      key = "x";
    }
    if (key.size() == 1 && pullDownShown(s) && kHotKeys.find(key[0]) != std::string_view::npos) {
      ++figures_.commands;
      if (key == "v" || key == "V") ++figures_.builds;
    }
  }
  return key;
}

void SoakHost::flushKeys() {
  HeadlessHost::flushKeys();
  countKeys_.clear();
}

bool SoakHost::takeBreak() {
  const bool b = HeadlessHost::takeBreak();
  breakTaken_ = breakTaken_ || b;
  return b;
}

// ---------------------------------------------------------------------------
// The random stream.

void SoakHost::applyNext() {
  if (idle_ > 0) {
    --idle_;
    return;
  }
  if (steps_.empty()) {
    if (figures_.events >= eventTarget_) {
      if (!closing_) {
        closing_ = true;
        closingFrom_ = figures_.polls;
      }
      finalSteps();
    } else {
      generate();
    }
  }
  SoakStep s = std::move(steps_.front());
  steps_.pop_front();
  std::string note;
  switch (s.kind) {
    case SoakStep::Kind::Idle:
      idle_ = s.passes;
      note = "idle " + std::to_string(s.passes);
      break;
    case SoakStep::Kind::Mouse: {
      ++figures_.events;
      const bool release = mouse_.buttons != 0 && s.buttons == 0;
      mouse_ = RawMouse{s.buttons, s.x, s.y};
      if (release && program_ && pullDownShown(program_->sv.screen()) && itemAt(s.x, s.y)) {
        ++figures_.commands;
        if (itemAt(s.x, s.y) == 'v') ++figures_.builds;
      }
      note = "mouse " + std::to_string(s.buttons) + " " + std::to_string(s.x) + " " + std::to_string(s.y);
      break;
    }
    case SoakStep::Kind::Key: {
      ++figures_.events;
      keys_.push_back(s.key);
      countKeys_.push_back(s.countKey);
      note = "key";
      for (unsigned char c : s.key) note += " " + std::to_string(c);
      break;
    }
    case SoakStep::Kind::Break:
      ++figures_.events;
      ++figures_.breaks;
      break_ = true;
      note = "ctrl-break";
      break;
  }
  recent_.push_back("#" + std::to_string(figures_.events) + " " + note);
  if (recent_.size() > kRecentSteps) recent_.pop_front();
}

int SoakHost::uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
bool SoakHost::chance(double p) { return std::bernoulli_distribution(p)(rng_); }

void SoakHost::pushMouse(int buttons, int x, int y) {
  SoakStep s;
  s.kind = SoakStep::Kind::Mouse;
  s.buttons = buttons;
  s.x = x;
  s.y = y;
  steps_.push_back(s);
}

void SoakHost::pushKey(const std::string& key, bool countKey) {
  SoakStep s;
  s.kind = SoakStep::Kind::Key;
  s.key = key;
  s.countKey = countKey;
  steps_.push_back(s);
}

void SoakHost::pushIdle(int passes) {
  SoakStep s;
  s.kind = SoakStep::Kind::Idle;
  s.passes = passes;
  steps_.push_back(s);
}

void SoakHost::pushClick(int x, int y, int buttons) {
  pushMouse(0, x, y);
  pushMouse(buttons, x, y);
  pushMouse(0, x, y);
}

// Press at the first point, moves in `steps` pieces, release at the second.
void SoakHost::pushDrag(int x1, int y1, int x2, int y2, int steps, int buttons) {
  pushMouse(0, x1, y1);
  pushMouse(buttons, x1, y1);
  for (int i = 1; i <= steps; ++i)
    pushMouse(buttons, x1 + (x2 - x1) * i / (steps + 1), y1 + (y2 - y1) * i / (steps + 1));
  pushMouse(buttons, x2, y2);
  pushMouse(0, x2, y2);
}

// An entry for the iteration prompt: mostly a small count, sometimes a negative,
// out-of-range or malformed one; never a large positive count.
void SoakHost::pushCount() {
  static const std::array<const char*, 14> odd{"-1", "-7", "-32768", "40000", "-40000", "99999999999",
                                               "abc", "--2", "3 4", "2.5", "3.5", "4E0", "", " 2 "};
  std::string entry;
  const int kind = uniform(0, 9);
  if (kind < 7) entry = std::to_string(uniform(0, 4));
  else entry = odd[static_cast<std::size_t>(uniform(0, static_cast<int>(odd.size()) - 1))];
  for (char c : entry) pushKey(std::string(1, c), true);
  pushKey("\r");
}

std::string SoakHost::randomKey() {
  const int kind = uniform(0, 9);
  if (kind < 5) return std::string(1, static_cast<char>(uniform(32, 126)));
  if (kind == 5) return std::string(1, static_cast<char>(uniform(0, 31)));
  if (kind == 6) return std::string(1, static_cast<char>(uniform(127, 255)));
  if (kind == 7) return "\x1b";
  std::string k(1, '\0');
  k += static_cast<char>(uniform(0, 255));
  return k;
}

void SoakHost::generate() {
  // The iteration prompt takes every key into its entry until Enter, and asks again
  // after a bad one: answer it most of the time, or it would swallow the stream.
  if (program_ && numberPromptShown(program_->sv.screen()) && chance(0.8)) {
    pushCount();
    return;
  }
  const int pick = uniform(0, 99);
  if (pick < 16) {  // a move anywhere, also off the screen
    pushMouse(mouse_.buttons, uniform(-50, 700), uniform(-50, 550));
  } else if (pick < 24) {  // any button combination at any place
    const int x = uniform(-50, 700), y = uniform(-50, 550);
    pushMouse(uniform(0, 7), x, y);
    if (chance(0.5)) pushMouse(uniform(0, 7), x + uniform(-20, 20), y + uniform(-20, 20));
    pushMouse(0, x, y);
  } else if (pick < 44) {  // a drag: mostly in the element window, any length
    int x1, y1;
    if (chance(0.8)) {
      x1 = uniform(10, 460);
      y1 = uniform(10, 460);
    } else {
      x1 = uniform(-50, 700);
      y1 = uniform(-50, 550);
    }
    const int reach = chance(0.3) ? 600 : 80;
    pushDrag(x1, y1, x1 + uniform(-reach, reach), y1 + uniform(-reach, reach), uniform(0, 12),
             chance(0.9) ? 1 : uniform(1, 7));
  } else if (pick < 56) {  // any key
    pushKey(randomKey());
  } else if (pick < 66) {  // a menu command by its hot keys
    pushKey(chance(0.5) ? "m" : "M");
    if (chance(0.9)) pushKey(std::string(1, kHotKeys[static_cast<std::size_t>(uniform(0, 13))]));
    else pushKey(randomKey());
  } else if (pick < 72) {  // a menu command by the mouse
    pushClick(uniform(501, 579), uniform(47, 63), uniform(1, 3));
    if (chance(0.85)) {
      const Item& it = kItems[static_cast<std::size_t>(uniform(0, 6))];
      pushClick(uniform(501, 579), uniform(it.y1 + 1, it.y2 - 1), uniform(1, 3));
    } else {
      pushClick(uniform(-50, 700), uniform(-50, 550));
    }
  } else if (pick < 77) {  // the rules screen, often with a new iteration count
    pushKey("m");
    pushKey("y");
    pushIdle(uniform(0, 3));
    if (chance(0.7)) {
      pushKey(chance(0.5) ? "t" : "T");
      pushCount();
    } else {
      pushKey(randomKey());
    }
  } else if (pick < 80) {  // the about box
    pushKey("m");
    pushKey("a");
    pushIdle(uniform(0, 40));
    if (chance(0.5)) pushClick(uniform(-50, 700), uniform(-50, 550), uniform(1, 7));
    else pushKey(randomKey());
  } else if (pick < 84) {  // the contour editor, some vectors, then out
    pushKey("m");
    pushKey("d");
    const int vectors = uniform(0, 60);
    for (int i = 0; i < vectors; ++i) {
      const int x1 = uniform(0, 640), y1 = uniform(0, 480);
      pushDrag(x1, y1, x1 + uniform(-150, 150), y1 + uniform(-150, 150), uniform(0, 6));
    }
    if (chance(0.5)) pushClick(uniform(0, 639), uniform(0, 479), 2);
    else pushKey(chance(0.2) ? "\x1b" : randomKey());
  } else if (pick < 90) {  // a build and the two clicks that bring the work screen back
    pushKey("m");
    pushKey("v");
    pushIdle(uniform(0, 5));
    pushClick(uniform(0, 639), uniform(0, 479), uniform(1, 3));
    pushIdle(uniform(0, 20));
    if (chance(0.5)) pushClick(uniform(0, 639), uniform(0, 479), uniform(1, 3));
    else pushKey(randomKey());
  } else if (pick < 93) {  // a restart, answered either way
    pushKey("m");
    pushKey("i");
    pushKey(chance(0.5) ? "t" : "n");
  } else if (pick < 95) {  // undo
    pushKey("m");
    pushKey("g");
  } else if (pick < 97) {  // the quit question, answered No (a Yes is turned into No)
    pushKey(chance(0.5) ? "\x1b" : "m");
    if (chance(0.3)) pushKey("b");
    if (chance(0.5)) pushClick(uniform(225, 275), uniform(215, 243), uniform(1, 3));
    else pushKey(chance(0.5) ? "t" : randomKey());
  } else {  // time passes: the idle points drift, the clock ticks
    pushIdle(uniform(1, 400));
  }
  // A Ctrl+Break now and then, wherever the program is at that moment.
  if (figures_.events / kEventsPerBreak != breaksSent_) {
    breaksSent_ = figures_.events / kEventsPerBreak;
    SoakStep b;
    b.kind = SoakStep::Kind::Break;
    steps_.push_back(b);
    pushIdle(2);
    pushKey(" ");
  }
}

// Towards the end: finish any entry, leave whatever screen is open, and answer
// the quit question Yes.
void SoakHost::finalSteps() {
  if (figures_.polls - closingFrom_ > kClosingPasses) throw SoakFailure{"the closing quit did not come"};
  // Two Enters: the first may be refused ("Redo from start"), the second is empty.
  pushKey("\r");
  pushKey("\r");
  pushIdle(2);
  pushKey("\x1b");
  pushIdle(2);
  pushKey("t");
  pushIdle(2);
  pushClick(320, 240, 2);
}
