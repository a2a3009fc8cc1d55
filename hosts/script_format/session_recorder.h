#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hosts/common/drawing_options.h"
#include "hosts/script_format/input_observer.h"
#include "hosts/script_format/virtual_clock.h"
#include "platform/language.h"

// Writes a session at a live host as a script for the replay tool, a line at a
// time as it goes: first the seed and the clock at the start, then every mouse
// state, key and break the program took, with the waits between them.
//
// The first line is a comment for the replay tool: "# zorvatika-replay --seed N
// --clock HH:MM:SS.ss", the options the replay starts from, and "--lang en"
// after them for a program in English (Lithuanian, the default, goes unsaid).
//
// The waits count time the way the replay's clock does (VirtualClock), and a
// wait is written at least every second while nothing happens, so a recording
// cut off anywhere replays up to about a second before the cut. The recorder
// keeps track of the pass at which the replay will read each
// line. So every input reaches the replayed program at the same polling pass as
// it reached the live one, for as long as the two take the same road; they part
// only where the program waits on the clock (the shimmer of the colours): there
// the live clock and the replay's run at other rates, so a wait that ends in
// such a stretch is written in polling passes ("wait N passes"), which both
// count alike, and the next line lands on the same pass all the same. The
// clock's digits are such a place too: a live pass that runs late moves the
// live clock ahead of the replay's, and an idle point that bounces off a digit
// the two show differently goes its own way. The replay applies one input step
// a pass (a move and a press are two), and so do the live hosts: an input that
// came in a pass with another anyway comes a pass late here.
class SessionRecorder : public InputObserver {
 public:
  using WriteLine = std::function<void(const std::string& line)>;
  // Where the session ran, said in the script's second line.
  enum class Place { Window, Page };

  // The program's random numbers come from `seed`; its clock starts at
  // `startClock` (seconds since midnight, written to the hundredth); its texts
  // are in `language`, and `place` says where it is recorded.
  SessionRecorder(WriteLine writeLine, uint64_t seed, double startClock, Language language = Language::Lithuanian,
                  Place place = Place::Window);

  void pollPassed(const RawMouse& mouse) override;
  void timerRead() override;
  void animationStepped(double seconds) override;
  void keyTaken(const std::string& key) override;
  void breakTaken() override;
  void buildPassStarted(int pass) override;

  // A screenshot was saved as `file`: the replay takes one at the next polling
  // pass, before that pass's input (the live host saves it at a polling pass,
  // just before it tells of the pass, so this is the pass it was taken at). One
  // saved inside a build is taken as the same pass of the same build (the Bth
  // since the polling pass: the Bth contour vector's) starts in the replay
  // ("shot FILE build B pass N"); the build's passes draw nothing, so the
  // picture is the same anywhere in the pass.
  void shotTaken(const std::string& file);
  // A drawing was saved as `file`: an "svg FILE" line with its options,
  // placed as a shot's is.
  void drawingTaken(const std::string& file, const DrawingOptions& options = {});
  // The end of the session. When the program ended by itself, the script waits
  // for the replayed program to end too and checks that it has (expect-exit);
  // otherwise (the window was closed) it just ends. Later calls do nothing.
  void finish(bool programEnded);
  bool finished() const { return finished_; }

 private:
  void input(const std::string& line);
  void output(const std::string& line);
  void waitForThisPass();
  void saved(const std::string& command);
  void writeWait(double seconds, uint64_t passes);

  WriteLine writeLine_;
  uint64_t pass_ = 0;        // polling passes so far
  VirtualClock replayClock_; // as the replay's host will move it
  double passElapsed_ = 0;   // the replay's clock at the latest pass
  int buildPass_ = 0;        // the pass of the running build, 0 outside builds
  int buildsSincePoll_ = 0;  // builds started since the latest pass: the running one's number
  int timerReads_ = 0;       // since the latest pass
  bool clockWaited_ = false; // the program waited on the clock since the replay's latest line
  uint64_t cursorPass_ = 1;  // the pass at which the replay reads the next line
  double cursorElapsed_ = 0; // the replay's clock at that pass, once it has come
  RawMouse replayMouse_;     // the mouse as the replay has it
  std::vector<std::string> saved_;  // shot and svg lines saved since the latest pass
  bool finished_ = false;
};
