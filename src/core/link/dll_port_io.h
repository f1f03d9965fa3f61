#pragma once
// The cartridge's interface card reached on Windows through the user's port
// library, par_dll.dll, and its two entries INP and OUTP. The library is
// taken only from the program's own folder or the system folder, never from
// the current directory.

#include <memory>
#include <string_view>

#include "core/link/port_io.h"

namespace kaldor {

// What the user is told when par_dll.dll cannot be bound.
inline constexpr std::string_view kPortLibraryFailure = "ＤＬＬ(PAR_DLL.DLL)がリンク出来ませんでした。";

#ifdef _WIN32
std::unique_ptr<PortIo> MakeDllPortIo();
#endif

}  // namespace kaldor
