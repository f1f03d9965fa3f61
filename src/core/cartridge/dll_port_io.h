#pragma once
// The cartridge's interface card reached on Windows through the user's port
// library, par_dll.dll, and its two entries INP and OUTP. The library is
// taken only from the program's own folder or the system folder, never from
// the current directory.

#include <memory>

#include "core/cartridge/port_io.h"

namespace kaldor {

#ifdef _WIN32
std::unique_ptr<PortIo> MakeDllPortIo();
#endif

}  // namespace kaldor
