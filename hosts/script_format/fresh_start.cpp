#include "hosts/script_format/fresh_start.h"

#include "hosts/script_format/drawing_recipe.h"

namespace {

bool namesItsStart(const OpenedFile& file) {
  constexpr std::string_view kMark = "# zorvatika-replay ";
  std::string_view text = file.script;
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text.starts_with(kMark);
}

}  // namespace

FreshStart freshStart(const FreshStartAsked& asked) {
  FreshStart start;
  start.seed = asked.given.seed;
  start.clock = asked.given.clock;
  start.language = asked.given.language.value_or(asked.language);
  if (const OpenedFile* file = asked.opened; file && file->opened()) {
    const ScriptStart named = openedStart(*file);
    if (named.seed) start.seed = named.seed;
    if (named.clock) start.clock = named.clock;
    start.language = asked.language;
    if (!file->drawing) {
      if (namesItsStart(*file)) start.language = named.language.value_or(Language::Lithuanian);
      start.input = openedInput(*file);
    } else if (std::optional<Drawing::Figure> figure = figureOfRecipe(file->script)) {
      figure->language = start.language;
      OpenedFile rebuilt;
      rebuilt.script = recipeScript(*figure);
      rebuilt.drawing = true;
      start.input = openedInput(rebuilt);
    } else {
      // A recipe of another form plays as it stands, with the keys it names.
      start.language = named.language.value_or(Language::Lithuanian);
      start.input = openedInput(*file);
    }
  }
  if (asked.timeOfDay && (asked.recorded || asked.opened)) {
    if (!start.seed) start.seed = asked.timeOfDay->seed;
    if (!start.clock) start.clock = asked.timeOfDay->clock;
  }
  return start;
}
