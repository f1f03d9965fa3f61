// A datagram from RetroArch's command port, as the RetroArch link reads it:
// whatever arrives, the reader stops or gives a reply of its own kind whose
// parts are what the datagram said. A read or write reply written back out
// the way RetroArch writes one reads as the same reply.
//
// Input: the datagram.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/retroarch/commands.h"
#include "core/support/text_scans.h"
#include "fuzz_check.h"

namespace kaldor::fuzz {
namespace {

// The reply as RetroArch would print it.
std::string Printed(const RetroArchReply& reply) {
  char address[16];
  std::snprintf(address, sizeof address, "%x", static_cast<unsigned>(reply.address));
  std::string text = (reply.command == RetroArchReply::Command::read ? "READ_CORE_MEMORY " : "WRITE_CORE_MEMORY ") +
                     std::string(address);
  if (reply.command == RetroArchReply::Command::write) return text + " " + std::to_string(reply.written) + "\n";
  for (const std::uint8_t byte : reply.bytes) {
    text += ' ';
    AppendHexByte(text, byte);
  }
  return text + "\n";
}

}  // namespace
}  // namespace kaldor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor;
  using namespace kaldor::fuzz;
  const std::string_view datagram(reinterpret_cast<const char*>(data), size);
  const auto reply = ParseReply(datagram);
  if (!reply) return 0;
  // A reply never takes more bytes than the datagram spells out.
  KALDOR_REQUIRE(reply->bytes.size() * 3 <= size);
  if (reply->command == RetroArchReply::Command::status) {
    KALDOR_REQUIRE(!reply->status.empty());
    return 0;
  }
  if (reply->error) return 0;
  const auto again = ParseReply(Printed(*reply));
  KALDOR_REQUIRE(again.has_value());
  KALDOR_REQUIRE(again->command == reply->command && again->address == reply->address && again->bytes == reply->bytes &&
                 again->written == reply->written && !again->error);
  return 0;
}
