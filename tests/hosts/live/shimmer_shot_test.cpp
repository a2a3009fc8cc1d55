// A picture saved at a live host while the colours shimmer, recorded and
// replayed headless: the replay's shot is the same picture, palette and all.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/common/screen_rgb.h"
#include "hosts/live/live_host.h"
#include "hosts/script/script_host.h"
#include "hosts/script_format/drawing_recipe.h"
#include "hosts/script_format/opened_file.h"
#include "hosts/script_format/session_recorder.h"
#include "platform/screen.h"
#include "platform/services.h"

namespace {

using Picture = std::vector<uint8_t>;

Picture pictureOf(const Screen& screen) {
  Picture rgb(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight * 3);
  screenToRgb(screen, rgb.data(), 3);
  return rgb;
}

// A person at a live host, on a clock of its own: each look at the clock moves
// it on a little, each sleep as far as it sleeps. What the person does comes
// at the times `acts` names, at the host's pumps.
class PersonsHost : public LiveHost {
 public:
  struct Act {
    double at;
    std::function<void(PersonsHost&)> act;
  };
  std::vector<Act> acts;
  std::size_t nextAct = 0;
  mutable double clock = 0;
  bool pictureWanted = false;
  std::function<void(const Picture&)> onPicture;

  void programEnded(const Display&, int) override {}
  using LiveHost::buttonChanged;
  using LiveHost::closeRequested;
  using LiveHost::pointerMoved;
  using LiveHost::textTyped;

 protected:
  double now() const override { return clock += 2e-5; }
  void sleepUntil(double when) override {
    if (when > clock) clock = when;
  }
  void pumpEvents() override {
    while (nextAct < acts.size() && acts[nextAct].at <= clock) acts[nextAct++].act(*this);
  }
  bool present(const Display&) override { return true; }
  void takePictures(const Display& display) override {
    if (!pictureWanted) return;
    pictureWanted = false;
    if (onPicture) onPicture(pictureOf(display.screen));
  }
};

std::string kochRecipe() {
  Drawing::Figure figure;
  figure.element = {{70, 250, 150, 250}, {150, 250, 190, 190}, {190, 190, 230, 250}, {230, 250, 310, 250}};
  figure.contour = {{80, 440, 580, 50}};
  figure.iterations = 3;
  return recipeScript(figure);
}

}  // namespace

TEST(ShimmerShot, PicturesSavedDuringTheShimmerReplayExactly) {
  constexpr uint64_t kSeed = 11;
  constexpr double kClock = 12 * 3600.0;
  std::string session;
  PersonsHost host;
  SessionRecorder recorder([&session](const std::string& line) { session += line + "\n"; }, kSeed, kClock);
  host.setInputObserver(&recorder);
  host.setStartClock(kClock);
  std::map<std::string, Picture> saved;
  host.onPicture = [&](const Picture& picture) {
    const std::string name = "shot" + std::to_string(saved.size() + 1) + ".png";
    saved[name] = picture;
    recorder.shotTaken(name);
  };
  OpenedFile recipe;
  recipe.script = kochRecipe();
  host.play(openedInput(recipe), kClock);
  // The build is up once the recipe has played (its clock is the played one):
  // a click starts the shimmer; then pictures, some just after the pointer
  // moved, as on the way to a button, at times that fall all over a frame.
  using Acts = std::vector<PersonsHost::Act>;
  // The click's release comes with a move, as a hand's does: two inputs in
  // one pass, where a replay gives one a pass.
  Acts acts = {{0.5, [](PersonsHost& h) { h.buttonChanged(1, true, 320, 240); }},
               {0.55, [](PersonsHost& h) {
                  h.pointerMoved(323, 241);
                  h.buttonChanged(1, false, 323, 241);
                }}};
  double t = 1.0;
  for (int i = 0; i < 12; ++i) {
    t += 0.237 + 0.0113 * i;
    if (i % 2 == 0) acts.push_back({t, [i](PersonsHost& h) { h.pointerMoved(600 - i, 470); }});
    t += 0.0031 * i;
    acts.push_back({t, [](PersonsHost& h) { h.pictureWanted = true; }});
  }
  acts.push_back({t + 0.5, [](PersonsHost& h) { h.textTyped("x"); }});
  acts.push_back({t + 1.0, [](PersonsHost& h) { h.closeRequested(); }});
  host.acts = std::move(acts);
  {
    Services sv(host);
    sv.fixSeed(kSeed);
    Program p(sv);
    runProgram(p);
  }
  recorder.finish(false);
  ASSERT_EQ(saved.size(), 12u);

  ScriptHost::Options options;
  options.startClock = kClock;
  options.limits = ScriptCursor::replayLimits();
  ScriptHost replay(options);
  replay.load(session);
  Services sv(replay);
  sv.fixSeed(kSeed);
  std::map<std::string, Picture> replayed;
  replay.onShot = [&](const std::string& file) { replayed[file] = pictureOf(sv.screen()); };
  Program p(sv);
  runProgram(p);
  ASSERT_EQ(replayed.size(), saved.size()) << session;
  int differing = 0;
  for (const auto& [name, picture] : saved) {
    SCOPED_TRACE(name);
    EXPECT_EQ(replayed[name] == picture, true);
    differing += replayed[name] != picture;
  }
  EXPECT_EQ(differing, 0) << session;
  // The pictures do show the shimmer moving on.
  EXPECT_NE(saved["shot1.png"], saved["shot2.png"]);
}
