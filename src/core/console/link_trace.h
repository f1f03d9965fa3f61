#pragma once
// What a link lets a user see of its traffic, for a bug report: the
// cartridge link gives one line per exchanged byte, the emulator links one
// line per packet or datagram. Lines come without their line end.

#include <functional>
#include <string>
#include <string_view>

namespace kaldor {

using LinkTrace = std::function<void(std::string_view line)>;

// A packet or datagram as a trace line: direction ("> " sent, "< "
// received), then its bytes, printable ASCII as it is and every other byte,
// '\\' included, as \xHH.
std::string PacketTraceLine(std::string_view direction, std::string_view bytes);

}  // namespace kaldor
