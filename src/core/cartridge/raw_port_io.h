#pragma once
// The cartridge's interface card reached through the machine's own I/O
// ports. On Linux the kernel must grant the two ports of the pair in force
// (ioperm, which needs root or CAP_SYS_RAWIO); where it cannot, binding fails
// with a message that says what is missing. On Windows the user's port
// library does the port access (dll_port_io.h).

#include <memory>

#include "core/cartridge/port_io.h"
#include "core/settings/port_pair.h"

namespace kaldor {

// The port access of this platform for the pair in force.
std::unique_ptr<PortIo> MakeRawPortIo(const PortSettings& inForce);

}  // namespace kaldor
