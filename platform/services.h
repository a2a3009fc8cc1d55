#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "platform/drawing.h"
#include "platform/host.h"
#include "platform/mouse_driver.h"
#include "platform/random.h"
#include "platform/screen.h"

// The screen and input services every part of the program calls. Each call
// first honours a pending Ctrl+Break.
class Services {
 public:
  explicit Services(Host& host);

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }
  Host& host() { return host_; }
  MouseDriver& mouseDriver() { return mouse_; }
  const MouseDriver& mouseDriver() const { return mouse_; }

  void clearScreen();
  void setScreenMode();  // 640 x 480, 16 colours, 80 x 30 text
  void locate(int row, int column);
  void setTextColor(int color);
  void print(std::string_view text);      // no line end
  void printLine(std::string_view text = {});
  void printNumber(double value);         // no line end
  void setPixel(float x, float y, float color);
  int pixel(float x, float y);
  void line(float x1, float y1, float x2, float y2, float color);
  void lineFromCurrent(float x2, float y2, float color);
  void box(float x1, float y1, float x2, float y2, float color);
  void filledBox(float x1, float y1, float x2, float y2, float color);
  void circle(float x, float y, float radius, float color);
  void arc(float x, float y, float radius, float color, float start, float end);
  void ellipse(float x, float y, float radius, float color, float aspect);
  bool save(float x1, float y1, float x2, float y2, std::span<std::byte> buffer);
  bool put(float x, float y, std::span<const std::byte> buffer, Screen::PutMode mode);
  void setPalette(int index, long color);
  void resetPalette();

  std::string keyPoll();      // empty, one character, or "\0" + scan code
  double timer();             // seconds since midnight, two decimals, PC clock ticks
  std::string timeOfDay();    // "HH:MM:SS"
  float rnd();                // uniform in [0, 1)
  // The program's own seeding (from the timer). After fixSeed it uses that value
  // instead, so that replays and tests see the same random numbers every run.
  void seedRandom(double seed);
  void fixSeed(uint64_t seed);
  // Prints the prompt unchanged, echoes the entry; "Overflow" / "Redo from start".
  int16_t inputNumber(std::string_view prompt);

  // Mouse driver, interrupt 33h: functions 0 to 3 in AX, results in the registers.
  void mouseInterrupt(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx);

  // Ends the program with exit code 0 (throws ProgramEnd).
  [[noreturn]] void endProgram();
  // Honours a pending Ctrl+Break (every service call does this first).
  void checkBreak();
  // Long computations call this every few thousand steps: the host handles its
  // window and input, and a Ctrl+Break is honoured.
  void keepAlive();
  // One step of an animation that should take `seconds` at a person's pace.
  void animationStep(double seconds);
  // A build starts pass `pass` of `passCount`, or has done its passes (pass 0).
  // For the host to show; the program's screen never shows it.
  void buildProgress(int pass, int passCount) { host_.buildProgress(pass, passCount); }
  // The program has this screen up now (the host is told of changes); gives the
  // one that was up.
  ScreenKind showScreen(ScreenKind kind);
  // The program's words for each screen, handed to the host with each change.
  void setScreenHelp(ScreenHelpTable help) {
    help_ = std::move(help);
    host_.screenHelpGiven(help_);
  }

  // What the latest build drew: the build fills it as it draws.
  Drawing& drawing() { return drawing_; }
  const Drawing& drawing() const { return drawing_; }

  // The figures in words (the element, the contour, the fractal), handed to the host with the screen.
  void setScreenNotes(std::string notes) { notes_ = std::move(notes); }

  Display display() const { return Display{screen_, mouse_.cursorVisible(), &drawing_, &notes_}; }

 private:
  [[noreturn]] void runBreak();
  std::string readEntry();

  Host& host_;
  Screen screen_;
  Drawing drawing_;
  MouseDriver mouse_;
  Random random_;
  std::optional<uint64_t> fixedSeed_;
  bool inBreak_ = false;
  ScreenKind screenKind_ = ScreenKind::Starting;
  ScreenHelpTable help_;
  std::string notes_;
};
