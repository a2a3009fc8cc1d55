#pragma once

#include <string>

class Screen;

// The screen as its palette shows it now: 640 x 480 RGB, each 6-bit palette
// component scaled to 8 bits (v * 255 / 63, rounded), as the bytes of a PNG
// file in `bytes`. Returns an empty string, or what the encoder said went
// wrong (libpng's own messages are caught, never printed).
std::string encodeScreenPng(const Screen& screen, std::string& bytes);

// The same, written to `path` by the rules of output_file.h (replacing what is
// there). Returns an empty string on success, else one line on what went wrong.
std::string writeScreenPng(const Screen& screen, const std::string& path);
