#pragma once

#include <string_view>

#include "hosts/live/host_keys.h"

// The key as the live hosts name it, from the browser's name of a key
// (KeyboardEvent.key): "Enter", "ArrowUp", "F5", "Pause", "c", ...
HostKey hostKeyFromBrowser(std::string_view name);
