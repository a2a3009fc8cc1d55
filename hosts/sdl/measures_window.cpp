#include "hosts/sdl/measures_window.h"

#include <algorithm>
#include <cstdio>

#include "platform/font8x16.h"

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kMargin = 8;
// The standard palette's black, light grey and yellow.
constexpr Uint32 kBackground = 0x000000;
constexpr Uint32 kText = 0xaaaaaa;
constexpr Uint32 kTitle = 0xffff55;

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(from, end - from));
    from = end + 1;
  }
  return lines;
}

// Right of the program's window, else left of it, where the display holds it;
// else where the toolkit puts a window.
void placeBeside(SDL_Window* beside, int width, int& x, int& y) {
  x = y = SDL_WINDOWPOS_UNDEFINED;
  SDL_Rect display{};
  int left = 0, top = 0, shownWidth = 0, shownHeight = 0;
  if (!beside || SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(beside), &display) != 0) return;
  SDL_GetWindowPosition(beside, &left, &top);
  SDL_GetWindowSize(beside, &shownWidth, &shownHeight);
  if (left + shownWidth + kMargin + width <= display.x + display.w) x = left + shownWidth + kMargin;
  else if (left - kMargin - width >= display.x) x = left - kMargin - width;
  else return;
  y = top;
}

}  // namespace

MeasuresWindow::~MeasuresWindow() { close(); }

void MeasuresWindow::show(const std::string& text, const std::string& title, SDL_Window* beside) {
  lines_ = linesOf(text);
  std::size_t columns = 1;
  for (const std::string& line : lines_) columns = std::max(columns, line.size());
  const int width = 2 * kMargin + static_cast<int>(columns) * kCellWidth;
  const int height = 2 * kMargin + static_cast<int>(lines_.size()) * kCellHeight;
  if (!window_) {
    int x = 0, y = 0;
    placeBeside(beside, width, x, y);
    window_ = SDL_CreateWindow(title.c_str(), x, y, width, height, 0);
    if (!window_) {
      std::fprintf(stderr, "zorvatika: cannot open the measures' window: %s\n", SDL_GetError());
      return;
    }
    id_ = SDL_GetWindowID(window_);
  } else {
    SDL_SetWindowTitle(window_, title.c_str());
    SDL_SetWindowSize(window_, width, height);
    SDL_RaiseWindow(window_);
  }
  paint();
}

bool MeasuresWindow::handled(const SDL_Event& event) {
  if (!window_) return false;
  Uint32 id = 0;
  switch (event.type) {
    case SDL_WINDOWEVENT: id = event.window.windowID; break;
    case SDL_MOUSEMOTION: id = event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: id = event.button.windowID; break;
    case SDL_MOUSEWHEEL: id = event.wheel.windowID; break;
    default: return false;
  }
  if (id != id_) return false;
  if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) close();
  else if (event.type == SDL_WINDOWEVENT) paint();
  return true;
}

void MeasuresWindow::close() {
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  id_ = 0;
}

void MeasuresWindow::paint() {
  SDL_Surface* surface = window_ ? SDL_GetWindowSurface(window_) : nullptr;
  if (!surface) return;
  SDL_FillRect(surface, nullptr,
               SDL_MapRGB(surface->format, (kBackground >> 16) & 255, (kBackground >> 8) & 255, kBackground & 255));
  for (std::size_t row = 0; row < lines_.size(); ++row) {
    const Uint32 rgb = row == 0 ? kTitle : kText;
    const Uint32 color = SDL_MapRGB(surface->format, (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255);
    for (std::size_t column = 0; column < lines_[row].size(); ++column) {
      const uint8_t* glyph = fontGlyph(static_cast<unsigned char>(lines_[row][column]));
      const int left = kMargin + static_cast<int>(column) * kCellWidth;
      const int top = kMargin + static_cast<int>(row) * kCellHeight;
      for (int y = 0; y < kCellHeight; ++y)
        for (int x = 0; x < kCellWidth; ++x) {
          if (!(glyph[y] & (0x80 >> x))) continue;
          SDL_Rect dot{left + x, top + y, 1, 1};
          if (dot.x < surface->w && dot.y < surface->h) SDL_FillRect(surface, &dot, color);
        }
    }
  }
  SDL_UpdateWindowSurface(window_);
}
