#include "hosts/web/browser_keys.h"

#include <array>
#include <utility>

HostKey hostKeyFromBrowser(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, HostKey>, 23> kNamed{{
      {"Enter", HostKey::Enter},
      {"Escape", HostKey::Escape},
      {"Backspace", HostKey::Backspace},
      {"Tab", HostKey::Tab},
      {"ArrowUp", HostKey::Up},
      {"ArrowDown", HostKey::Down},
      {"ArrowLeft", HostKey::Left},
      {"ArrowRight", HostKey::Right},
      {"Home", HostKey::Home},
      {"End", HostKey::End},
      {"PageUp", HostKey::PageUp},
      {"PageDown", HostKey::PageDown},
      {"Insert", HostKey::Insert},
      {"Delete", HostKey::Delete},
      {"Pause", HostKey::Pause},
      {"Cancel", HostKey::Pause},  // Ctrl+Break, as browsers name it
      {"Space", HostKey::Space},  // the page's name for ' ', sent for the keyboard pointer
      {"c", HostKey::C},
      {"C", HostKey::C},
      {"Up", HostKey::Up},  // older names of the cursor keys
      {"Down", HostKey::Down},
      {"Left", HostKey::Left},
      {"Right", HostKey::Right},
  }};
  for (const auto& [known, key] : kNamed) {
    if (name == known) return key;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int n = 0;
    for (char c : name.substr(1)) {
      if (c < '0' || c > '9') return HostKey::Other;
      n = n * 10 + (c - '0');
    }
    if (n >= 1 && n <= 12) return static_cast<HostKey>(static_cast<int>(HostKey::F1) + n - 1);
  }
  return HostKey::Other;
}
