/*
 * Sorts a key press into a break, a fullscreen switch, text for the key poll or nothing; breaks
 * are tested first, then keys with their own character, then extended ones.
 */
#include "hosts/live/host_keys.h"

#include "platform/scan_codes.h"

namespace {

// The PC scan code of a key that the key poll reports as "\0" + code, or 0.
int extendedScanCode(HostKey key) {
  using namespace scan_code;
  if (key >= HostKey::F1 && key <= HostKey::F12) {
    // Counts from 1, so F3 gives function(3); this needs F1 to F12 to stay consecutive in HostKey.
    return function(static_cast<int>(key) - static_cast<int>(HostKey::F1) + 1);
  }
  switch (key) {
    case HostKey::Up: return kUp;
    case HostKey::Down: return kDown;
    case HostKey::Left: return kLeft;
    case HostKey::Right: return kRight;
    case HostKey::Home: return kHome;
    case HostKey::End: return kEnd;
    case HostKey::PageUp: return kPageUp;
    case HostKey::PageDown: return kPageDown;
    case HostKey::Insert: return kInsert;
    case HostKey::Delete: return kDelete;
    default: return 0;
  }
}

KeyResult key(std::string text) { return {KeyResult::Key, std::move(text)}; }

}  // namespace

KeyResult mapKey(const KeyPress& press) {
  if (press.key == HostKey::Pause || (press.key == HostKey::C && press.ctrl)) return {KeyResult::Break, {}};
  switch (press.key) {
    case HostKey::Enter:
      // A held Alt+Enter repeats, and without this test each repeat would switch again.
      if (press.alt) return {press.repeat ? KeyResult::Nothing : KeyResult::ToggleFullscreen, {}};
      return key("\r");
    case HostKey::Escape: return key("\x1b");
    case HostKey::Backspace: return key("\b");
    case HostKey::Tab: return key("\t");
    default: break;
  }
  // Zero means no extended code, so C without Ctrl yields Nothing.
  if (int code = extendedScanCode(press.key)) return key(scan_code::extendedKey(code));
  return {};
}
