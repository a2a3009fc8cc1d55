#include "ui/hot_areas.h"

#include <cmath>

#include "core/state/program.h"
#include "ui/texts.h"

namespace {

// Rounds a coordinate to the nearest pixel, halves to even, kept inside int16.
int16_t toEdge(float v) {
  if (std::isnan(v)) return 0;
  double r = std::nearbyint(static_cast<double>(v));
  if (r < -32768.0) r = -32768.0;
  if (r > 32767.0) r = 32767.0;
  return static_cast<int16_t>(r);
}

}  // namespace

void setHotArea(Program& p, float x1, float y1, float x2, float y2, std::string_view command,
                std::string_view key, int16_t index) {
  if (index < 0 || index >= static_cast<int16_t>(p.hotAreas.size())) return;
  HotArea& area = p.hotAreas[static_cast<std::size_t>(index)];
  area.x1 = toEdge(x1);
  area.x2 = toEdge(x2);
  area.y1 = toEdge(y1);
  area.y2 = toEdge(y2);
  // Fixed-length fields: filled up with blanks, cut to length.
  for (std::size_t i = 0; i < area.command.size(); ++i) area.command[i] = i < command.size() ? command[i] : ' ';
  area.key = key.empty() ? ' ' : key[0];
}

void hitTest(const Program& p, float x, float y, const std::string& keyText, std::string& command) {
  if (!keyText.empty()) {
    // Only a one-character key can equal the one-character key field.
    if (keyText.size() != 1) return;
    char key = lowerAscii(keyText[0]);
    for (const HotArea& area : p.hotAreas) {
      if (area.key == key) {
        command = area.commandText();
        return;
      }
    }
    return;
  }
  for (const HotArea& area : p.hotAreas) {
    if (area.x1 < x && x < area.x2 && area.y1 < y && y < area.y2) {
      command = area.commandText();
      return;
    }
  }
}
