#include "hosts/script/headless_host.h"

#include <utility>

std::optional<std::string> HeadlessHost::takeKey() {
  if (keys_.empty()) return std::nullopt;
  std::string key = std::move(keys_.front());
  keys_.pop_front();
  return key;
}

bool HeadlessHost::takeBreak() {
  const bool pressed = break_;
  break_ = false;
  return pressed;
}
