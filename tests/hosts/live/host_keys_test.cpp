#include "hosts/live/host_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keys without a character are two characters long, a zero and then a code. The braces build the
// string from a list, so the leading zero does not end it.
std::string extended(int code) { return std::string{'\0', static_cast<char>(code)}; }

struct Case {
  // In the table the third value is Alt and the fourth marks a press repeated by holding the key.
  KeyPress press;
  KeyResult::Kind kind;
  std::string key;
};

TEST(HostKeys, EachKeyBecomesWhatTheKeyPollReports) {
  const Case cases[] = {
      {{HostKey::Enter}, KeyResult::Key, "\r"},
      {{HostKey::Escape}, KeyResult::Key, "\x1b"},
      {{HostKey::Backspace}, KeyResult::Key, "\b"},
      {{HostKey::Tab}, KeyResult::Key, "\t"},
      {{HostKey::F1}, KeyResult::Key, extended(59)},
      {{HostKey::F10}, KeyResult::Key, extended(68)},
      {{HostKey::F11}, KeyResult::Key, extended(133)},
      {{HostKey::F12}, KeyResult::Key, extended(134)},
      {{HostKey::Up}, KeyResult::Key, extended(72)},
      {{HostKey::Down}, KeyResult::Key, extended(80)},
      {{HostKey::Left}, KeyResult::Key, extended(75)},
      {{HostKey::Right}, KeyResult::Key, extended(77)},
      {{HostKey::Home}, KeyResult::Key, extended(71)},
      {{HostKey::End}, KeyResult::Key, extended(79)},
      {{HostKey::PageUp}, KeyResult::Key, extended(73)},
      {{HostKey::PageDown}, KeyResult::Key, extended(81)},
      {{HostKey::Insert}, KeyResult::Key, extended(82)},
      {{HostKey::Delete}, KeyResult::Key, extended(83)},
      {{HostKey::Pause}, KeyResult::Break, ""},
      {{HostKey::Pause, true}, KeyResult::Break, ""},
      {{HostKey::C, true}, KeyResult::Break, ""},
      {{HostKey::C}, KeyResult::Nothing, ""},  // a plain c comes as text
      {{HostKey::Space}, KeyResult::Nothing, ""},  // so does a space
      {{HostKey::Enter, false, true}, KeyResult::ToggleFullscreen, ""},
      {{HostKey::Enter, false, true, true}, KeyResult::Nothing, ""},  // held Alt+Enter switches once
      {{HostKey::Other}, KeyResult::Nothing, ""},
  };
  for (const Case& c : cases) {
    KeyResult r = mapKey(c.press);
    SCOPED_TRACE(static_cast<int>(c.press.key));
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.key, c.key);
  }
}

TEST(HostKeys, TypedTextGivesOneKeyPerPlainCharacter) {
  std::vector<std::string> keys;
  // The two bytes c4 85 are one non-ASCII letter in UTF-8 and 7f is a control character; neither
  // gives a key, so four remain.
  keysFromText("m5 \xc4\x85~\x7f", [&](std::string k) { keys.push_back(k); });
  EXPECT_EQ(keys, (std::vector<std::string>{"m", "5", " ", "~"}));
}

}  // namespace
