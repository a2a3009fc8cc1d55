#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "ui/languages.h"
#include "ui/menu_items.h"

namespace {

constexpr int kCell = 8;
constexpr int kColumns = 80;

// The pixels a text printed from `column` covers, left and right edge included.
int leftOf(int column) { return (column - 1) * kCell; }
int rightOf(int column, std::string_view text) { return (column - 1 + static_cast<int>(text.size())) * kCell - 1; }

// Strictly inside a box's outline, as the labels of the Lithuanian program are.
void expectInside(std::string_view text, int column, int left, int right) {
  EXPECT_GT(leftOf(column), left) << text;
  EXPECT_LT(rightOf(column, text), right) << text;
}

// A line of the text layer, with what follows it on the same row, ends before
// the last column: nothing wraps or scrolls.
void expectFitsARow(std::string_view text, std::size_t after = 0) {
  EXPECT_LT(text.size() + after, static_cast<std::size_t>(kColumns)) << text;
}

// Every text of every language fits the box or row its Lithuanian text fits.
TEST(Texts, EveryTextOfEveryLanguageFitsItsBoxOrRow) {
  for (const Texts* texts : kEveryLanguage) {
    SCOPED_TRACE(std::string(codeOfLanguage(texts->language)));
    // The menu: each label inside its box.
    expectInside(texts->menuButton.text, texts->menuButton.column, kMenuButton.box.x1, kMenuButton.box.x2);
    for (std::size_t i = 0; i < kMenuItems.size(); ++i) {
      const Label& label = texts->items[i].label;
      expectInside(label.text, label.column, kMenuItems[i].box.x1, kMenuItems[i].box.x2);
    }
    // The dialogs, 160-380 with a two-pixel frame; the Yes word inside its hot area.
    for (const Placed& question : {texts->restartQuestion, texts->quitQuestion})
      expectInside(question.text, question.column, 161, 379);
    expectInside(texts->answers.text, texts->answers.column, 161, 379);
    expectInside(texts->answers.yesWord(), texts->answers.column, kYesBox.x1, kYesBox.x2);
    // The about box, 216-400 with a two-pixel frame; the credit at most 20 characters.
    for (std::string_view line : texts->about.credit) {
      EXPECT_LE(line.size(), 20u) << line;
      expectInside(line, 30, 217, 399);
    }
    expectInside(texts->about.version, 30, 217, 399);
    // The rules screen's rows, with the numbers printed after them (a blank,
    // at most 6 characters, a blank) and the entry after the prompt.
    const RulesTexts& rules = texts->rules;
    for (std::string_view line : rules.howTo) expectFitsARow(line);
    for (std::string_view line : rules.memory) expectFitsARow(line);
    expectFitsARow(std::string(rules.quoted.before) + '"' + std::string(rules.quoted.word) + '"' +
                   std::string(rules.quoted.after));
    for (std::string_view line : rules.memoryAfter) expectFitsARow(line);
    for (std::string_view line : rules.passes) expectFitsARow(line);
    expectFitsARow(rules.usage, 8);
    expectFitsARow(rules.passesNow, 8);
    expectFitsARow(rules.limitPassed);
    expectFitsARow(rules.changeQuestion);
    expectFitsARow(rules.passesPrompt, 6);
    expectFitsARow(texts->noElement);
  }
}

// The same rows in every language: the blocks' line breaks and empty lines
// stand where the Lithuanian ones do, and the question names its own key.
TEST(Texts, TheRulesScreenHasTheSameRowsInEveryLanguage) {
  for (const Texts* texts : kEveryLanguage) {
    SCOPED_TRACE(std::string(codeOfLanguage(texts->language)));
    const RulesTexts& rules = texts->rules;
    const RulesTexts& own = kLithuanianTexts.rules;
    for (std::size_t i = 0; i < rules.howTo.size(); ++i) EXPECT_EQ(rules.howTo[i].empty(), own.howTo[i].empty()) << i;
    for (std::size_t i = 0; i < rules.memoryAfter.size(); ++i)
      EXPECT_EQ(rules.memoryAfter[i].empty(), own.memoryAfter[i].empty()) << i;
    for (std::size_t i = 0; i < rules.passes.size(); ++i)
      EXPECT_EQ(rules.passes[i].empty(), own.passes[i].empty()) << i;
    const std::string asked = "(" + std::string(1, rules.changeKey) + "/n)";
    EXPECT_TRUE(rules.changeQuestion.ends_with(asked)) << rules.changeQuestion;
    EXPECT_EQ(rules.changeKey, texts->answers.yesKey()) << "one key for yes on every screen";
  }
}

}  // namespace
