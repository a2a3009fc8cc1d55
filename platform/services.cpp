#include "platform/services.h"

#include <cmath>
#include <cstdio>

#include "platform/number_entry.h"
#include "platform/program_end.h"
#include "platform/shown_screen.h"

namespace {
// The PC clock ticks 1193182 / 65536 times a second, from midnight.
constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
constexpr long kSecondsPerDay = 86400;
}  // namespace

Services::Services(Host& host) : host_(host) {}

void Services::clearScreen() { checkBreak(); screen_.clear(); }
void Services::setScreenMode() {
  checkBreak();
  screen_.clear();
  screen_.resetPalette();
  screen_.setTextColor(15);
}
void Services::locate(int row, int column) { checkBreak(); screen_.locate(row, column); }
void Services::setTextColor(int color) { checkBreak(); screen_.setTextColor(color); }
void Services::print(std::string_view text) { checkBreak(); screen_.print(text, false); }
void Services::printLine(std::string_view text) { checkBreak(); screen_.print(text, true); }
void Services::printNumber(double value) { checkBreak(); screen_.printNumber(value, false); }
void Services::setPixel(float x, float y, float color) { checkBreak(); screen_.setPixel(x, y, color); }
int Services::pixel(float x, float y) { checkBreak(); return screen_.pixel(x, y); }
void Services::line(float x1, float y1, float x2, float y2, float color) {
  checkBreak();
  screen_.line(x1, y1, x2, y2, color);
}
void Services::lineFromCurrent(float x2, float y2, float color) {
  checkBreak();
  screen_.lineFromCurrent(x2, y2, color);
}
void Services::box(float x1, float y1, float x2, float y2, float color) {
  checkBreak();
  screen_.box(x1, y1, x2, y2, color);
}
void Services::filledBox(float x1, float y1, float x2, float y2, float color) {
  checkBreak();
  screen_.filledBox(x1, y1, x2, y2, color);
}
void Services::circle(float x, float y, float radius, float color) {
  checkBreak();
  screen_.circle(x, y, radius, color);
}
void Services::arc(float x, float y, float radius, float color, float start, float end) {
  checkBreak();
  screen_.arc(x, y, radius, color, start, end);
}
void Services::ellipse(float x, float y, float radius, float color, float aspect) {
  checkBreak();
  screen_.ellipse(x, y, radius, color, aspect);
}
bool Services::save(float x1, float y1, float x2, float y2, std::span<std::byte> buffer) {
  checkBreak();
  return screen_.save(x1, y1, x2, y2, buffer);
}
bool Services::put(float x, float y, std::span<const std::byte> buffer, Screen::PutMode mode) {
  checkBreak();
  return screen_.put(x, y, buffer, mode);
}
void Services::setPalette(int index, long color) { checkBreak(); screen_.setPalette(index, color); }
void Services::resetPalette() { checkBreak(); screen_.resetPalette(); }

std::string Services::keyPoll() {
  checkBreak();
  auto key = host_.takeKey();
  return key ? *key : std::string();
}

double Services::timer() {
  checkBreak();
  host_.timerRead(display());
  double ticks = std::floor(host_.clockSeconds() * kTicksPerSecond);
  double seconds = std::nearbyint(ticks / kTicksPerSecond * 100.0) / 100.0;
  return seconds < kSecondsPerDay ? seconds : 0.0;
}

