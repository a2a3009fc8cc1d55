#include "app/opened_playback.h"

#include "core/main_loop.h"
#include "core/state/program.h"
#include "hosts/script/script_host.h"
#include "platform/program_end.h"
#include "platform/services.h"

OpenedInput inputUpToTheEnd(const FreshStart& start) {
  ScriptHost::Options options;
  if (start.clock) options.startClock = *start.clock;
  options.limits = ScriptCursor::replayLimits();
  ScriptHost host(options);
  host.append(start.input);
  Services sv(host);
  if (start.seed) sv.fixSeed(*start.seed);
  Program p(sv);
  p.language = start.language;
  OpenedInput played;
  const ProgramEnd end = runProgramToEnd(p);
  if (end.scriptRanOut) {
    played.input = start.input;
    return played;
  }
  played.input = beforeLastPressOrKey(start.input, host.stepsGiven());
  played.cut = true;
  return played;
}

void playOpened(LiveHost& host, const FreshStart& start) {
  OpenedInput played = inputUpToTheEnd(start);
  host.play(std::move(played.input), start.clock.value_or(0),
            played.cut ? "Played up to where the session quit; the program stays there." : "");
}
