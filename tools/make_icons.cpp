// zorvatika-icons: draws the program's icons with its own engine and drawing
// code: a Koch snowflake, built on a triangle fitted to each icon size and
// drawn in the fractal's index colours, written as zorvatika-SIZE.png.
//
//   zorvatika-icons OUT_DIR SIZE...
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/program.h"
#include "engine/execute.h"
#include "hosts/script/script_host.h"
#include "hosts/common/palette_levels.h"
#include "platform/services.h"

namespace {

// Fewer passes where there are fewer pixels to show them.
int16_t passesFor(int size) { return size < 32 ? 1 : size < 128 ? 2 : 3; }

// The four vectors of the Koch element, drawn as on the element window's grid,
// the bump on the left of the element's way (up on the screen).
void kochElement(Program& p) {
  const float h = static_cast<float>(80 * std::sqrt(3.0) / 2);
  const float points[5][2] = {{70, 250}, {150, 250}, {190, 250 - h}, {230, 250}, {310, 250}};
  p.elementCount = 4;
  for (int i = 1; i <= 4; ++i) p.elementVectors[i] = Vector{points[i - 1][0], points[i][0], points[i - 1][1], points[i][1]};
}

// An equilateral triangle whose snowflake fills a size x size square with its
// corner at (0, 0): the flake's six tips lie on a circle around the triangle's
// middle. Traced clockwise on the screen, so that every bump points outwards.
void triangleContour(Program& p, int size) {
  const double r = (size - 1) / 2.0;
  const double cx = (size - 1) / 2.0, cy = (size - 1) / 2.0;
  double x[3], y[3];
  for (int k = 0; k < 3; ++k) {
    const double angle = -M_PI / 2 + k * 2 * M_PI / 3;  // from the top, clockwise on the screen
    x[k] = cx + r * std::cos(angle);
    y[k] = cy + r * std::sin(angle);
  }
  p.contourCount = 3;
  for (int k = 0; k < 3; ++k) {
    const int n = (k + 1) % 3;
    p.contourVectors[k + 1] = Vector{static_cast<float>(x[k]), static_cast<float>(x[n]), static_cast<float>(y[k]),
                                     static_cast<float>(y[n])};
  }
}

// The top-left size x size of the screen, as it shows on the black screen.
bool writeIcon(const Screen& screen, int size, const std::string& path) {
  std::vector<uint8_t> pixels(static_cast<std::size_t>(size) * size * 3);
  for (int y = 0; y < size; ++y) {
    const uint8_t* row = screen.row(y);
    for (int x = 0; x < size; ++x) {
      const auto& c = screen.palette()[row[x] & 15];
      uint8_t* out = &pixels[(static_cast<std::size_t>(y) * size + x) * 3];
      out[0] = paletteTo8Bit(c.r);
      out[1] = paletteTo8Bit(c.g);
      out[2] = paletteTo8Bit(c.b);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

bool drawIcon(int size, const std::string& path) {
  ScriptHost host;
  Services sv(host);
  Program p(sv);
  sv.setScreenMode();
  kochElement(p);
  triangleContour(p, size);
  p.iterationCount = passesFor(size);
  float built = 0;
  executeFractal(p, built);
  return built == 1 && writeIcon(sv.screen(), size, path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fputs("usage: zorvatika-icons OUT_DIR SIZE...\n", stderr);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  std::error_code error;
  std::filesystem::create_directories(out, error);
  for (int i = 2; i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    if (size < 8 || size > Screen::kHeight) {
      std::fprintf(stderr, "zorvatika-icons: no icon of size %s (8 to %d)\n", argv[i], Screen::kHeight);
      return 2;
    }
    const std::string path = (out / ("zorvatika-" + std::to_string(size) + ".png")).string();
    if (!drawIcon(size, path)) {
      std::fprintf(stderr, "zorvatika-icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return 0;
}
