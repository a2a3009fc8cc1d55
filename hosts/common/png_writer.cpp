#include "hosts/common/png_writer.h"

#include <png.h>

#include <array>
#include <csetjmp>
#include <new>
#include <vector>

#include "hosts/common/output_file.h"
#include "hosts/common/screen_rgb.h"
#include "platform/screen.h"

namespace {

// What the encoder's callbacks reach: the bytes so far and its error, if any.
struct Encoding {
  std::string* bytes;
  std::string error;
};

// libpng requires that this handler never return. The message is copied before the jump, which
// lands at the setjmp in encode.
void keepError(png_structp png, png_const_charp message) {
  static_cast<Encoding*>(png_get_error_ptr(png))->error = message ? message : "unknown error";
  png_longjmp(png, 1);
}

void dropWarning(png_structp, png_const_charp) {}

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* encoding = static_cast<Encoding*>(png_get_io_ptr(png));
  // A C++ exception must not unwind through libpng's C frames, so it is turned into an error of
  // libpng's own.
  try {
    encoding->bytes->append(reinterpret_cast<const char*>(data), size);
  } catch (const std::bad_alloc&) {
    png_error(png, "out of memory");
  }
}

// There is nothing to flush in memory, but a null pointer would install libpng's default, which
// takes the io pointer for a FILE.
void noFlush(png_structp) {}

// Runs the libpng calls; kept apart so that no C++ object lives across setjmp.
bool encode(const std::vector<png_bytep>& rows, Encoding& encoding) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &encoding, keepError, dropWarning);
  if (!png) {
    encoding.error = "cannot start the PNG encoder";
    return false;
  }
  png_infop info = png_create_info_struct(png);
  // An error in the calls below comes back here with a nonzero value. png and info are not changed
  // between this point and the final destroy, so both are still valid for the cleanup.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    // A failed png_create_info_struct may leave no message.
    if (encoding.error.empty()) encoding.error = "out of memory";
    return false;
  }
  png_set_write_fn(png, &encoding, appendBytes, noFlush);
  png_set_IHDR(png, info, Screen::kWidth, Screen::kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, const_cast<png_bytepp>(rows.data()));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

std::string encodeScreenPng(const Screen& screen, std::string& bytes) {
  std::vector<uint8_t> pixels(static_cast<std::size_t>(Screen::kWidth) * Screen::kHeight * 3);
  screenToRgb(screen, pixels.data(), 3);
  std::vector<png_bytep> rows(Screen::kHeight);
  for (int y = 0; y < Screen::kHeight; ++y) rows[y] = &pixels[static_cast<std::size_t>(y) * Screen::kWidth * 3];
  bytes.clear();
  Encoding encoding{&bytes, {}};
  if (encode(rows, encoding)) return {};
  bytes.clear();
  return "the PNG encoder failed: " + encoding.error;
}

std::string writeScreenPng(const Screen& screen, const std::string& path) {
  std::string bytes;
  if (std::string error = encodeScreenPng(screen, bytes); !error.empty()) return error + " for " + path;
  return replaceFile(path, bytes);
}
