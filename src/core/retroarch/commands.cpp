/*
 * Builds the text of RetroArch's memory commands and takes its replies apart. Requests are put
 * together from the command word, a hexadecimal offset and a count or bytes. ParseReply goes the
 * other way, taking words off the front of the datagram: the command decides which fields follow,
 * and a word that does not fit refuses the whole reply. Sending, and matching replies to requests,
 * is left to the caller.
 */
#include "core/retroarch/commands.h"

#include <charconv>

#include "core/support/text_scans.h"

namespace kaldor {
namespace {

constexpr std::string_view kRead = "READ_CORE_MEMORY";
constexpr std::string_view kWrite = "WRITE_CORE_MEMORY";

// Lower case, no leading zeros: RetroArch's own way of writing an address.
std::string HexNumber(std::uint32_t value) {
  // Eight digits hold any 32-bit value, so the conversion cannot fail.
  char text[9];
  const auto [end, error] = std::to_chars(text, text + sizeof text, value, 16);
  static_cast<void>(error);
  return {text, end};
}

// The next blank-separated word of text, taken off its front.
std::string_view NextWord(std::string_view& text) {
  // An empty result means that no words are left; the callers use it as their end mark.
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    text = {};
    return {};
  }
  text.remove_prefix(start);
  const std::size_t end = std::min(text.find(' '), text.size());
  const std::string_view word = text.substr(0, end);
  text.remove_prefix(end);
  return word;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view word, int base) {
  Number value{};
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, base);
  // The number must fill the word: "12x" and "0x12" are refused.
  if (word.empty() || error != std::errc() || end != word.data() + word.size()) return std::nullopt;
  return value;
}

}  // namespace

std::string ReadRequest(std::uint32_t offset, std::size_t count) {
  return std::string(kRead) + " " + HexNumber(offset) + " " + std::to_string(count);
}

// The length is the caller's to limit: with kWriteChunk's 512 bytes, the line is at most 26 + 512
// * 3 = 1562 characters, within kLongestDatagram.
std::string WriteRequest(std::uint32_t offset, std::span<const std::uint8_t> bytes) {
  std::string line = std::string(kWrite) + " " + HexNumber(offset);
  for (const std::uint8_t byte : bytes) {
    line += ' ';
    AppendHexByte(line, byte);
  }
  return line;
}

std::optional<RetroArchReply> ParseReply(std::string_view datagram) {
  if (!datagram.empty() && datagram.back() == '\n') datagram.remove_suffix(1);
  // One closing newline is allowed; a further line break would mean more than one reply.
  if (datagram.find_first_of("\n\r") != std::string_view::npos) return std::nullopt;
  std::string_view rest = datagram;
  const std::string_view command = NextWord(rest);
  RetroArchReply reply;
  if (command == kStatusRequest) {
    reply.command = RetroArchReply::Command::status;
    reply.status = NextWord(rest);
    reply.content = NextWord(rest);
    // The content may be missing, the status may not.
    if (reply.status.empty()) return std::nullopt;
    return reply;
  }
  if (command == kRead) {
    reply.command = RetroArchReply::Command::read;
  } else if (command == kWrite) {
    reply.command = RetroArchReply::Command::write;
  } else {
    return std::nullopt;
  }
  const auto address = ParseNumber<std::uint32_t>(NextWord(rest), 16);
  if (!address) return std::nullopt;
  reply.address = *address;

  const std::string_view first = NextWord(rest);
  // Tested before the two commands part, since both report errors this way. The error is set even
  // when no reason follows.
  if (first == "-1") {
    const std::size_t start = rest.find_first_not_of(' ');
    reply.error = std::string(start == std::string_view::npos ? std::string_view() : rest.substr(start));
    return reply;
  }
  if (reply.command == RetroArchReply::Command::write) {
    const auto count = ParseNumber<std::size_t>(first, 10);
    if (!count || !NextWord(rest).empty()) return std::nullopt;
    reply.written = *count;
    return reply;
  }
  // A word of two digits for each byte.
  for (std::string_view word = first; !word.empty(); word = NextWord(rest)) {
    // The length test refuses "7" and "87D6", so each word gives exactly one byte. A reply with no
    // bytes passes, with bytes left empty.
    const auto byte = word.size() == 2 ? BytesFromHex(word) : std::nullopt;
    if (!byte) return std::nullopt;
    reply.bytes.push_back(byte->front());
  }
  return reply;
}

}  // namespace kaldor
