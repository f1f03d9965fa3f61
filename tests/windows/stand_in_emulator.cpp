// A Windows stand-in for an emulator, for the process link under Wine: it
// keeps a console's main RAM holding the demo game, and like the PlayStation
// program of the pcsxr test it copies the funds word to a spare word and
// counts a frame every few milliseconds. Its RAM is private memory, or
// (with "mapped") a file mapping seen twice, first through a read-only view.
// Once its RAM holds the game it makes the file READY; it runs until the
// file STOP is there (two minutes at most), then writes
// "copy <funds copy> frames <n>" to the file REPORT and ends.
//
// Usage: stand_in_emulator.exe private|mapped READY STOP REPORT

#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "core/console/main_ram.h"
#include "core/game/demo_game.h"
#include "core/game/ranch.h"

namespace {

// Where the program keeps its words, as the PlayStation test program does.
constexpr std::uint32_t kFundsCopy = 0x1FF000;
constexpr std::uint32_t kFrameCounter = 0x1FF004;

std::uint32_t Load(const volatile std::uint8_t* ram, std::uint32_t at) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | ram[at + static_cast<std::uint32_t>(i)];
  return value;
}

void Store(volatile std::uint8_t* ram, std::uint32_t at, std::uint32_t value) {
  for (std::uint32_t i = 0; i < 4; ++i) ram[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const bool mapped = std::strcmp(argv[1], "mapped") == 0;
  // RAM 0x230 bytes into what is allocated: not at a page's start.
  constexpr std::size_t kSize = 4 * 1024 * 1024;
  std::uint8_t* memory = nullptr;
  if (mapped) {
    const HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, kSize, nullptr);
    // The read-only view first, at the lower address as often as not.
    if (section == nullptr || MapViewOfFile(section, FILE_MAP_READ, 0, 0, kSize) == nullptr) return 3;
    memory = static_cast<std::uint8_t*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, kSize));
  } else {
    memory = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, kSize, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  }
  if (memory == nullptr) return 3;
  volatile std::uint8_t* ram = memory + 0x230;
  const std::vector<std::uint8_t> demo = kaldor::DemoGameRam();
  std::memcpy(memory + 0x230, demo.data(), demo.size());
  const std::uint32_t funds = *kaldor::MainRamOffset(kaldor::kFundsAddress);
  FILE* ready = std::fopen(argv[2], "w");
  if (ready == nullptr) return 4;
  std::fputs("ready\n", ready);
  std::fclose(ready);
  const ULONGLONG until = GetTickCount64() + 120 * 1000;
  for (int frame = 0; GetTickCount64() < until; ++frame) {
    Store(ram, kFundsCopy, Load(ram, funds));
    Store(ram, kFrameCounter, Load(ram, kFrameCounter) + 1);
    if (frame % 20 == 0 && Exists(argv[3])) break;
    Sleep(5);
  }
  FILE* report = std::fopen(argv[4], "w");
  if (report == nullptr) return 4;
  std::fprintf(report, "copy %u frames %u\n", static_cast<unsigned>(Load(ram, kFundsCopy)),
               static_cast<unsigned>(Load(ram, kFrameCounter)));
  std::fclose(report);
  return 0;
}
