#include "hosts/live/script_playback.h"

#include <optional>
#include <utility>

ScriptPlayback::ScriptPlayback(std::vector<ScriptCommand> input, double startClock) : clock_(startClock) {
  cursor_.append(std::move(input));
}

void ScriptPlayback::pass(std::deque<std::string>& keys, bool& breakWanted) {
  clock_.pollPassed();
  if (std::optional<ScriptCommand> step = cursor_.pass(clock_)) applyStep(*step, mouse_, keys, breakWanted);
}
