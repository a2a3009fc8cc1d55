/*
 * Declares the storing of hot areas and their lookup by key or point; hitTest leaves command
 * unchanged when nothing matches.
 */
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Program;

void setHotArea(Program& p, float x1, float y1, float x2, float y2, std::string_view command,
                std::string_view key, int16_t index);
void hitTest(const Program& p, float x, float y, const std::string& keyText, std::string& command);
