#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/language.h"

// A reproducible start, as the replay tool and the page take it: the random seed
// (a whole number 0 or more) and the time of day (HH:MM:SS, or HH:MM:SS.s and
// HH:MM:SS.ss to the hundredth of a second). Anything else is
// refused (nothing), so that no outside text can reach further.
std::optional<uint64_t> parseSeed(std::string_view text);
std::optional<double> parseClock(std::string_view text);  // seconds since midnight

// --lang, as the window, the replay tool and the page take it: "en" or "lt".
std::optional<Language> parseLanguage(std::string_view text);
// The one line that refuses any other value (the caller adds its own name).
std::string languageRefusal(std::string_view text);
