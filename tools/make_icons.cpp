// zorvatika-icons: draws the program's icons with its own engine and drawing
// code: a Koch snowflake, built on a triangle fitted to each icon size and
// drawn in the fractal's index colours, written as zorvatika-SIZE.png. A size
// written maskable-SIZE gives zorvatika-maskable-SIZE.png, the flake well inside
// the middle 80 % that a launcher's mask always keeps, on a black square.
//
//   zorvatika-icons OUT_DIR SIZE...
//   zorvatika-icons --check DIR SIZE...   (DIR's icons as the tool draws them?)
#include <png.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/state/program.h"
#include "engine/execute.h"
#include "hosts/common/screen_rgb.h"
#include "hosts/script/script_host.h"
#include "platform/services.h"

namespace {

constexpr int kMaxSize = 1024;
constexpr std::string_view kMaskable = "maskable-";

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

struct IconKind {
  int size = 0;
  bool maskable = false;
  std::string fileName() const {
    return "zorvatika-" + std::string(maskable ? kMaskable : "") + std::to_string(size) + ".png";
  }
};

std::optional<IconKind> parseKind(std::string_view text) {
  IconKind kind;
  if (text.substr(0, kMaskable.size()) == kMaskable) {
    kind.maskable = true;
    text.remove_prefix(kMaskable.size());
  }
  if (text.empty() || text.size() > 4 || text.find_first_not_of("0123456789") != std::string_view::npos) return {};
  kind.size = std::atoi(std::string(text).c_str());
  if (kind.size < 8 || kind.size > kMaxSize) return {};
  return kind;
}

// The icon's RGB pixels: the flake drawn on the screen, each of its pixels a
// block where the flake is larger than the screen is high, centred on black.
std::optional<std::vector<uint8_t>> drawIcon(const IconKind& kind) {
  // 76 %: the tips' lines stay inside the circle of 80 %.
  const int flakeSize = kind.maskable ? static_cast<int>(std::lround(kind.size * 0.76)) : kind.size;
  const int block = (flakeSize + Screen::kHeight - 1) / Screen::kHeight;
  const int drawn = flakeSize / block;
  const int offset = (kind.size - drawn * block) / 2;

  ScriptHost host;
  Services sv(host);
  Program p(sv);
  sv.setScreenMode();
  kochElement(p);
  triangleContour(p, drawn);
  p.iterationCount = passesFor(drawn);
  float built = 0;
  executeFractal(p, built);
  if (built != 1) return {};

  const Screen& screen = sv.screen();
  std::vector<uint8_t> pixels(static_cast<std::size_t>(kind.size) * kind.size * 3);
  const std::array<Rgb, 16> rgb = paletteRgb(screen);
  for (int y = 0; y < kind.size; ++y) {
    for (int x = 0; x < kind.size; ++x) {
      const int sx = (x - offset) / block, sy = (y - offset) / block;
      const bool inside = x >= offset && y >= offset && sx < drawn && sy < drawn;
      const Rgb& c = rgb[inside ? screen.row(sy)[sx] & 15 : 0];
      uint8_t* out = &pixels[(static_cast<std::size_t>(y) * kind.size + x) * 3];
      out[0] = c[0];
      out[1] = c[1];
      out[2] = c[2];
    }
  }
  return pixels;
}

bool writeIcon(const std::vector<uint8_t>& pixels, int size, const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr) != 0;
}

// Whether the PNG at `path` holds exactly these pixels (its encoding may differ).
bool sameIcon(const std::vector<uint8_t>& pixels, int size, const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  if (image.width != static_cast<png_uint_32>(size) || image.height != static_cast<png_uint_32>(size)) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> stored(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, stored.data(), 0, nullptr)) return false;
  return stored == pixels;
}

}  // namespace

int main(int argc, char** argv) {
  const bool check = argc > 1 && std::strcmp(argv[1], "--check") == 0;
  const int first = check ? 2 : 1;
  if (argc < first + 2) {
    std::fputs("usage: zorvatika-icons [--check] DIR [maskable-]SIZE...\n", stderr);
    return 2;
  }
  const std::filesystem::path dir = argv[first];
  if (!check) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
  }
  int failures = 0;
  for (int i = first + 1; i < argc; ++i) {
    const std::optional<IconKind> kind = parseKind(argv[i]);
    if (!kind) {
      std::fprintf(stderr, "zorvatika-icons: no icon of size %s (8 to %d, maskable-SIZE for a maskable one)\n",
                   argv[i], kMaxSize);
      return 2;
    }
    const std::string path = (dir / kind->fileName()).string();
    const std::optional<std::vector<uint8_t>> pixels = drawIcon(*kind);
    if (!pixels) {
      std::fprintf(stderr, "zorvatika-icons: the flake of %s was not built\n", path.c_str());
      return 1;
    }
    if (check) {
      if (!sameIcon(*pixels, kind->size, path)) {
        std::fprintf(stderr, "zorvatika-icons: %s is not the icon the tool draws\n", path.c_str());
        ++failures;
      }
    } else if (!writeIcon(*pixels, kind->size, path)) {
      std::fprintf(stderr, "zorvatika-icons: cannot write %s\n", path.c_str());
      return 1;
    }
  }
  return failures == 0 ? 0 : 1;
}
