#include "hosts/script_format/drawing_recipe.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ui/languages.h"

namespace {

// The key that chooses the pull-down's item of this code, in these texts.
char itemKey(const Texts& texts, std::string_view code) {
  for (const ItemWords& item : texts.items)
    if (item.code == code) return item.label.key();
  return 0;
}

// A recipe presses the keys of the figure's language, as its screens name
// them, and a language other than the program's own is named first.
TEST(DrawingRecipe, PressesTheKeysOfTheFiguresLanguage) {
  for (const Texts* texts : kEveryLanguage) {
    SCOPED_TRACE(std::string(codeOfLanguage(texts->language)));
    Drawing::Figure figure;
    figure.element = {{70, 250, 150, 250}};
    figure.contour = {{105, 405, 305, 405}};
    figure.iterations = 5;
    figure.language = texts->language;
    const std::string recipe = recipeScript(figure);
    for (char key : {itemKey(*texts, "defai"), itemKey(*texts, "taisy"), texts->rules.changeKey,
                     itemKey(*texts, "vykdk")}) {
      EXPECT_NE(recipe.find(std::string("type ") + key + "\n"), std::string::npos) << key << " in\n" << recipe;
    }
    const bool named = recipe.starts_with("# zorvatika-replay --lang en\n");
    EXPECT_EQ(named, texts->language == Language::English) << recipe;
  }
}

bool sameFigure(const Drawing::Figure& a, const Drawing::Figure& b) {
  return a.element == b.element && a.contour == b.contour && a.iterations == b.iterations && a.language == b.language;
}

// A recipe gives back the figure it builds, in either language, whatever of
// the contour and the iterations it sets; a script of another form gives none.
TEST(DrawingRecipe, GivesBackTheFigureItBuilds) {
  const Drawing::Segment start{80, 440, 580, 50};
  for (const Texts* texts : kEveryLanguage) {
    SCOPED_TRACE(std::string(codeOfLanguage(texts->language)));
    const Drawing::Figure figures[] = {
        {{{70, 250, 150, 250}, {150, 250, 190, 190}}, {{105, 405, 305, 405}, {305, 405, 205, 205}}, 5, texts->language},
        {{{70, 250, 150, 250}}, {start}, 3, texts->language},
        {{{10, 20, 30, 40}}, {start}, 12, texts->language},
    };
    for (const Drawing::Figure& figure : figures) {
      const std::optional<Drawing::Figure> back = figureOfRecipe(recipeScript(figure));
      ASSERT_TRUE(back.has_value()) << recipeScript(figure);
      EXPECT_TRUE(sameFigure(*back, figure)) << recipeScript(figure);
    }
  }
  const char* others[] = {
      "drag 1 1 9 9\n",                                  // no build
      "drag 1 1 9 9\ntype mv\n",                        // the menu and its item in one line
      "drag 1 1 9 9\ntype m\ntype x\n",                // no such item
      "drag 1 1 9 9\ntype m\ntype v\ndrag 2 2 3 3\n",  // more after the build
      "type m\ntype v\n",                               // no element
      "drag 1 1 9 9\ntype m\ntype y\ntype t\ntype x\r\ntype m\ntype v\n",  // no count
      "drag 1 1 9 9\ntype m\ntype d\ndrag 1 1 2 2\ntype q\n",  // the editor left by a key
      "drag 1 1 9 9\nbogus\n",
  };
  for (const char* other : others) EXPECT_FALSE(figureOfRecipe(other).has_value()) << other;
}

}  // namespace
