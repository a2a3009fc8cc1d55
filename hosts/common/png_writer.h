#pragma once

#include <string>

class Screen;

// Writes the screen as its palette shows it now: 640 x 480 RGB, each 6-bit
// palette component scaled to 8 bits (v * 255 / 63, rounded). Returns an empty
// string on success, else what went wrong.
std::string writeScreenPng(const Screen& screen, const std::string& path);
