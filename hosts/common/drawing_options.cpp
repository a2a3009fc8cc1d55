#include "hosts/common/drawing_options.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, Paper>, 4> kPapers = {
    {{"screen", Paper::Screen}, {"a4", Paper::A4}, {"a3", Paper::A3}, {"letter", Paper::Letter}}};

}  // namespace

std::optional<Paper> paperNamed(std::string_view name) {
  for (const auto& [n, paper] : kPapers)
    if (n == name) return paper;
  return std::nullopt;
}

std::string_view paperName(Paper paper) {
  for (const auto& [n, p] : kPapers)
    if (p == paper) return n;
  return "screen";
}

std::string optionWords(const DrawingOptions& options) {
  std::string out;
  if (options.onePen) out += "pens one";
  if (options.paper != Paper::Screen) {
    if (!out.empty()) out += ' ';
    out += "paper " + std::string(paperName(options.paper));
  }
  return out;
}
