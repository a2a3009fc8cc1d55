#include "hosts/script_format/drawing_recipe.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
