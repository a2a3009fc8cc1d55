#include "core/state/mouse_routine.h"

#include <stdexcept>
#include <string>

uint8_t codeByte(const MouseCode& code, std::size_t i) {
  auto word = static_cast<uint16_t>(code.at(i / 2));
  return static_cast<uint8_t>(i % 2 == 0 ? word & 0xFF : word >> 8);
}

void setCodeByte(MouseCode& code, std::size_t i, uint8_t value) {
  auto word = static_cast<uint16_t>(code.at(i / 2));
  word = i % 2 == 0 ? static_cast<uint16_t>((word & 0xFF00) | value)
                    : static_cast<uint16_t>((word & 0x00FF) | (value << 8));
  code[i / 2] = static_cast<int16_t>(word);
}

namespace {

// One small segment serves as data segment and stack segment (DS = SS).
constexpr std::size_t kMemorySize = 256;
constexpr uint16_t kBlock = 0x10;       // the four register words: AX, BX, CX, DX
constexpr uint16_t kStackTop = 0x100;   // SP before the arguments are pushed
constexpr uint16_t kReturnIp = 0x1234;  // where the far call came from
constexpr uint16_t kReturnCs = 0x5678;
constexpr int kMaxSteps = 200;

[[noreturn]] void refuse(const std::string& why, std::size_t ip) {
  throw std::logic_error("mouse routine: " + why + " at byte " + std::to_string(ip));
}

class Cpu {
 public:
  Cpu(const MouseCode& code, const Interrupt33& interrupt) : code_(code), interrupt_(interrupt) {}

  enum Reg { AX, CX, DX, BX, SP, BP, SI, DI };  // the 8086 register numbering
  uint16_t reg[8] = {};

  uint16_t read(uint16_t address) const {
    check(address);
    return static_cast<uint16_t>(memory_[address] | (memory_[address + 1] << 8));
  }
  void write(uint16_t address, uint16_t value) {
    check(address);
    memory_[address] = static_cast<uint8_t>(value & 0xFF);
    memory_[address + 1] = static_cast<uint8_t>(value >> 8);
  }
  void push(uint16_t value) {
    reg[SP] = static_cast<uint16_t>(reg[SP] - 2);
    write(reg[SP], value);
  }
  uint16_t pop() {
    uint16_t value = read(reg[SP]);
    reg[SP] = static_cast<uint16_t>(reg[SP] + 2);
    return value;
  }

  // Runs from offset 0 until the far return; returns the popped IP and CS.
  std::pair<uint16_t, uint16_t> run() {
    for (int step = 0; step < kMaxSteps; ++step) {
      start_ = ip_;
      uint8_t op = fetch();
      switch (op) {
        case 0x55: push(reg[BP]); break;
        case 0x5D: reg[BP] = pop(); break;
        case 0x8B: {  // mov r16, r/m16
          uint8_t modrm = fetch();
          reg[(modrm >> 3) & 7] = load(modrm);
          break;
        }
        case 0x89: {  // mov r/m16, r16
          uint8_t modrm = fetch();
          store(modrm, reg[(modrm >> 3) & 7]);
          break;
        }
        case 0xCD: {
          if (fetch() != 0x33) refuse("an interrupt other than 33h", start_);
          auto ax = static_cast<int16_t>(reg[AX]), bx = static_cast<int16_t>(reg[BX]);
          auto cx = static_cast<int16_t>(reg[CX]), dx = static_cast<int16_t>(reg[DX]);
          interrupt_(ax, bx, cx, dx);
          reg[AX] = static_cast<uint16_t>(ax);
          reg[BX] = static_cast<uint16_t>(bx);
          reg[CX] = static_cast<uint16_t>(cx);
          reg[DX] = static_cast<uint16_t>(dx);
          break;
        }
        case 0xCA: {  // retf imm16
          uint16_t release = fetch();
          release = static_cast<uint16_t>(release | (fetch() << 8));
          uint16_t ip = pop();
          uint16_t cs = pop();
          reg[SP] = static_cast<uint16_t>(reg[SP] + release);
          return {ip, cs};
        }
        default:
          refuse("unknown opcode " + std::to_string(op), start_);
      }
    }
    refuse("no return", ip_);
  }

 private:
  void check(uint16_t address) const {
    if (address + 1u >= kMemorySize) refuse("memory access outside the segment", start_);
  }
  uint8_t fetch() {
    if (ip_ >= code_.size() * 2) refuse("ran past the code", ip_);
    return codeByte(code_, ip_++);
  }
  // The operand forms the routine uses: a register, [si], [di], [bp+disp8].
  bool isRegister(uint8_t modrm) const { return (modrm >> 6) == 3; }
  uint16_t address(uint8_t modrm) {
    int mod = modrm >> 6, rm = modrm & 7;
    if (mod == 0 && rm == 4) return reg[SI];
    if (mod == 0 && rm == 5) return reg[DI];
    if (mod == 1 && rm == 6) {
      auto disp = static_cast<int8_t>(fetch());
      return static_cast<uint16_t>(reg[BP] + disp);
    }
    refuse("unknown operand form " + std::to_string(modrm), start_);
  }
  uint16_t load(uint8_t modrm) { return isRegister(modrm) ? reg[modrm & 7] : read(address(modrm)); }
  void store(uint8_t modrm, uint16_t value) {
    if (isRegister(modrm)) reg[modrm & 7] = value;
    else write(address(modrm), value);
  }

  const MouseCode& code_;
  const Interrupt33& interrupt_;
  std::array<uint8_t, kMemorySize> memory_{};
  std::size_t ip_ = 0;
  std::size_t start_ = 0;
};

}  // namespace

void runMouseRoutine(const MouseCode& code, MouseRegisters& regs, const Interrupt33& interrupt) {
  Cpu cpu(code, interrupt);
  const int16_t words[4] = {regs.ax, regs.bx, regs.cx, regs.dx};
  for (uint16_t i = 0; i < 4; ++i) cpu.write(static_cast<uint16_t>(kBlock + 2 * i), static_cast<uint16_t>(words[i]));
  // The caller's garbage in the registers the routine must not rely on.
  for (auto& r : cpu.reg) r = 0xDEAD;
  cpu.reg[Cpu::SP] = kStackTop;
  // The AX word's address first, then the far call.
  for (uint16_t i = 0; i < 4; ++i) cpu.push(static_cast<uint16_t>(kBlock + 2 * i));
  cpu.push(kReturnCs);
  cpu.push(kReturnIp);
  auto [ip, cs] = cpu.run();
  if (ip != kReturnIp || cs != kReturnCs || cpu.reg[Cpu::SP] != kStackTop)
    refuse("returned to the wrong place", 0);
  regs.ax = static_cast<int16_t>(cpu.read(kBlock));
  regs.bx = static_cast<int16_t>(cpu.read(kBlock + 2));
  regs.cx = static_cast<int16_t>(cpu.read(kBlock + 4));
  regs.dx = static_cast<int16_t>(cpu.read(kBlock + 6));
}
