#pragma once

#include <array>
#include <cstdint>
#include <functional>

// The 49 bytes of the far routine that loads AX, BX, CX and DX from four words
// given by address, raises interrupt 33h and writes the registers back.
inline constexpr std::array<uint8_t, 49> kMouseRoutine = {
    0x55, 0x89, 0xE5, 0x8B, 0x76, 0x0C, 0x8B, 0x04, 0x8B, 0x76, 0x0A, 0x8B, 0x1C,
    0x8B, 0x76, 0x08, 0x8B, 0x0C, 0x8B, 0x76, 0x06, 0x8B, 0x14, 0xCD, 0x33, 0x8B, 0x7E, 0x0C, 0x89, 0x05,
    0x8B, 0x7E, 0x0A, 0x89, 0x1D, 0x8B, 0x7E, 0x08, 0x89, 0x0D, 0x8B, 0x7E, 0x06, 0x89, 0x15, 0x5D, 0xCA, 0x08, 0x00};

using MouseCode = std::array<int16_t, 49>;

// Byte i of the storage of the code array (its elements are little-endian words).
uint8_t codeByte(const MouseCode& code, std::size_t i);
void setCodeByte(MouseCode& code, std::size_t i, uint8_t value);

// The register block the caller hands to the routine by address.
struct MouseRegisters {
  int16_t ax = 0, bx = 0, cx = 0, dx = 0;
};

using Interrupt33 = std::function<void(int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx)>;

// Runs the routine held in `code` as an 8086 would, far-called with the
// addresses of the four words of `regs` on the stack, over a small simulated
// memory; interrupt 33h goes to `interrupt`. The bytes are data and are never
// executed natively: only the instruction forms the routine uses are known.
// Anything else (another opcode, another interrupt, an access outside the
// memory, a return to the wrong place) throws std::logic_error.
void runMouseRoutine(const MouseCode& code, MouseRegisters& regs, const Interrupt33& interrupt);
