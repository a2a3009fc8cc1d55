#pragma once

struct SDL_Window;

// The size the X server gives the window, when the window is an X11 one.
// Without a window manager SDL's fullscreen changes only SDL's idea of the
// window's size; the X window keeps its own, and that is what is seen.
bool x11WindowSize(SDL_Window* window, int& width, int& height);

// A place of the X window on its screen.
struct X11Place {
  int x = 0, y = 0, width = 0, height = 0;
};

// With no window manager to answer SDL's request for fullscreen, the window
// host moves the X window over the display itself, and back. Whether the X
// display has no window manager (false for other window systems), the window's
// place now, and a move to a place.
bool x11LacksWindowManager(SDL_Window* window);
bool x11WindowPlace(SDL_Window* window, X11Place& place);
void x11PlaceWindow(SDL_Window* window, const X11Place& place);
