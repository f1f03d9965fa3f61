#pragma once
// RetroArch's network commands as kaldor sends them, and the replies they
// get. One command per line; several lines in one datagram each get a
// datagram of their own back, in order. Replies carry no request id: they
// are told apart by command and address.
//
//   > READ_CORE_MEMORY ee8e4 4             < READ_CORE_MEMORY ee8e4 87 D6 12 00
//   > WRITE_CORE_MEMORY ee8e4 01 02        < WRITE_CORE_MEMORY ee8e4 2
//   > GET_STATUS                           < GET_STATUS PLAYING playstation,Game,crc32=0
//                                            (or CONTENTLESS)
//   errors:                                < READ_CORE_MEMORY ee8e4 -1 no memory map defined

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kaldor {

// RetroArch reads no more than this of a datagram; the rest is cut off, and
// a write line cut in the wrong place writes zeros.
inline constexpr std::size_t kLongestDatagram = 2047;
// Bytes of one read: its reply (three characters a byte) stays far below
// the largest datagram, which a reply may not pass.
inline constexpr std::size_t kReadChunk = 4096;
// Bytes of one write line, well inside a datagram.
inline constexpr std::size_t kWriteChunk = 512;

inline constexpr std::string_view kStatusRequest = "GET_STATUS";

// "READ_CORE_MEMORY ee8e4 4": the offset into main RAM, a count of 1 to
// kReadChunk (no other count is ever sent: some crash RetroArch).
std::string ReadRequest(std::uint32_t offset, std::size_t count);
// "WRITE_CORE_MEMORY ee8e4 01 02": the bytes as upper-case pairs, one blank
// between, none after the last (a trailing blank makes RetroArch write zeros
// to the end of its memory).
std::string WriteRequest(std::uint32_t offset, std::span<const std::uint8_t> bytes);

struct RetroArchReply {
  enum class Command { read, write, status };
  Command command = Command::status;
  std::uint32_t address = 0;         // read, write: as RetroArch parsed it
  std::vector<std::uint8_t> bytes;   // read: what came
  std::size_t written = 0;           // write: the count RetroArch wrote
  std::optional<std::string> error;  // "-1 ..." : RetroArch's reason
  std::string status;                // status: PLAYING, PAUSED, CONTENTLESS, ...
  std::string content;               // status: "system,game,crc32=..."
};

// nullopt for what is no reply to anything kaldor sends, or is malformed.
std::optional<RetroArchReply> ParseReply(std::string_view datagram);

}  // namespace kaldor
