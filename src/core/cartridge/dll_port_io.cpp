#include "core/cartridge/dll_port_io.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdint>

namespace kaldor {
namespace {

constexpr char kLibraryName[] = "par_dll.dll";

// A par_dll.dll left in the current directory (a download folder, a folder
// of horse files) must never be the one that gets loaded.
constexpr DWORD kLibrarySearch = LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_SYSTEM32;

// The library's entries are Windows API functions: each argument fills a
// 32-bit slot of which only the low 16 bits are set, and the result is 32 bits.
using OutpEntry = std::uint32_t(__stdcall*)(std::uint32_t port, std::uint32_t value);
using InpEntry = std::uint32_t(__stdcall*)(std::uint32_t port);

class DllPortIo final : public PortIo {
 public:
  DllPortIo() = default;
  DllPortIo(const DllPortIo&) = delete;
  DllPortIo& operator=(const DllPortIo&) = delete;
  ~DllPortIo() override { ReleasePortLibrary(); }

  PortAccess LoadPortLibrary() override {
    if (library_ != nullptr) return PortAccess::granted;
    SetDefaultDllDirectories(kLibrarySearch);
    HMODULE library = LoadLibraryExA(kLibraryName, nullptr, kLibrarySearch);
    // What players meet most: the 32-bit library of the old program beside
    // this 64-bit one.
    if (library == nullptr && GetLastError() == ERROR_BAD_EXE_FORMAT) return PortAccess::otherBitness;
    // A library without both entries could only fail later, on the first
    // byte; it is refused here as if it were missing.
    if (library != nullptr &&
        (GetProcAddress(library, "INP") == nullptr || GetProcAddress(library, "OUTP") == nullptr)) {
      FreeLibrary(library);
      library = nullptr;
    }
    if (library == nullptr) return PortAccess::noLibrary;
    library_ = library;
    return PortAccess::granted;
  }

  void ReleasePortLibrary() override {
    if (library_ != nullptr) FreeLibrary(library_);
    library_ = nullptr;
  }

  // Both entries are looked up by name at every call, as this program always
  // has done; next to a port access the lookup costs nothing worth keeping.
  void WritePort(std::uint16_t port, std::uint16_t value) override {
    if (const auto outp = Entry<OutpEntry>("OUTP")) outp(port, value);
  }

  std::uint8_t ReadPort(std::uint16_t port) override {
    // Unbound, the card looks busy for ever: the exchange times out with its
    // message instead of calling into nothing.
    const auto inp = Entry<InpEntry>("INP");
    if (!inp) return 0xFF;
    return static_cast<std::uint8_t>(inp(port) & 0xFFu);
  }

 private:
  template <typename Function>
  Function Entry(const char* name) const {
    if (library_ == nullptr) return nullptr;
    const FARPROC entry = GetProcAddress(library_, name);
    if (entry == nullptr) return nullptr;
    // Through the generic function pointer type, which converts to any
    // other without a cast-function-type warning.
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(entry));
  }

  HMODULE library_ = nullptr;
};

}  // namespace

std::unique_ptr<PortIo> MakeDllPortIo() { return std::make_unique<DllPortIo>(); }

}  // namespace kaldor
