#pragma once

#include <optional>
#include <string_view>

// The language of the program's texts. Lithuanian is the program's own and the
// default; English is a translation of the same screens.
enum class Language { Lithuanian, English };

// The code a person names it by ("lt", "en"), and back; nothing for any other code.
constexpr std::optional<Language> languageOfCode(std::string_view code) {
  if (code == "lt") return Language::Lithuanian;
  if (code == "en") return Language::English;
  return std::nullopt;
}
constexpr std::string_view codeOfLanguage(Language language) {
  return language == Language::English ? "en" : "lt";
}
