#include "ui/about.h"

#include <cmath>
#include <span>
#include <string>

#include "core/state/frames.h"
#include "core/state/mouse.h"
#include "core/state/program.h"
#include "platform/pacing.h"
#include "platform/shown_screen.h"
#include "ui/dialogs.h"
#include "ui/print_at.h"

namespace {

}  // namespace

void showAbout(Program& p) {
  ShownScreen about(p.sv, ScreenKind::About);
  // Hidden before the save, so that the cursor does not become part of the stored picture.
  mouseHide(p);
  // The rubber band's colour array doubles as the box's screen buffer.
  p.aboutOpen = true;
  auto buffer = std::as_writable_bytes(std::span(p.savedColor));
  // Reaches 5 pixels past the box, from 401 to 406 and from 261 to 266, to take in the shadow.
  p.sv.save(215, 129, 406, 266, buffer);

  p.sv.filledBox(220, 261, 406, 266, 0);
  p.sv.filledBox(401, 143, 406, 261, 0);
  // The inside has to be colour 0, since a burst ends at a pixel of another colour.
  p.sv.filledBox(215, 129, 401, 261, 0);
  raisedFrame(p, 216, 130, 400, 260);

  p.sv.setTextColor(9);
  printAt(p, 10, 29, "ZORVATIKA");
  p.sv.setTextColor(12);
  printAt(p, 11, 30, "Fraktalu");
  printAt(p, 12, 30, "generatorius");
  printAt(p, 13, 30, "ekranui ir pelei");
  p.sv.locate(16, 30);
  p.sv.setTextColor(7);
  p.sv.printLine("    1.2 versija");

  aboutSparkles(p, 218, 132, 398, 248);
  drawLogo(p, 310, 216, 14);

  float buttons = 0, x = 0, y = 0;
  std::string keyText;
  waitClick(p, buttons, x, y, keyText);
  // waitClick shows the cursor again, so it is hidden once more before the picture is put back.
  mouseHide(p);
  p.sv.put(215, 129, buffer, Screen::PutMode::Copy);
  // The array still holds saved pixels, which must not be taken for the rubber band's colours.
  p.savedColor.fill(0);
  p.aboutOpen = false;
}

void aboutSparkles(Program& p, float x1, float y1, float x2, float y2) {
  const float w = x2 - x1;
  const float h = y2 - y1;
  for (int burst = 0; burst <= 60; ++burst) {
    const float cx = static_cast<float>(static_cast<double>(p.sv.rnd()) * w + x1);
    const float cy = static_cast<float>(static_cast<double>(p.sv.rnd()) * h + y1);
    const float angle = static_cast<float>(static_cast<double>(p.sv.rnd()) * 6.0);
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    float r = 0;
    for (;;) {
      r = r + 1;
      // The four dots are quarter turns of one point around the centre. At angle 0 and r = 2 they
      // lie 2 pixels right, below, above and left of it.
      const double rc = static_cast<double>(r) * c, rs = static_cast<double>(r) * s;
      const float p1x = static_cast<float>(cx + rc), p1y = static_cast<float>(cy + rs);
      const float p2x = static_cast<float>(cx - rs), p2y = static_cast<float>(cy + rc);
      const float p3x = static_cast<float>(cx + rs), p3y = static_cast<float>(cy - rc);
      const float p4x = static_cast<float>(cx - rc), p4y = static_cast<float>(cy - rs);
      // One step further out than each corner, along that corner's direction.
      const int probe1 = p.sv.pixel(p1x + c, p1y + s);
      const int probe2 = p.sv.pixel(p2x - s, p2y + c);
      const int probe3 = p.sv.pixel(p3x + s, p3y - c);
      const int probe4 = p.sv.pixel(p4x - c, p4y - s);
      // The screen rounds the colour to a whole index (1 to 15).
      const float color = static_cast<float>(static_cast<double>(p.sv.rnd()) * 14.0 + 1.0);
      p.sv.setPixel(p1x, p1y, color);
      p.sv.setPixel(p2x, p2y, color);
      p.sv.setPixel(p3x, p3y, color);
      p.sv.setPixel(p4x, p4y, color);
      // The dots of this step are already drawn; a coloured probe only stops the next step. The
      // probes are read before the dots are set, so a burst is not stopped by dots of the same
      // step.
      if (r >= 4 || probe1 != 0 || probe2 != 0 || probe3 != 0 || probe4 != 0) break;
    }
    p.sv.animationStep(pacing::kSparkleBurstSeconds);
  }
}

void drawLogo(Program& p, float x, float y, float color) {
  // Every figure in the colour as given; the screen rounds it.
  p.sv.circle(x, y + 6, 10, color);
  p.sv.ellipse(x - 4, y + 2, 3, color, 0.5f);
  p.sv.ellipse(x + 4, y + 2, 3, color, 0.5f);
  p.sv.arc(x, y, 10, color, 4, 5.4f);
  p.sv.arc(x, y + 4, 10, color, 4, 5.4f);
  // Five teeth joining the lips; a single-precision step, so a runs 0 to 1.2.
  for (float a = 0; a <= 1.4f; a = a + 0.3f) {
    // Each tooth spans 0.1 radian: a = 0.3 gives 4.3 to 4.4, and the last, 5.2 to 5.3, still ends
    // inside the lips' 5.4.
    const float start = static_cast<float>(4.0 + a), end = static_cast<float>(4.1 + a);
    p.sv.arc(x, y + 1, 10, color, start, end);
    p.sv.arc(x, y + 2, 10, color, start, end);
    p.sv.arc(x, y + 3, 10, color, start, end);
  }
}
