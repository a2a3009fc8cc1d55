#include <gtest/gtest.h>

#include <stdexcept>

#include "core/state/mouse_routine.h"

namespace {

MouseCode loadedRoutine() {
  MouseCode code{};
  for (std::size_t i = 0; i < kMouseRoutine.size(); ++i) setCodeByte(code, i, kMouseRoutine[i]);
  return code;
}

TEST(MouseRoutine, BytesGoIntoTheWordsLittleEndian) {
  MouseCode code = loadedRoutine();
  EXPECT_EQ(static_cast<uint16_t>(code[0]), 0x8955);   // 55 89
  EXPECT_EQ(static_cast<uint16_t>(code[1]), 0x8BE5);   // E5 8B
  EXPECT_EQ(static_cast<uint16_t>(code[23]), 0x08CA);  // CA 08 of the far return
  EXPECT_EQ(code[24], 0);                               // 00, then the unused half
  for (std::size_t i = 25; i < code.size(); ++i) EXPECT_EQ(code[i], 0) << i;
  for (std::size_t i = 0; i < kMouseRoutine.size(); ++i) EXPECT_EQ(codeByte(code, i), kMouseRoutine[i]) << i;
}

TEST(MouseRoutine, RegistersMakeTheRoundTripThroughInterrupt33) {
  MouseCode code = loadedRoutine();
  MouseRegisters regs{3, -2, 32767, -32768};
  int calls = 0;
  runMouseRoutine(code, regs, [&](int16_t& ax, int16_t& bx, int16_t& cx, int16_t& dx) {
    ++calls;
    EXPECT_EQ(ax, 3);
    EXPECT_EQ(bx, -2);
    EXPECT_EQ(cx, 32767);
    EXPECT_EQ(dx, -32768);
    ax = -1;
    bx = 1234;
    cx = -7;
    dx = 479;
  });
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(regs.ax, -1);
  EXPECT_EQ(regs.bx, 1234);
  EXPECT_EQ(regs.cx, -7);
  EXPECT_EQ(regs.dx, 479);
}

TEST(MouseRoutine, ACorruptedRoutineIsRefused) {
  const struct {
    std::size_t at;
    uint8_t value;
    const char* what;
  } cases[] = {
      {0, 0x90, "an unknown opcode"},
      {24, 0x21, "another interrupt"},
      {47, 0x06, "a far return that removes too little"},
      {5, 0x7F, "an argument read outside the memory"},
      {7, 0x06, "an operand form the routine does not use"},
      {45, 0xC3, "a near return"},
      {0, 0x00, "zeroed code"},
  };
  for (const auto& c : cases) {
    MouseCode code = loadedRoutine();
    setCodeByte(code, c.at, c.value);
    MouseRegisters regs{3, 0, 0, 0};
    EXPECT_THROW(runMouseRoutine(code, regs, [](int16_t&, int16_t&, int16_t&, int16_t&) {}), std::logic_error)
        << c.what;
  }
  MouseCode empty{};
  MouseRegisters regs;
  EXPECT_THROW(runMouseRoutine(empty, regs, [](int16_t&, int16_t&, int16_t&, int16_t&) {}), std::logic_error);
}

// The routine's first argument (the AX word's address) lies in the segment's
// last two bytes; a read one byte further takes a byte past the end.
TEST(MouseRoutine, TheSegmentEndsAtItsLastByte) {
  const struct {
    uint8_t displacement;  // of the routine's first argument read, [bp+disp]
    bool refused;
    const char* what;
  } cases[] = {
      {0x0C, false, "the word in the last two bytes"},
      {0x0A, false, "the word below it"},
      {0x0D, true, "a word whose high byte is past the last one"},
      {0x0E, true, "a word wholly past the end"},
  };
  for (const auto& c : cases) {
    MouseCode code = loadedRoutine();
    setCodeByte(code, 5, c.displacement);
    MouseRegisters regs{3, 0, 0, 0};
    bool called = false;
    const auto run = [&] {
      runMouseRoutine(code, regs, [&](int16_t&, int16_t&, int16_t&, int16_t&) { called = true; });
    };
    if (c.refused) {
      // Refused at that read (byte 3), not later on whatever it gave.
      try {
        run();
        ADD_FAILURE() << "accepted: " << c.what;
      } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "mouse routine: memory access outside the segment at byte 3") << c.what;
      }
      EXPECT_FALSE(called) << c.what;
    } else {
      EXPECT_NO_THROW(run()) << c.what;
      EXPECT_TRUE(called) << c.what;
    }
  }
}

TEST(MouseRoutine, CodeWithoutItsReturnIsRefused) {
  // Without the far return the run goes on into the zero bytes after the routine.
  MouseCode code = loadedRoutine();
  for (std::size_t i = 45; i < 49; ++i) setCodeByte(code, i, 0x55);
  MouseRegisters regs;
  EXPECT_THROW(runMouseRoutine(code, regs, [](int16_t&, int16_t&, int16_t&, int16_t&) {}), std::logic_error);
}

}  // namespace
