#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "platform/language.h"
#include "platform/screen_help.h"
#include "platform/screen_kind.h"

// Every text the screens show, in one language: the words, and the text cells
// where words of different lengths go. One instance a language
// (texts_lithuanian.h, texts_english.h); the screens read the one of the
// program's language. Boxes, rows, colours and codes are the same in every
// language and stay with the screens.

inline constexpr std::size_t kMenuItemCount = 7;

inline constexpr char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A label printed from a text column, with the column of its coloured hot letter.
struct Label {
  std::string_view text;
  int column;
  int hotColumn;

  constexpr char letter() const { return text[static_cast<std::size_t>(hotColumn - column)]; }
  constexpr char key() const { return lowerAscii(letter()); }
};

// One pull-down item's words, named by the code of the item they belong to.
struct ItemWords {
  std::string_view code;
  Label label;
  std::string_view does;  // what it does, for the help line
};

// A question printed at a column of its row.
struct Placed {
  std::string_view text;
  int column;
};

// The Yes/No dialogs' answers: one line, and the columns of its two letters in yellow.
struct Answers {
  std::string_view text;
  int column;
  int yesColumn;
  int noColumn;

  constexpr char letterAt(int c) const { return text[static_cast<std::size_t>(c - column)]; }
  // The key for Yes; every other key means No.
  constexpr char yesKey() const { return lowerAscii(letterAt(yesColumn)); }
  constexpr std::string_view yesWord() const { return text.substr(0, text.find(' ')); }
};

// A line printed in pieces around a word in quotation marks.
struct QuotedLine {
  std::string_view before;
  std::string_view word;
  std::string_view after;
};

// The rules screen, its blocks of lines in their colours and the lines after them.
struct RulesTexts {
  std::array<std::string_view, 11> howTo;       // green
  std::array<std::string_view, 2> memory;       // red, then the quoted line
  QuotedLine quoted;
  std::array<std::string_view, 4> memoryAfter;  // red
  std::array<std::string_view, 5> passes;       // brown
  std::string_view usage;                       // the number of vectors follows
  std::string_view passesNow;                   // the count follows
  std::string_view limitPassed;
  std::string_view changeQuestion;
  char changeKey;                               // either case means yes
  std::string_view passesPrompt;
};

struct AboutTexts {
  std::array<std::string_view, 3> credit;
  std::string_view version;
};

// The help line's words for one screen, for a mouse and for a finger.
struct HelpWords {
  ScreenKind kind;
  std::string_view mouse;
  std::string_view touch;
};

struct Texts {
  Language language;
  Label menuButton;
  std::array<ItemWords, kMenuItemCount> items;  // in the order of kMenuItems
  Placed restartQuestion;
  Placed quitQuestion;
  Answers answers;
  // Printed by the build in red when there is no element to build from.
  std::string_view noElement;
  RulesTexts rules;
  AboutTexts about;
  // In the order of ScreenKind. The pull-down's help goes on with its items
  // and ends with the closing words below.
  std::array<HelpWords, kScreenKindCount> help;
  std::string_view pullDownClosingMouse;
  std::string_view pullDownClosingTouch;
};
