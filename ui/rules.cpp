#include "ui/rules.h"

#include <span>
#include <string>
#include <string_view>

#include "core/state/mouse.h"
#include "core/state/program.h"
#include "platform/shown_screen.h"
#include "ui/languages.h"

namespace {

void printLines(Program& p, int color, std::span<const std::string_view> lines) {
  p.sv.setTextColor(color);
  for (std::string_view line : lines) p.sv.printLine(line);
}

}  // namespace

void showRules(Program& p) {
  const RulesTexts& words = textsOf(p.language).rules;
  // usageMark 1 means the last build hit the 14500-vector limit.
  const bool capped = p.usageMark == 1;
  ShownScreen rules(p.sv, capped ? ScreenKind::RulesLimitPassed : ScreenKind::RulesQuestion);
  mouseHide(p);
  p.sv.clearScreen();

  printLines(p, 2, words.howTo);
  printLines(p, 4, words.memory);
  // The quoted word goes out in pieces around its quotation marks.
  p.sv.print(words.quoted.before);
  p.sv.print("\"");
  p.sv.print(words.quoted.word);
  p.sv.print("\"");
  p.sv.printLine(words.quoted.after);
  printLines(p, 4, words.memoryAfter);
  printLines(p, 6, words.passes);

  p.sv.setTextColor(2);
  if (!capped) {
    p.sv.print(words.usage);
    p.sv.printNumber(p.usageMark);
    p.sv.printLine();
  }
  p.sv.setTextColor(11);
  p.sv.print(words.passesNow);
  p.sv.printNumber(p.iterationCount);
  p.sv.printLine();
  if (capped) p.sv.printLine(words.limitPassed);
  p.sv.printLine(words.changeQuestion);

  float buttons = 0, x = 0, y = 0;
  std::string keyText;
  waitClick(p, buttons, x, y, keyText);
  if (keyText.size() == 1 && lowerAscii(keyText[0]) == words.changeKey)
    p.iterationCount = p.sv.inputNumber(words.passesPrompt);
}
