#include "core/cartridge/port_io.h"

#include <cerrno>
#include <cstdio>
#include <utility>
#include <vector>

#include "core/cartridge/cartridge_texts.h"

namespace kaldor {
namespace {

std::string PortText(std::uint16_t port) {
  char text[8];
  std::snprintf(text, sizeof text, "$%03X", port);
  return text;
}

// The system's answer to a request for ports, in our words where we know it.
Phrase SystemAnswer(int error) {
  switch (error) {
    case ENOSYS: return CartridgeText("cartridge.no-port-calls");
    case EINVAL: return CartridgeText("cartridge.ports-invalid");
    default: return {CartridgeText("cartridge.system-error"), {std::to_string(error)}};
  }
}

}  // namespace

Phrase PortAccessMessage(PortAccess access, const PortPair& pair, int systemError) {
  std::vector<Phrase> ports{PortText(pair.dataPort), PortText(pair.statusPort)};
  switch (access) {
    case PortAccess::granted:
      return {""};
    case PortAccess::denied:
      return {CartridgeText("cartridge.ports-denied"), std::move(ports)};
    case PortAccess::unsupported:
      return {CartridgeText("cartridge.ports-unsupported"), std::move(ports)};
    case PortAccess::systemRefused:
      ports.push_back(SystemAnswer(systemError));
      return {CartridgeText("cartridge.ports-refused"), std::move(ports)};
    case PortAccess::noLibrary:
      return {CartridgeText("cartridge.no-library")};
    case PortAccess::otherBitness:
      return {CartridgeText("cartridge.library-bitness"), {std::to_string(8 * sizeof(void*))}};
  }
  return {""};
}

}  // namespace kaldor
