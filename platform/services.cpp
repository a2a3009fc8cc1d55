#include "platform/services.h"

#include <cmath>
#include <cstdio>

#include "platform/program_end.h"

// PLACEHOLDER parts: inputNumber and the break sequence are to be completed.

Services::Services(Host& host) : host_(host) {}

void Services::clearScreen() { checkBreak(); screen_.clear(); }
void Services::setScreenMode() { checkBreak(); screen_.clear(); screen_.resetPalette(); }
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
  // The PC clock ticks 1193182 / 65536 times a second.
  constexpr double kTicksPerSecond = 1193182.0 / 65536.0;
  double ticks = std::floor(host_.clockSeconds() * kTicksPerSecond);
  return std::nearbyint(ticks / kTicksPerSecond * 100.0) / 100.0;
}

std::string Services::timeOfDay() {
  checkBreak();
  long s = std::lround(host_.clockSeconds()) % 86400;
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

float Services::rnd() { checkBreak(); return random_.next(); }
void Services::seedRandom(double seed) { random_.seed(static_cast<uint64_t>(std::fabs(seed) * 100.0)); }

int16_t Services::inputNumber(std::string_view prompt) {
  checkBreak();
  screen_.print(prompt, false);
  return 0;
}

void Services::mouseInterrupt(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
  checkBreak();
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

void Services::runBreak() {
  inBreak_ = true;
  screen_.print("*Break*", true);
  screen_.print("Hit any key to return to system", false);
  endProgram();
}
