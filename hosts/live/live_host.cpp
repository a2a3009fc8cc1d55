#include "hosts/live/live_host.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "hosts/live/live_pacing.h"
#include "platform/program_end.h"
#include "platform/screen.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;

int clampX(int x) { return std::clamp(x, 0, Screen::kWidth - 1); }
int clampY(int y) { return std::clamp(y, 0, Screen::kHeight - 1); }

}  // namespace

// ---- the host calls

void LiveHost::pollPass(const Display& display) {
  if (playback_) return playPass(display);
  pumpEvents();
  endIfClosed();
  readMouse();
  timerReadsSincePoll_ = 0;
  keyReadsSincePoll_ = 0;
  animating_ = false;
  presentIfDue(display);
  // Before the observer hears of the pass: a replay takes its shots as the same
  // pass begins, before the pass's input, and sees this very screen and palette.
  takePictures(display);
  if (observer_) observer_->pollPassed(current_);
  paceSlot();
}

// At most one input a pass, as a replay gives them (one step a pass): a move
// and a button change that come together reach the program a pass apart, the
// move first, and no key is taken in a pass whose mouse changed. So a
// recording replays every input at the pass the program took it.
void LiveHost::readMouse() {
  const RawMouse before = current_;
  const RawMouse next = buttons_.next(now());
  const bool moved = next.x != before.x || next.y != before.y;
  if (moved && next.buttons != before.buttons) {
    current_ = RawMouse{before.buttons, next.x, next.y};
  } else {
    current_ = buttons_.read(now());
  }
  inputThisPass_ = moved || current_.buttons != before.buttons;
}

void LiveHost::paceSlot() {
  double t = now();
  if (t - nextSlot_ > live_pacing::kPollSlotSeconds) nextSlot_ = t;  // far behind: start afresh
  nextSlot_ += live_pacing::kPollSlotSeconds;
  // A host whose wake-ups are dear runs a few passes ahead of the schedule, then
  // sleeps until it has caught up: the same passes a second, fewer wake-ups.
  const bool active = t - lastInput_ < live_pacing::kInputActiveSeconds;
  if (nextSlot_ > t + (active ? bunching_.whileActive : bunching_.whileIdle)) sleepUntil(nextSlot_);
}

void LiveHost::timerRead(const Display& display) {
  if (observer_) observer_->timerRead();
  if (playback_) {
    playback_->timerRead();
    return keepAlive(display);
  }
  if (++timerReadsSincePoll_ <= live_pacing::kTimerReadsBeforeWait) return;
  // The program waits on the clock alone: stay responsive, give the time away.
  pumpEvents();
  endIfClosed();
  presentIfDue(display);
  sleepUntil(now() + live_pacing::kTimerWaitSeconds);
}

void LiveHost::keepAlive(const Display& display) {
  double t = now();
  if (t < nextPump_) return;
  nextPump_ = t + live_pacing::kKeepAlivePumpSeconds;
  pumpEvents();
  endIfClosed();
  presentIfDue(display);
  // A build's passes draw nothing: its picture is the one its pass started with.
  if (buildStart_ >= 0) takePictures(display);
}

void LiveHost::animationStep(const Display& display, double seconds) {
  if (observer_) observer_->animationStepped(seconds);
  keepAlive(display);
  endIfClosed();
  if (playback_) return playback_->animationStepped(seconds);
  double t = now();
  // Each step's time adds to one deadline, so slow drawing is made up by the
  // following steps and the whole animation keeps its length.
  if (!animating_ || t - animationDeadline_ > live_pacing::kAnimationMaxLagSeconds) {
    animationDeadline_ = t;
  }
  animating_ = true;
  animationDeadline_ += seconds;
  if (animationDeadline_ > t) sleepUntil(animationDeadline_);
}

void LiveHost::buildProgress(int pass, int passCount) {
  if (observer_) observer_->buildPassStarted(pass);
  if (pass <= 0) {
    // The next build (or the next contour vector's) starts its pace afresh.
    buildStart_ = -1;
    nextProgress_ = 0;
    if (progressShown_) showBuildProgress(0, passCount);
    progressShown_ = false;
    return;
  }
  double t = now();
  if (buildStart_ < 0) buildStart_ = t;
  if (t - buildStart_ < progressAfter_ || t < nextProgress_) return;
  nextProgress_ = t + live_pacing::kProgressPeriodSeconds;
  progressShown_ = true;
  showBuildProgress(pass, passCount);
}

void LiveHost::screenChanged(ScreenKind kind, const ScreenHelp&) { keyboardPointer_.screenIs(kind); }

void LiveHost::presentIfDue(const Display& display) {
  double t = now();
  if (t < nextPresent_) return;
  if (!present(display)) return;
  // An accumulating deadline keeps a steady 60 a second from 5 ms slots.
  if (t - nextPresent_ > live_pacing::kPresentPeriodSeconds) nextPresent_ = t;
  nextPresent_ += live_pacing::kPresentPeriodSeconds;
}

std::optional<std::string> LiveHost::takeKey() {
  endIfClosed();
  // A key in a pass whose mouse changed waits for the next pass (readMouse).
  auto none = [this] { return keys_.empty() || (inputThisPass_ && !playback_); };
  if (none()) {
    // A loop that reads only the keyboard still needs its events and its pace;
    // such a wait counts as a pass.
    if (++keyReadsSincePoll_ > live_pacing::kKeyReadsBeforeWait && !playback_) {
      pumpEvents();
      endIfClosed();
      paceSlot();
      inputThisPass_ = false;
    }
    if (none()) return std::nullopt;
  }
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  inputThisPass_ = true;
  if (observer_) observer_->keyTaken(key);
  return key;
}

