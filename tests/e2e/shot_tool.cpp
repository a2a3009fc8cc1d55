// Helper of the end-to-end tests: reads screenshots (PNG) and closes a window
// the way a window manager would. Prints numbers; the shell tests judge them.
//
//   pixel SHOT X Y                 the colour at (X, Y) as R,G,B
//   count SHOT X1 Y1 X2 Y2 R,G,B   pixels of that colour in the rectangle (corners included)
//   lit SHOT X1 Y1 X2 Y2           pixels that are not black in the rectangle
//   diff A B [X1,Y1,X2,Y2 ...]     pixels that differ, outside the rectangles given
//   shapediff A B                  pixels that are black in one shot and not in the other
//   blocky SHOT S X1 Y1 X2 Y2      S x S blocks (from X1, Y1) in the rectangle that are not one colour
//   close WINDOW                   sends WM_DELETE_WINDOW to the window (an X window id)
//   watch X1 Y1 X2 Y2 R,G,B N MS   prints "ready", then polls a rectangle of the root
//                                  window every millisecond until N pixels have that
//                                  colour and prints "seen" and the wall clock in
//                                  nanoseconds (exit 1 after MS milliseconds); for measurements
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <png.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;  // 3 bytes a pixel, rows top to bottom
  unsigned long at(int x, int y) const {
    const unsigned char* p = &rgb[(static_cast<std::size_t>(y) * width + x) * 3];
    return (static_cast<unsigned long>(p[0]) << 16) | (p[1] << 8) | p[2];
  }
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "shot_tool: %s\n", message.c_str());
  std::exit(2);
}

Image readPng(const char* path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) fail(std::string("cannot read ") + path);
  image.format = PNG_FORMAT_RGB;
  Image out;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    fail(std::string("cannot decode ") + path + ": " + image.message);
  }
  return out;
}

int number(const char* text) {
  char* end = nullptr;
  long value = std::strtol(text, &end, 10);
  if (!*text || *end) fail(std::string("not a number: ") + text);
  return static_cast<int>(value);
}

unsigned long colour(const char* text) {
  int r, g, b;
  if (std::sscanf(text, "%d,%d,%d", &r, &g, &b) != 3) fail(std::string("not a colour R,G,B: ") + text);
  return (static_cast<unsigned long>(r) << 16) | (g << 8) | b;
}

struct Rect {
  int x1, y1, x2, y2;
  bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
};

Rect clipped(const Image& image, int x1, int y1, int x2, int y2) {
  Rect r{std::max(0, x1), std::max(0, y1), std::min(image.width - 1, x2), std::min(image.height - 1, y2)};
  return r;
}

void sameSize(const Image& a, const Image& b) {
  if (a.width != b.width || a.height != b.height) fail("the shots differ in size");
}

int closeWindow(const char* id) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("cannot open the display");
  Window window = static_cast<Window>(std::strtoul(id, nullptr, 0));
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return 0;
}

long countOnRoot(Display* display, const Rect& r, unsigned long wanted) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), r.x1, r.y1, static_cast<unsigned>(r.x2 - r.x1 + 1),
                            static_cast<unsigned>(r.y2 - r.y1 + 1), AllPlanes, ZPixmap);
  if (!image) fail("cannot read the root window");
  long n = 0;
  for (int y = 0; y <= r.y2 - r.y1; ++y) {
    for (int x = 0; x <= r.x2 - r.x1; ++x) {
      if ((XGetPixel(image, x, y) & 0xffffff) == wanted) ++n;
    }
  }
  XDestroyImage(image);
  return n;
}

long long wallNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

int watchRoot(char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) fail("cannot open the display");
  Rect r{number(argv[2]), number(argv[3]), number(argv[4]), number(argv[5])};
  unsigned long wanted = colour(argv[6]);
  long wantedCount = number(argv[7]);
  long long deadline = wallNanoseconds() + static_cast<long long>(number(argv[8])) * 1000000LL;
  std::printf("ready\n");
  std::fflush(stdout);
  while (wallNanoseconds() < deadline) {
    if (countOnRoot(display, r, wanted) >= wantedCount) {
      std::printf("seen %lld\n", wallNanoseconds());
      XCloseDisplay(display);
      return 0;
    }
    usleep(1000);
  }
  XCloseDisplay(display);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) fail("usage: shot_tool pixel|count|lit|diff|shapediff|blocky|close ...");
  std::string command = argv[1];
  if (command == "close") return closeWindow(argv[2]);
  if (command == "watch" && argc == 9) return watchRoot(argv);

  if (command == "pixel" && argc == 5) {
    Image image = readPng(argv[2]);
    int x = number(argv[3]), y = number(argv[4]);
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) fail("pixel outside the shot");
    unsigned long c = image.at(x, y);
    std::printf("%lu,%lu,%lu\n", c >> 16, (c >> 8) & 255, c & 255);
    return 0;
  }
  if ((command == "count" && argc == 8) || (command == "lit" && argc == 7)) {
    Image image = readPng(argv[2]);
    Rect r = clipped(image, number(argv[3]), number(argv[4]), number(argv[5]), number(argv[6]));
    bool lit = command == "lit";
    unsigned long wanted = lit ? 0 : colour(argv[7]);
    long n = 0;
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) {
        if (lit ? image.at(x, y) != 0 : image.at(x, y) == wanted) ++n;
      }
    }
    std::printf("%ld\n", n);
    return 0;
  }
  if (command == "diff" && argc >= 4) {
    Image a = readPng(argv[2]), b = readPng(argv[3]);
    sameSize(a, b);
    std::vector<Rect> skip;
    for (int i = 4; i < argc; ++i) {
      Rect r{};
      if (std::sscanf(argv[i], "%d,%d,%d,%d", &r.x1, &r.y1, &r.x2, &r.y2) != 4) fail("not a rectangle X1,Y1,X2,Y2");
      skip.push_back(r);
    }
    long n = 0;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        bool skipped = false;
        for (const Rect& r : skip) skipped = skipped || r.contains(x, y);
        if (!skipped && a.at(x, y) != b.at(x, y)) ++n;
      }
    }
    std::printf("%ld\n", n);
    return 0;
  }
  if (command == "shapediff" && argc == 4) {
    Image a = readPng(argv[2]), b = readPng(argv[3]);
    sameSize(a, b);
    long n = 0;
    for (int y = 0; y < a.height; ++y) {
      for (int x = 0; x < a.width; ++x) {
        if ((a.at(x, y) == 0) != (b.at(x, y) == 0)) ++n;
      }
    }
    std::printf("%ld\n", n);
    return 0;
  }
  if (command == "blocky" && argc == 8) {
    Image image = readPng(argv[2]);
    int s = number(argv[3]);
    if (s < 1) fail("block size below 1");
    Rect r = clipped(image, number(argv[4]), number(argv[5]), number(argv[6]), number(argv[7]));
    long n = 0;
    for (int by = r.y1; by + s - 1 <= r.y2; by += s) {
      for (int bx = r.x1; bx + s - 1 <= r.x2; bx += s) {
        unsigned long first = image.at(bx, by);
        bool same = true;
        for (int y = by; y < by + s; ++y) {
          for (int x = bx; x < bx + s; ++x) same = same && image.at(x, y) == first;
        }
        if (!same) ++n;
      }
    }
    std::printf("%ld\n", n);
    return 0;
  }
  fail("unknown command or wrong number of arguments: " + command);
}
