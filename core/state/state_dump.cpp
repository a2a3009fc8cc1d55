#include "core/state/state_dump.h"

#include <string_view>

#include "core/state/json_text.h"
#include "core/state/program.h"

namespace {

void vectors(Json& j, std::string_view name, const Vector* v, int count, int capacity) {
  if (count < 0) count = 0;
  if (count > capacity) count = capacity;
  j.key(name);
  j.open('[');
  for (int i = 1; i <= count; ++i) {
    j.open('{');
    j.key("x1"), j.number(v[i].x1);
    j.key("x2"), j.number(v[i].x2);
    j.key("y1"), j.number(v[i].y1);
    j.key("y2"), j.number(v[i].y2);
    j.close('}');
  }
  j.close(']');
}

}  // namespace

std::string dumpState(const Program& p) {
  Json j;
  j.open('{');
  j.key("elementCount"), j.integer(p.elementCount);
  j.key("contourCount"), j.integer(p.contourCount);
  j.key("iterationCount"), j.integer(p.iterationCount);
  j.key("gridStep"), j.number(p.gridStep);
  j.key("restartFlag"), j.number(p.restartFlag);
  j.key("usageMark"), j.number(p.usageMark);
  j.key("offsetX"), j.number(p.offsetX);
  j.key("offsetY"), j.number(p.offsetY);
  j.key("fractalCount"), j.integer(p.fractalCount);

  j.key("buttons"), j.number(p.buttons);
  j.key("keyText"), j.string(p.keyText);
  j.key("x1"), j.number(p.x1);
  j.key("y1"), j.number(p.y1);
  j.key("x2"), j.number(p.x2);
  j.key("y2"), j.number(p.y2);
  j.key("status"), j.number(p.status);

  vectors(j, "elementVectors", p.elementVectors.data(), p.elementCount, kElementCapacity);
  vectors(j, "contourVectors", p.contourVectors.data(), p.contourCount, kContourCapacity);
  vectors(j, "fractalVectors", p.fractalVectors.data(), p.fractalCount, kFractalCapacity);

  j.key("hotAreas");
  j.open('[');
  for (const HotArea& h : p.hotAreas) {
    j.open('{');
    j.key("x1"), j.integer(h.x1);
    j.key("x2"), j.integer(h.x2);
    j.key("y1"), j.integer(h.y1);
    j.key("y2"), j.integer(h.y2);
    j.key("command"), j.string(h.commandText());
    j.key("key"), j.string(std::string_view(&h.key, h.key ? 1 : 0));
    j.close('}');
  }
  j.close(']');

  j.key("mouseCode");
  j.open('[');
  for (int16_t w : p.mouseCode) j.integer(w);
  j.close(']');
  j.key("mouseHideLevel"), j.integer(p.sv.mouseDriver().hideLevel());
  j.key("cursorVisible"), j.boolean(p.sv.mouseDriver().cursorVisible());

  const Screen& screen = p.sv.screen();
  j.key("palette");
  j.open('[');
  for (const auto& c : screen.palette()) {
    j.open('[');
    j.integer(c.r), j.integer(c.g), j.integer(c.b);
    j.close(']');
  }
  j.close(']');
  j.key("textRow"), j.integer(screen.textRow());
  j.key("textColumn"), j.integer(screen.textColumn());
  j.key("textColor"), j.integer(screen.textColor());
  j.close('}');
  j.text += '\n';
  return j.text;
}
