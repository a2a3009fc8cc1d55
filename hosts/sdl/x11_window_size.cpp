// Kept apart from the window host: the X headers take the name Display.
#include "hosts/sdl/x11_window_size.h"

#include <SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <dlfcn.h>
#endif

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// SDL itself loads libX11 at run time; so does this, for the few calls.
struct X11Calls {
  Status (*getGeometry)(::Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*, unsigned*) =
      nullptr;
  Atom (*internAtom)(::Display*, const char*, Bool) = nullptr;
  int (*getWindowProperty)(::Display*, Window, Atom, long, long, Bool, Atom, Atom*, int*, unsigned long*,
                           unsigned long*, unsigned char**) = nullptr;
  int (*free)(void*) = nullptr;
  int (*moveResizeWindow)(::Display*, Window, int, int, unsigned, unsigned) = nullptr;
  int (*raiseWindow)(::Display*, Window) = nullptr;
  int (*flush)(::Display*) = nullptr;
  // Set only when all seven calls were found, so callers test this once and not each pointer.
  bool loaded = false;
};

template <typename F>
void load(void* library, const char* name, F& call) {
  // dlsym gives null for a name it can't find, which leaves loaded false.
  call = reinterpret_cast<F>(dlsym(library, name));
}

const X11Calls& x11() {
  // Runs once, on the first call, and the result is kept even when loading failed. The library
  // stays open because the pointers into it are used until the program ends.
  static const X11Calls calls = [] {
    X11Calls c;
    void* library = dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!library) return c;
    load(library, "XGetGeometry", c.getGeometry);
    load(library, "XInternAtom", c.internAtom);
    load(library, "XGetWindowProperty", c.getWindowProperty);
    load(library, "XFree", c.free);
    load(library, "XMoveResizeWindow", c.moveResizeWindow);
    load(library, "XRaiseWindow", c.raiseWindow);
    load(library, "XFlush", c.flush);
    c.loaded = c.getGeometry && c.internAtom && c.getWindowProperty && c.free && c.moveResizeWindow &&
               c.raiseWindow && c.flush;
    return c;
  }();
  return calls;
}

bool x11Info(SDL_Window* window, SDL_SysWMinfo& info) {
  // SDL reads the version from the caller to know which layout of the struct to fill, so it must
  // be set before the call.
  SDL_VERSION(&info.version);
  // The x11 members of info mean something only under the X11 driver; a Wayland window ends here
  // with false.
  return x11().loaded && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11;
}

}  // namespace
#endif

bool x11WindowPlace(SDL_Window* window, X11Place& place) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!x11Info(window, info)) return false;
  Window root;
  int x, y;
  unsigned w, h, border, depth;
  // XGetGeometry returns 0 on failure. Its x and y count from the parent window, which is the root
  // as long as no window manager has put the window in a frame.
  if (!x11().getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth)) {
    return false;
  }
  place = X11Place{x, y, static_cast<int>(w), static_cast<int>(h)};
  return true;
#else
  (void)window;
  (void)place;
  return false;
#endif
}

bool x11WindowSize(SDL_Window* window, int& width, int& height) {
  X11Place place;
  if (!x11WindowPlace(window, place)) return false;
  width = place.width;
  height = place.height;
  return true;
}

// False also when it can't tell (no X11, no library, no geometry), so the caller then leaves the
// window alone.
bool x11LacksWindowManager(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  if (!x11Info(window, info)) return false;
  ::Display* display = info.info.x11.display;
  // A window manager that follows the desktop conventions names itself on the root window.
  Window root;
  int x, y;
  unsigned w, h, border, depth;
  // Asked only for the root window; the sizes go unused.
  if (!x11().getGeometry(display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth)) return false;
  Atom check = x11().internAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  // Success alone isn't enough: a property that doesn't exist also gives Success, with no items.
  // The length 1 asks for one 32-bit unit, enough to see that something is there.
  bool found = x11().getWindowProperty(display, root, check, 0, 1, False, AnyPropertyType, &type, &format, &items,
                                       &after, &data) == Success &&
               items > 0;
  // Xlib allocates the data, so it goes back through XFree.
  if (data) x11().free(data);
  return !found;
#else
  (void)window;
  return false;
#endif
}

void x11PlaceWindow(SDL_Window* window, const X11Place& place) {
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  // X refuses a zero size, and a negative one would turn into a huge unsigned number below.
  if (!x11Info(window, info) || place.width <= 0 || place.height <= 0) return;
  x11().moveResizeWindow(info.info.x11.display, info.info.x11.window, place.x, place.y,
                         static_cast<unsigned>(place.width), static_cast<unsigned>(place.height));
  x11().raiseWindow(info.info.x11.display, info.info.x11.window);
  // Xlib queues requests; without the flush the move could wait until some later call sends them.
  x11().flush(info.info.x11.display);
#else
  (void)window;
  (void)place;
#endif
}
