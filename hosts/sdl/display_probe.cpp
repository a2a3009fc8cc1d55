/*
 * Reads the environment and, for Wayland, looks for the socket on disk, without connecting to
 * anything.
 */
#include "hosts/sdl/display_probe.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

bool set(const char* name) {
  const char* value = std::getenv(name);
  return value && *value;
}

}  // namespace

DisplayProbe probeDisplays() {
  DisplayProbe found;
  found.x11 = set("DISPLAY");
  if (set("WAYLAND_SOCKET")) {
    found.wayland = true;
    return found;
  }
  // libwayland's rule: WAYLAND_DISPLAY (default wayland-0), under XDG_RUNTIME_DIR
  // unless it is a full path.
  std::string socket = set("WAYLAND_DISPLAY") ? std::getenv("WAYLAND_DISPLAY") : "wayland-0";
  // With an error_code, a lookup that fails counts as no socket instead of throwing.
  std::error_code error;
  // front() needs a non-empty string, and set() has already turned down an empty value.
  if (socket.front() == '/') {
    found.wayland = std::filesystem::exists(socket, error);
  } else if (set("XDG_RUNTIME_DIR")) {
    found.wayland = std::filesystem::exists(std::filesystem::path(std::getenv("XDG_RUNTIME_DIR")) / socket, error);
  }
  return found;
}
