#pragma once

// Which window systems the environment points to, looked at before SDL looks:
// SDL's own try at Wayland, where there is none, has libwayland print a warning
// of its own about XDG_RUNTIME_DIR before the program can say anything.
struct DisplayProbe {
  bool x11 = false;      // DISPLAY is set
  bool wayland = false;  // a Wayland socket is named or lies where libwayland looks
};

DisplayProbe probeDisplays();
