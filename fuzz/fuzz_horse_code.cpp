// Horse codes come pasted from chats, mails and forums: any text at all. A
// text the finder refuses must change nothing and say why in one message; a
// code it reads must load as its file would. Every horse file must come back
// from its code byte for byte, in either case and broken over lines, and a
// code with any one symbol changed or cut short must be refused.
//
// Input: the pasted text. Its first 101 bytes (zeros past its end) are also a
// horse file to encode, and the next bytes choose where the code is broken,
// changed and cut.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/files/horse_code.h"
#include "core/files/horse_file.h"
#include "core/support/message.h"
#include "fuzz_check.h"

namespace kaldor::fuzz {
namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

// A horse as a console read leaves it.
CurrentHorse StartingHorse() {
  CurrentHorse horse;
  auto& bytes = horse.currentHorse.bytes();
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(0x5A ^ (i * 13));
  horse.currentHorse.setNameIndex(0x0321);
  horse.currentHorseName = {51, 61, 44, 0, 0, 0, 0, 0, 0};
  return horse;
}

void CheckReads(std::string_view text, const HorseFileBytes& file) {
  const FoundHorseCode found = FindHorseCode(text);
  KALDOR_REQUIRE(found.fault == HorseCodeFault::none);
  KALDOR_REQUIRE(found.bytes == file);
}

void CheckPastedText(std::string_view text) {
  const FoundHorseCode found = FindHorseCode(text);
  const CurrentHorse start = StartingHorse();
  CurrentHorse horse = start;
  Messages said;
  const Status status = LoadHorseCode(text, horse, said);
  KALDOR_REQUIRE(said.list().size() == 1);
  if (found.fault != HorseCodeFault::none) {
    KALDOR_REQUIRE(status.error() == Error::refused);
    KALDOR_REQUIRE(horse == start);
    KALDOR_REQUIRE(said.list()[0].kind == MessageKind::error && said.list()[0].RenderCaption() == "馬コード");
    KALDOR_REQUIRE(found.fault != HorseCodeFault::unknownVersion || found.prefix.starts_with("KALDOR"));
    return;
  }
  // As the file of the same bytes loads.
  CurrentHorse fromFile = start;
  Messages fileSaid;
  LoadHorseBytes(found.bytes, fromFile, fileSaid);
  KALDOR_REQUIRE(status.ok() && horse == fromFile);
  KALDOR_REQUIRE(said.list()[0].Render() == fileSaid.list()[0].Render());
  KALDOR_REQUIRE(horse.currentHorse.nameIndex() == start.currentHorse.nameIndex());
  // What was read encodes to a code that reads back the same.
  CheckReads(EncodeHorseCode(found.bytes), found.bytes);
}

void CheckRoundTrip(const std::uint8_t* data, std::size_t size) {
  HorseFileBytes file{};
  const std::size_t taken = std::min(size, file.size());
  std::copy_n(data, taken, file.begin());
  InputReader choices(size > taken ? data + taken : nullptr, size - taken);
  const std::string code = EncodeHorseCode(file);
  KALDOR_REQUIRE(code.size() == kHorseCodeLength && code.starts_with(kHorseCodePrefix));
  KALDOR_REQUIRE(code.find_first_not_of(kAlphabet, kHorseCodePrefix.size()) == std::string::npos);
  CheckReads(code, file);

  std::string lower = code;
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  CheckReads(lower, file);

  // Broken over two lines inside the body, with text around.
  const std::size_t at = kHorseCodePrefix.size() + choices.Byte() % kHorseCodeSymbols;
  const std::string lineBreak = (choices.Byte() & 1u) != 0 ? "\r\n" : "\n";
  CheckReads("> " + code.substr(0, at) + lineBreak + code.substr(at) + " :)", file);

  // One symbol changed: a burst of at most five bits, which a CRC-32 always
  // finds.
  std::string changed = code;
  const std::size_t symbol = kHorseCodePrefix.size() + choices.Byte() % kHorseCodeSymbols;
  const std::size_t was = kAlphabet.find(changed[symbol]);
  changed[symbol] = kAlphabet[(was + 1 + choices.Byte() % (kAlphabet.size() - 1)) % kAlphabet.size()];
  KALDOR_REQUIRE(FindHorseCode(changed).fault == HorseCodeFault::wrongChecksum);

  const std::size_t kept = choices.Byte() % kHorseCodeSymbols;
  const FoundHorseCode cut = FindHorseCode(code.substr(0, kHorseCodePrefix.size() + kept));
  KALDOR_REQUIRE(cut.fault == HorseCodeFault::wrongLength && cut.symbols == kept);
}

}  // namespace
}  // namespace kaldor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor::fuzz;
  CheckPastedText(AsText({data, size}));
  CheckRoundTrip(data, size);
  return 0;
}
