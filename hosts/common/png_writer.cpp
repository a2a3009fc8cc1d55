#include "hosts/common/png_writer.h"

#include <png.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "hosts/common/palette_levels.h"
#include "platform/screen.h"

namespace {

struct File {
  std::FILE* f = nullptr;
  ~File() {
    if (f) std::fclose(f);
  }
};

// Runs the libpng calls; kept apart so that no C++ object lives across setjmp.
bool encode(std::FILE* f, const std::vector<png_bytep>& rows, std::string& error) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) {
    error = "cannot start the PNG encoder";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    error = "the PNG encoder failed";
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, Screen::kWidth, Screen::kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string writeScreenPng(const Screen& screen, const std::string& path) {
  std::array<std::array<uint8_t, 3>, 16> rgb{};
  for (int i = 0; i < 16; ++i) {
    const auto& c = screen.palette()[i];
    rgb[i] = {paletteTo8Bit(c.r), paletteTo8Bit(c.g), paletteTo8Bit(c.b)};
  }
  std::vector<uint8_t> pixels(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight * 3);
  std::vector<png_bytep> rows(Screen::kHeight);
  for (int y = 0; y < Screen::kHeight; ++y) {
    uint8_t* out = &pixels[static_cast<std::size_t>(y) * Screen::kWidth * 3];
    rows[y] = out;
    const uint8_t* in = screen.row(y);
    for (int x = 0; x < Screen::kWidth; ++x) {
      const auto& c = rgb[in[x] & 15];
      out[3 * x] = c[0];
      out[3 * x + 1] = c[1];
      out[3 * x + 2] = c[2];
    }
  }
  File file;
  file.f = std::fopen(path.c_str(), "wb");
  if (!file.f) return "cannot write " + path + ": " + std::strerror(errno);
  std::string error;
  if (!encode(file.f, rows, error)) return error + " for " + path;
  std::FILE* f = file.f;
  file.f = nullptr;
  if (std::fclose(f) != 0) return "cannot write " + path + ": " + std::strerror(errno);
  return {};
}