std::string Services::timeOfDay() {
  checkBreak();
  // 23:59:59.6 rounds to the next midnight, which reads 00:00:00.
  long s = static_cast<long>(std::nearbyint(host_.clockSeconds())) % kSecondsPerDay;
  if (s < 0) s += kSecondsPerDay;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

float Services::rnd() { checkBreak(); return random_.next(); }

void Services::seedRandom(double seed) {
  checkBreak();
  if (fixedSeed_) {
    random_.seed(*fixedSeed_);
  } else {
    // The timer has two decimals: every hundredth of a second seeds differently.
    double hundredths = std::nearbyint(std::fabs(seed) * 100.0);
    random_.seed(std::isfinite(hundredths) && hundredths < 1e18 ? static_cast<uint64_t>(hundredths) : 0);
  }
}

void Services::fixSeed(uint64_t seed) {
  fixedSeed_ = seed;
  random_.seed(seed);
}

// One line typed at the text position: printable characters are echoed,
// Backspace takes the last one back, Enter ends the line. The entry stays on its
// row, so it never wraps or scrolls the screen; a line longer than the row is
// kept whole, and the row shows its end.
std::string Services::readEntry() {
  if (screen_.textColumn() >= Screen::kColumns) screen_.print({}, true);
  const int row = screen_.textRow();
  const int column = screen_.textColumn();
  EntryLine entry(static_cast<std::size_t>(Screen::kColumns - column));
  bool shownWhole = true;
  for (;;) {
    host_.pollPass(display());
    checkBreak();
    auto key = host_.takeKey();
    if (!key || key->size() != 1) continue;  // nothing, or an extended key
    const unsigned char c = static_cast<unsigned char>((*key)[0]);
    if (c == '\r') break;
    bool typed = false;
    if (c == '\b') {
      if (!entry.erase()) continue;
    } else if (c >= 32 && c != 127) {
      entry.type(static_cast<char>(c));
      typed = true;
    } else {
      continue;
    }
    const std::string_view shown = entry.shown();
    const bool whole = shown.size() == entry.text().size();
    if (whole && shownWhole) {
      // The whole line fits, as it did: only its last cell changed.
      const std::size_t cell = typed ? shown.size() - 1 : shown.size();
      screen_.locate(row, column + static_cast<int>(cell));
      screen_.print(typed ? shown.substr(cell) : std::string_view(" "), false);
    } else {
      // The row shows the line's end, which moves by a cell each key.
      screen_.locate(row, column);
      screen_.print(shown, false);
    }
    shownWhole = whole;
  }
  screen_.print({}, true);
  return entry.text();
}

int16_t Services::inputNumber(std::string_view prompt) {
  checkBreak();
  ShownScreen entry(*this, ScreenKind::NumberEntry);
  for (;;) {
    screen_.print(prompt, false);
    NumberEntry result = judgeNumberEntry(readEntry());
    if (result.verdict == NumberEntry::Verdict::Accepted) return result.value;
    if (result.verdict == NumberEntry::Verdict::Overflow) screen_.print("Overflow", true);
    screen_.print("Redo from start", true);
  }
}

void Services::mouseInterrupt(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  checkBreak();
  // Every mouse read is one pass of a polling loop.
  if (ax == 3) host_.pollPass(display());
  mouse_.call(ax, bx, cx, dx, host_.mouse());
}

void Services::endProgram() {
  host_.programEnded(display(), 0);
  throw ProgramEnd{0};
}

void Services::checkBreak() {
  if (!inBreak_ && host_.takeBreak()) runBreak();
}

void Services::keepAlive() {
  host_.keepAlive(display());
  checkBreak();
}

void Services::animationStep(double seconds) {
  checkBreak();
  host_.animationStep(display(), seconds);
}

ScreenKind Services::showScreen(ScreenKind kind) {
  const ScreenKind before = screenKind_;
  screenKind_ = kind;
  if (kind != before) host_.screenChanged(kind, help_[static_cast<std::size_t>(kind)]);
  return before;
}

void Services::runBreak() {
  inBreak_ = true;
  showScreen(ScreenKind::Break);
  screen_.setTextColor(15);
  screen_.print("*Break*", true);
  screen_.print("Hit any key to return to system", false);
  // Only a key pressed once the message is up counts; the first pass shows it.
  host_.flushKeys();
  for (;;) {
    host_.pollPass(display());
    host_.takeBreak();  // a second break while waiting changes nothing
    if (host_.takeKey()) break;
  }
  endProgram();
}
