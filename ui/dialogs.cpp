#include "ui/dialogs.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/frames.h"
#include "core/state/mouse.h"
#include "core/state/program.h"
#include "platform/shown_screen.h"
#include "ui/exit_sequence.h"
#include "ui/hot_areas.h"
#include "ui/languages.h"
#include "ui/menu_items.h"
#include "ui/print_at.h"

namespace {

// One dialog's screen buffer: int16 words 0 to 4800.
using DialogBuffer = std::vector<int16_t>;
constexpr std::size_t kDialogBufferWords = 4801;

struct Question {
  const Placed& words;
  float tint;
  ScreenKind kind;
};
constexpr int kQuestionRow = 13;
constexpr int kAnswersRow = 15;

// Shows the question over a tinted copy of the picture, waits for one click or key,
// and puts the screen back. True when the answer is Yes.
bool askYesNo(Program& p, const Question& q) {
  ShownScreen dialog(p.sv, q.kind);
  const Answers& answers = textsOf(p.language).answers;
  DialogBuffer background(kDialogBufferWords, 0);
  DialogBuffer face(kDialogBufferWords, 0);
  auto backgroundBytes = std::as_writable_bytes(std::span(background));
  auto faceBytes = std::as_writable_bytes(std::span(face));

  // The background includes the 5 pixels where the shadow falls.
  p.sv.save(160, 180, 385, 255, backgroundBytes);
  p.sv.filledBox(160, 180, 380, 250, 0);
  p.sv.setTextColor(11);
  printAt(p, kQuestionRow, q.words.column, q.words.text);
  printAt(p, kAnswersRow, answers.column, answers.text);
  p.sv.setTextColor(14);
  for (int column : {answers.yesColumn, answers.noColumn}) {
    const char letter = answers.letterAt(column);
    printAt(p, kAnswersRow, column, std::string_view(&letter, 1));
  }
  p.sv.save(160, 180, 380, 250, faceBytes);

  // Tint: the old picture shows through where its colour shares the tint's bits.
  p.sv.filledBox(160, 180, 380, 250, q.tint);
  p.sv.put(160, 180, backgroundBytes, Screen::PutMode::And);
  p.sv.put(160, 180, faceBytes, Screen::PutMode::Or);
  raisedFrame(p, 160, 180, 380, 250);
  dropShadow(p, 160, 180, 380, 250);

  float buttons = 0, x = 0, y = 0;
  std::string keyText;
  waitClick(p, buttons, x, y, keyText);
  std::string answer;
  hitTest(p, x, y, keyText, answer);
  mouseHide(p);
  p.sv.put(160, 180, backgroundBytes, Screen::PutMode::Copy);
  return answer == kYesCode;
}

}  // namespace

void askRestart(Program& p, float& result) {
  const Question question{textsOf(p.language).restartQuestion, 1, ScreenKind::RestartQuestion};
  if (askYesNo(p, question)) result = 1;
}

void askQuit(Program& p) {
  const Question question{textsOf(p.language).quitQuestion, 4, ScreenKind::QuitQuestion};
  if (askYesNo(p, question)) exitSequence(p);
}
