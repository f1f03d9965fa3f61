// Wraps the test program's raw code in a PS-X EXE whose body is the demo
// game's RAM from PSX_PROGRAM_START up to the end of the game's data, with the
// code laid over its start: the emulator's loader puts the game in place and
// the program need not.
//
//   kaldor_psx_make_exe CODE.bin OUT.exe

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/console/main_ram.h"
#include "core/game/demo_game.h"
#include "core/support/little_endian.h"
#include "psx_program.h"

namespace {

constexpr std::size_t kHeaderSize = 0x800;
constexpr std::size_t kBodyUnit = 0x800;
constexpr std::uint32_t kRamBase = 0x80000000;

void Put32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
  const auto le = kaldor::Le32Bytes(value);
  std::copy(le.begin(), le.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "kaldor_psx_make_exe: %s\n", message.c_str());
  return 1;
}

std::string Hex(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof(text), "0x%08X", value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return Fail("usage: kaldor_psx_make_exe CODE.bin OUT.exe");

  std::ifstream in(argv[1], std::ios::binary);
  if (!in) return Fail(std::string("cannot open ") + argv[1]);
  const std::vector<std::uint8_t> code{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (code.empty()) return Fail(std::string("no code in ") + argv[1]);

  const std::vector<std::uint8_t> ram = kaldor::DemoGameRam();
  const auto first = std::find_if(ram.begin(), ram.end(), [](std::uint8_t b) { return b != 0; });
  const auto last = std::find_if(ram.rbegin(), ram.rend(), [](std::uint8_t b) { return b != 0; });
  if (first == ram.end()) return Fail("the demo game's RAM is all zero");
  const auto firstData = static_cast<std::uint32_t>(first - ram.begin());
  const auto endData = static_cast<std::uint32_t>(ram.rend() - last);

  const std::uint32_t start = PSX_PROGRAM_START - kRamBase;
  const auto endCode = static_cast<std::uint32_t>(start + code.size());
  // The code may cover no game byte, and the words the program keeps, with
  // its stack above them, must lie past the game's data.
  if (firstData < endCode) {
    return Fail("the code ends at " + Hex(kRamBase + endCode) + ", past the game's first byte at " +
                Hex(kRamBase + firstData));
  }
  if (endData > PSX_FUNDS_COPY - kRamBase) {
    return Fail("the game's data reaches " + Hex(kRamBase + endData) + ", past the program's words");
  }

  std::size_t bodySize = endData - start;
  bodySize = (bodySize + kBodyUnit - 1) / kBodyUnit * kBodyUnit;

  std::vector<std::uint8_t> exe(kHeaderSize + bodySize, 0);
  const char magic[] = "PS-X EXE";
  std::copy(magic, magic + 8, exe.begin());
  Put32(exe, 0x10, PSX_PROGRAM_START);  // initial pc
  Put32(exe, 0x14, 0);                  // gp: the program uses none
  Put32(exe, 0x18, PSX_PROGRAM_START);  // load address
  Put32(exe, 0x1C, static_cast<std::uint32_t>(bodySize));
  Put32(exe, 0x30, PSX_STACK_TOP);  // stack base; its size at 0x34 stays 0
  const auto body = exe.begin() + kHeaderSize;
  std::copy(ram.begin() + start, ram.begin() + start + static_cast<std::ptrdiff_t>(bodySize), body);
  std::copy(code.begin(), code.end(), body);

  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(exe.data()), static_cast<std::streamsize>(exe.size()));
  if (!out.flush()) return Fail(std::string("cannot write ") + argv[2]);
  return 0;
}
