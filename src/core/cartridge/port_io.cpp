#include "core/cartridge/port_io.h"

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

}  // namespace

Phrase PortAccessMessage(PortAccess access, const PortPair& pair) {
  std::vector<Phrase> ports{PortText(pair.dataPort), PortText(pair.statusPort)};
  switch (access) {
    case PortAccess::granted:
      return {""};
    case PortAccess::denied:
      return {CartridgeText("cartridge.ports-denied"), std::move(ports)};
    case PortAccess::unsupported:
      return {CartridgeText("cartridge.ports-unsupported"), std::move(ports)};
    case PortAccess::noLibrary:
      return {CartridgeText("cartridge.no-library")};
    case PortAccess::otherBitness:
      return {CartridgeText("cartridge.library-bitness"), {std::to_string(8 * sizeof(void*))}};
  }
  return {""};
}

}  // namespace kaldor
