#pragma once

struct SDL_Window;

// The size the X server gives the window, when the window is an X11 one.
// Without a window manager SDL's fullscreen changes only SDL's idea of the
// window's size; the X window keeps its own, and that is what is seen.
bool x11WindowSize(SDL_Window* window, int& width, int& height);
