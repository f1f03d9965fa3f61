/*
 * Renders raw traffic as one printable line. The backslash is escaped too, so a literal "\x41"
 * cannot be mistaken for an escaped byte.
 */
#include "core/console/link_trace.h"

#include "core/support/text_scans.h"

namespace kaldor {

std::string PacketTraceLine(std::string_view direction, std::string_view bytes) {
  std::string line(direction);
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      line.push_back(c);
    } else {
      line += "\\x";
      AppendHexByte(line, byte);
    }
  }
  return line;
}

}  // namespace kaldor