void LiveHost::flushKeys() { keys_.clear(); }

bool LiveHost::takeBreak() {
  endIfClosed();
  bool seen = break_;
  break_ = false;
  if (seen && observer_) observer_->breakTaken();
  // A break ends a running build: its progress goes too.
  if (seen && buildStart_ >= 0) buildProgress(0, 0);
  return seen;
}

double LiveHost::clockSeconds() const {
  if (playback_) return playback_->timeOfDay();
  if (startClock_) return std::fmod(*startClock_ + now(), kSecondsPerDay);
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  // The local time of day changes only with the second; look it up once a second.
  if (ts.tv_sec != clockSecond_) {
    std::tm local{};
    localtime_r(&ts.tv_sec, &local);
    clockSecond_ = ts.tv_sec;
    clockSecondOfDay_ = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  }
  return clockSecondOfDay_ + ts.tv_nsec * 1e-9;
}

void LiveHost::endIfClosed() const {
  if (closed_) throw ProgramEnd{0};
  if (opened_) throw OpenRequest{};
}

// ---- playing an opened file

void LiveHost::play(std::vector<ScriptCommand> input, double startClock, std::string endNote) {
  playback_.emplace(std::move(input), startClock);
  playbackEndNote_ = std::move(endNote);
  keys_.clear();
  break_ = false;
  buildStart_ = -1;
  if (progressShown_) showBuildProgress(0, 0);
  progressShown_ = false;
  animating_ = false;
}

std::optional<LiveHost::Opened> LiveHost::takeOpen() {
  std::optional<Opened> opened = std::move(opened_);
  opened_.reset();
  return opened;
}

// A pass of the playback: its step instead of the person's input, and no
// sleep. The person's events are still taken (a close, another file), but
// their keys are not the program's, and their buttons wait unread until the
// playback is over.
void LiveHost::playPass(const Display& display) {
  keepAlive(display);
  endIfClosed();
  if (!playback_) return pollPass(display);  // the person stopped it just now
  timerReadsSincePoll_ = 0;
  keyReadsSincePoll_ = 0;
  animating_ = false;
  inputThisPass_ = false;  // the playback gives one step a pass itself
  playback_->pass(keys_, break_);
  current_ = playback_->mouse();
  if (observer_) observer_->pollPassed(current_);
  if (playback_->done()) {
    endPlayback();
    if (!playbackEndNote_.empty()) tell(playbackEndNote_);
  }
}

// The person pressed a key or a button while the file played: it stops there,
// and the program is theirs as it stands.
void LiveHost::stopPlayback() {
  endPlayback();
  tell("Playing stopped at your key or click: the program is yours from here.");
}

void LiveHost::endPlayback() {
  // From here the clock runs in real time from where the played one stopped.
  startClock_ = playback_->timeOfDay() - now();
  // The pointer stays where the playback left it until the person moves it.
  buttons_.forgetChanges();
  buttons_.moved(playback_->mouse().x, playback_->mouse().y);
  playback_.reset();
  nextSlot_ = now();
}

// ---- input

void LiveHost::pointerMoved(int x, int y) {
  lastInput_ = now();
  buttons_.moved(clampX(x), clampY(y));
}

void LiveHost::buttonChanged(int bit, bool down, int x, int y) {
  lastInput_ = now();
  // The press that stops a playback is not the program's.
  if (playback_ && down) return stopPlayback();
  keyboardPointer_.mouseButton(bit, down);
  buttons_.changed(bit, down, clampX(x), clampY(y), lastInput_);
}

void LiveHost::keyPressed(const KeyPress& press) {
  lastInput_ = now();
  if (!playback_ && pointerKey(press)) return;
  KeyResult result = mapKey(press);
  // A break goes to the program as ever; another key stops the playback and
  // is not the program's.
  if (playback_ && result.kind == KeyResult::Key) return stopPlayback();
  switch (result.kind) {
    case KeyResult::Break: break_ = true; break;
    case KeyResult::ToggleFullscreen: toggleFullscreen(); break;
    case KeyResult::Key: keys_.push_back(std::move(result.key)); break;
    case KeyResult::Nothing: break;
  }
}

void LiveHost::textTyped(const char* text) {
  lastInput_ = now();
  if (playback_) {
    bool typed = false;
    keysFromText(text, [&typed](const std::string&) { typed = true; });
    if (typed) stopPlayback();
    return;
  }
  // The keyboard pointer's Space comes as a key as well as text.
  const bool spaceIsPointers = keyboardPointer_.takesKeys();
  keysFromText(text, [this, spaceIsPointers](std::string key) {
    if (!(spaceIsPointers && key == " ")) keys_.push_back(std::move(key));
  });
}

// A key the keyboard pointer takes, made into the moves and buttons of a mouse.
bool LiveHost::pointerKey(const KeyPress& press) {
  const bool wasOn = keyboardPointer_.on();
  const RawMouse at = buttons_.latest();
  std::vector<KeyboardPointer::Action> actions;
  if (!keyboardPointer_.key(press, at.x, at.y, actions)) return false;
  for (const KeyboardPointer::Action& a : actions) {
    if (a.kind == KeyboardPointer::Action::Move) buttons_.moved(a.x, a.y);
    else buttons_.changed(a.bit, a.kind == KeyboardPointer::Action::Press, a.x, a.y, lastInput_);
  }
  if (keyboardPointer_.on() != wasOn) keyboardPointerTurned(keyboardPointer_.on());
  return true;
}
