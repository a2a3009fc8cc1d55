#include "ui/rules.h"

#include <string>
#include <string_view>

#include "core/state/mouse.h"
#include "core/state/program.h"
#include "platform/shown_screen.h"

namespace {

// The colour is not restored afterwards, so later direct prints inherit it.
void printLines(Program& p, int color, std::initializer_list<std::string_view> lines) {
  p.sv.setTextColor(color);
  for (std::string_view line : lines) p.sv.printLine(line);
}

}  // namespace

void showRules(Program& p) {
  ShownScreen rules(p.sv, ScreenKind::RulesQuestion);
  mouseHide(p);
  p.sv.clearScreen();

  printLines(p, 2, {
      "",
      "      Lange su laukeliu [Meniu] nusipieskite fraktalo elementa.",
      " Pasirinke meniu komanda [Pradines], nusipieskite pradini kontura,",
      " ant kurio programa nupies fraktala, kai pasirinksite [Meniu] komanda",
      " [Vykdyk]. Jei pradinio konturo nepasirinksite, programa pati ji ",
      " parinks - tai bus viena linija istrizai ekranui.",
      "",
      "      Kiekvienas naujas elementas konstruojamas vektoriaus kaireje",
      " puseje (sukant pries laikrodzio rodykle), todel ziurekite, kaip",
      " piesiate linijas.",
      "",
  });
  printLines(p, 4, {
      "      Atminkite, kad atmintis smarkiai ribota (Ortvik), todel",
      " nepersistenkite piesdami didelius fraktalus, nes staiga gali",
  });
  // The quoted word goes out in pieces around its quotation marks.
  p.sv.print(" programa ");
  // These pieces share one screen line and keep colour 4 from the block above; only the final
  // printLine ends the line.
  p.sv.print("\"");
  p.sv.print("nuluzti");
  p.sv.print("\"");
  p.sv.printLine(". Konstruojant fraktalo pradini elementa,");
  printLines(p, 4, {
      " sukuriamas 50 vektoriu masyvas, visam fraktalui - 14500 vektoriu masyvas.",
      "",
      " Programa bet kada galite nutraukti spusteleje <Ctrl+Break>.",
      "",
  });
  printLines(p, 6, {
      "      Konstruojant fraktala, jo atkarpos (vektoriai) yra suskaidomi",
      " i pradinio fraktalo elemento vektoriu skaiciu, ir visi nauji vektoriai",
      " surasomi i masyva. Iteraciju skaicius - tai sios proceduros atlikimo",
      " skaicius. ",
      "",
  });

  // usageMark 1 means the last build hit the 14500-vector limit.
  const bool capped = p.usageMark == 1;
  p.sv.setTextColor(2);
  if (!capped) {
    p.sv.print("   Masyvo panaudojimas: ");
    p.sv.printNumber(p.usageMark);
    p.sv.printLine();
  }
  p.sv.setTextColor(11);
  p.sv.print("   Dabar iteracijus skaicius yra");
  p.sv.printNumber(p.iterationCount);
  p.sv.printLine();
  if (capped) p.sv.printLine("   Jums deretu ji pakeisti, nes masyvo riba(14500) jau virsyta");
  p.sv.printLine("   Ar norite ji pakeisti?(t/n)");

  float buttons = 0, x = 0, y = 0;
  std::string keyText;
  // Only keyText is examined afterwards; the button and position values are required by the call
  // but ignored.
  waitClick(p, buttons, x, y, keyText);
  // Either case of the letter accepts. Any other key, or a click that leaves keyText empty,
  // returns with the iteration count unchanged.
  if (keyText == "t" || keyText == "T") p.iterationCount = p.sv.inputNumber("   Iveskite nauja iteraciju skaiciu:");
}
