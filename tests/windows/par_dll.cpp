// A stand-in for the user's port library, for running the Windows programs
// under Wine: the simulated cartridge answers behind INP and OUTP, on the
// default port pair ($320/$322).
//
// The console's RAM comes from the file named by KALDOR_PAR_DLL_RAM (the demo
// game when that is unset or the file does not exist yet) and goes back to
// that file when the library is unloaded, so that one run of a program sees
// what the run before it wrote.

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/game/demo_game.h"
#include "core/console/main_ram.h"
#include "core/link/ram_image.h"
#include "core/cartridge/sim_cartridge.h"
#include "core/settings/port_pair.h"

namespace {

struct Hosted {
  std::vector<std::uint8_t> ram = std::vector<std::uint8_t>(kaldor::kMainRamSize, 0);
  kaldor::PortSettings ports;  // the default pair
  kaldor::SimCartridge sim{ram, ports};
  std::string path;  // empty: never written back
};

Hosted* hosted = nullptr;

// What the stand-in has to say goes to stderr, marked as its own.
void Tell(const kaldor::Messages& said) {
  for (const kaldor::Message& message : said.list()) {
    std::fprintf(stderr, "par_dll: %s\n", message.Render().c_str());
  }
}

void Start() {
  hosted = new Hosted;
  const char* path = std::getenv("KALDOR_PAR_DLL_RAM");
  if (path == nullptr || *path == '\0') {
    kaldor::WriteDemoGame(hosted->ram);
  } else {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
      kaldor::WriteDemoGame(hosted->ram);
      hosted->path = path;
    } else {
      kaldor::Messages said;
      auto image = kaldor::LoadRamImage(path, said);
      Tell(said);
      if (image) {
        // Copied in place: the cartridge looks at this very buffer.
        std::copy(image->begin(), image->end(), hosted->ram.begin());
        hosted->path = path;
      } else {
        // A file that is not an image is left alone.
        kaldor::WriteDemoGame(hosted->ram);
      }
    }
  }
  static_cast<void>(hosted->sim.LoadPortLibrary());
}

void Stop() {
  if (hosted == nullptr) return;
  if (!hosted->path.empty() && hosted->sim.ramChanged()) {
    kaldor::Messages said;
    static_cast<void>(kaldor::SaveRamImage(hosted->path, hosted->ram, said));
    Tell(said);
  }
  delete hosted;
  hosted = nullptr;
}

// Only the low 16 bits of each argument slot carry the value.
std::uint16_t Low16(std::uint32_t slot) { return static_cast<std::uint16_t>(slot & 0xFFFFu); }

}  // namespace

// Exported undecorated through par_dll.def.
extern "C" std::uint32_t __stdcall OUTP(std::uint32_t port, std::uint32_t value) {
  hosted->sim.WritePort(Low16(port), Low16(value));
  return 0;
}

extern "C" std::uint32_t __stdcall INP(std::uint32_t port) { return hosted->sim.ReadPort(Low16(port)); }

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) Start();
  if (reason == DLL_PROCESS_DETACH) Stop();
  return TRUE;
}
