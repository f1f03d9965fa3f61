/*
 * Checks that a horse's 101 file bytes survive as pasted text. EncodeHorseCode turns the bytes
 * into a code, FindHorseCode gets them back out of surrounding text, and LoadHorseCode puts them
 * into a horse. Files written by SaveHorseFile and read by LoadHorseFile serve as the measure,
 * while one fixed code guards the format itself, since an encoder and a decoder that changed
 * together would still agree. The last test goes through texts that must be refused and expects
 * the fault, the Japanese and English words, and an untouched horse.
 */
#include "core/files/horse_code.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "core/files/horse_file.h"
#include "core/files/horse_fixtures.h"
#include "support/recorders.h"

namespace kaldor {
namespace {

using test::Bytes;
using test::Rendered;
using test::ScratchDir;

const test::Message kLoaded{"馬データ読込完了", "情報", MessageKind::information};

// The code of test::ReadHorse(), worked out apart from this program: Python's
// base64.b32encode over the file's 101 bytes and zlib.crc32 of them, most
// significant byte first, after "KALDOR1-".
constexpr const char* kReadHorseCode =
    "KALDOR1-DYUDEPCGKBNGIAALGARQDH6E5EHDGWD5ULD6YEJWLOAKLSXPCQ4V5A5IZXZBO4DBQ2V5ATI2H5SITLQGAM3U"
    "EZ4MWEQ7WICFNKH3JWP6ENEG3EVX3QASMS3QSW5N6BBJJZZZRPPCA4WFC5U3YDSQUL2U7YGMH2ANGKNIPIKX";

std::string ReadHorseCode() { return EncodeHorseCode(HorseFileBytesOf(test::ReadHorse())); }

// What SaveHorseFile writes for the horse: the bytes a code must carry.
Bytes SavedFile(const CurrentHorse& horse) {
  // The bytes come from the disk and not from HorseFileBytesOf, from which the codes are built, so
  // the test notices if a saved file and a code's bytes ever differ.
  ScratchDir dir;
  const std::string path = dir.File("horse.horse");
  Messages said;
  EXPECT_EQ(SaveHorseFile(path, horse, said), Status());
  return test::ReadBytes(path);
}

TEST(HorseCode, TheCodeOfAFixedHorseStaysTheSame) {
  EXPECT_EQ(ReadHorseCode(), kReadHorseCode);
  EXPECT_EQ(HorseCodeChecksum(HorseFileBytesOf(test::ReadHorse())), 0x9A87A157u);
}

// Horses at the edges of what a file can hold, each carried byte for byte:
// the code is 176 characters of the prefix and the alphabet, and reads back
// as the file that SaveHorseFile writes.
TEST(HorseCode, EveryHorseFileComesBackByteForByte) {
  const auto make = [](std::uint8_t recordFill, std::uint8_t nameFill) {
    CurrentHorse horse;
    horse.currentHorse.bytes().fill(recordFill);
    horse.currentHorseName.fill(nameFill);
    return horse;
  };
  // Only the bytes kaldor does not understand set: the page's fields zero.
  CurrentHorse opaque;
  const std::pair<std::size_t, std::size_t> opaqueRuns[] = {{0, 1}, {6, 28}, {43, 45}, {48, 55}, {78, 85}, {89, 91}};
  for (const auto& [first, last] : opaqueRuns) {
    // The indexes stay below 0x80, so each byte gets its own non-zero value, such as 0x80 | 43 =
    // 0xAB, and a lost or misplaced one shows.
    for (std::size_t i = first; i <= last; ++i) opaque.currentHorse.bytes()[i] = static_cast<std::uint8_t>(0x80 | i);
  }
  opaque.currentHorse.setCoatColour(0xF0);
  opaque.currentHorse.setCondition(0xA0);
  CurrentHorse fullName = test::ReadHorse();
  fullName.currentHorseName = {102, 104, 33, 45, 67, 101, 70, 101, 95};  // ヴィクトリーロード, all nine bytes

  const struct {
    const char* name;
    CurrentHorse horse;
  } cases[] = {
      {"all zero", make(0x00, 0x00)},    {"every byte 0xFF", make(0xFF, 0xFF)},  {"a name of nine bytes", fullName},
      {"only opaque bytes set", opaque}, {"a horse as read", test::ReadHorse()},
  };
  for (const auto& c : cases) {
    const std::string code = EncodeHorseCode(HorseFileBytesOf(c.horse));
    // The 101 bytes and the 4 of the checksum are 840 bits, exactly 168 symbols of 5 bits, so no
    // padding is needed; the 8 characters of the prefix make it 176. The file's 808 bits end 3
    // bits into the 162nd symbol, where the checksum starts.
    ASSERT_EQ(code.size(), 176u) << c.name;
    EXPECT_EQ(code.substr(0, 8), "KALDOR1-") << c.name;
    // The search starts at 8 because the prefix's 1 and hyphen are outside the alphabet.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ234567", 8), std::string::npos) << c.name;

    const FoundHorseCode found = FindHorseCode(code);
    ASSERT_EQ(found.fault, HorseCodeFault::none) << c.name;
    EXPECT_EQ(Bytes(found.bytes.begin(), found.bytes.end()), SavedFile(c.horse)) << c.name;
  }
  // All zero but the checksum, 0xA92A4CE5, whose first bit falls into the
  // 162nd symbol.
  EXPECT_EQ(EncodeHorseCode(HorseFileBytesOf(make(0x00, 0x00))), "KALDOR1-" + std::string(161, 'A') + "CUSUTHF");
}

// A code goes into the horse exactly as its file does: the horse keeps the
// slot's name index, and the same words are said.
TEST(HorseCode, ACodeLoadsAsItsFileLoads) {
  // None of these equals the source's 0x0456, so an index taken over from the file or the code
  // would show.
  for (const std::int16_t nameIndex : {std::int16_t{0}, std::int16_t{-2}, std::int16_t{0x7FFF}}) {
    ScratchDir dir;
    const std::string path = dir.File("horse.horse");
    Messages saved;
    CurrentHorse source = test::ReadHorse();
    source.currentHorse.setNameIndex(0x0456);
    ASSERT_EQ(SaveHorseFile(path, source, saved), Status());

    CurrentHorse fromFile;
    // The fill comes before setNameIndex because it covers the index's bytes too, and fromCode is
    // copied after both so that the two loads start alike.
    fromFile.currentHorse.bytes().fill(0xEE);
    fromFile.currentHorse.setNameIndex(nameIndex);
    CurrentHorse fromCode = fromFile;
    Messages fileSaid;
    Messages codeSaid;
    ASSERT_EQ(LoadHorseFile(path, fromFile, fileSaid), Status());
    ASSERT_EQ(LoadHorseCode(EncodeHorseCode(HorseFileBytesOf(source)), fromCode, codeSaid), Status());
    EXPECT_EQ(fromCode, fromFile) << nameIndex;
    EXPECT_EQ(fromCode.currentHorse.nameIndex(), nameIndex);
    EXPECT_EQ(Rendered(codeSaid), Rendered(fileSaid));
    // The comparison above would also pass if both loads said the same wrong words; this one fixes
    // the words.
    EXPECT_EQ(Rendered(codeSaid), std::vector<test::Message>{kLoaded});
  }
}

// Wherever a chat, a mail program or a forum leaves the code in a text, it
// is found.
TEST(FindHorseCode, FindsTheCodeInAPastedText) {
  const std::string code = kReadHorseCode;
  std::string lower = code;
  // The detour through unsigned char is needed because tolower is undefined for negative values
  // other than EOF.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Line breaks inside a code are skipped, here after 76 and 152 characters, but a code already
  // complete at a line's end does not take in the next line, though the letters of "thanks" would
  // pass as symbols. A KALDOR2- code is passed over when a KALDOR1- code follows. The last case's
  // second code is that of an all-zero file, so reading it instead would give other bytes.
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"the code alone", code},
      {"a chat message around it", "この馬あげる！\n" + code + "\nよろしくね 🐎"},
      {"in brackets and a sentence", "（" + code + "）です。"},
      {"in lower case", "here: " + lower},
      {"broken into lines by a mail program",
       "> " + code.substr(0, 76) + "\r\n" + code.substr(76, 76) + "\n" + code.substr(152) + "\r\n> thanks"},
      {"a line of text right after it", code + "\nthanks"},
      {"after the program's name", "kaldor の馬コード: " + code},
      {"after a code for a newer kaldor", "KALDOR2-ABCDEFG (new) or " + code},
      {"two codes: the first decides", code + " " + EncodeHorseCode(HorseFileBytes{})},
  };
  for (const auto& c : cases) {
    const FoundHorseCode found = FindHorseCode(c.text);
    ASSERT_EQ(found.fault, HorseCodeFault::none) << c.name;
    EXPECT_EQ(found.bytes, HorseFileBytesOf(test::ReadHorse())) << c.name;
  }
}

// Every text without a code that reads is refused, saying why, and the horse
// stays as it was.
TEST(FindHorseCode, RefusesWhatIsNoCodeSayingWhy) {
  const std::string code = kReadHorseCode;
  std::string changed = code;
  // The new symbol is a different one but still in the alphabet. Character 100 holds bits 460 to
  // 464 after the prefix, which belong to the file's bytes and not to the checksum.
  changed[100] = changed[100] == 'A' ? 'B' : 'A';
  std::string digit = code;
  // 0 is not in the alphabet, yet it counts as a symbol: the table expects a wrong checksum, not a
  // wrong length.
  digit[100] = '0';
  const std::string noCode = "馬コードが見つかりません。KALDOR1- で始まるコードを貼り付けてください。";
  const std::string noCodeEn = "No horse code was found. Paste a code that begins with KALDOR1-.";
  const std::string checksum =
      "馬コードのチェックサムが合いません。コードのどこかが途中で変わっています。コピーし直してください。";
  const std::string checksumEn =
      "The horse code's checksum does not match: some of it changed on the way. Copy the code again.";
  // Takes the number of symbols after the prefix, not of the whole code: one cut to 100 characters
  // has 100 - 8 = 92.
  const auto length = [](int symbols) {
    return "馬コードの長さが違います。KALDOR1- の後が " + std::to_string(symbols) +
           " 文字ですが、168 文字のはずです。コードの一部が欠けているか、余計な文字が付いています。";
  };
  const auto lengthEn = [](int symbols) {
    return "The horse code has the wrong length: " + std::to_string(symbols) +
           " characters follow KALDOR1- where there should be 168. Part of the code is missing, or something was "
           "added to it.";
  };
  // A space, unlike a line break, ends the code: 92 symbols are counted and the 76 behind the
  // space are not joined on. The first KALDOR1- decides, so a cut code with 50 - 8 = 42 symbols is
  // refused even though a whole one follows.
  const struct {
    const char* name;
    std::string text;
    HorseCodeFault fault;
    std::string japanese;
    std::string english;
  } cases[] = {
      {"no code at all", "この馬、強いよ！", HorseCodeFault::noCode, noCode, noCodeEn},
      {"an empty text", "", HorseCodeFault::noCode, noCode, noCodeEn},
      {"the name without a version", "KALDOR-" + code.substr(8), HorseCodeFault::noCode, noCode, noCodeEn},
      {"another version", "KALDOR2-" + code.substr(8), HorseCodeFault::unknownVersion,
       "KALDOR2- で始まる馬コードは、このkaldorの知らない版のものです（読めるのは KALDOR1- で始まるコードです）。新しいkaldorで読み込んでください。",
       "The horse code beginning with KALDOR2- is of a version this kaldor does not know (it reads codes beginning "
       "with KALDOR1-). Load it with a newer kaldor."},
      {"a version of two digits, in lower case", "kaldor12-abc", HorseCodeFault::unknownVersion,
       "KALDOR12- で始まる馬コードは、このkaldorの知らない版のものです（読めるのは KALDOR1- で始まるコードです）。新しいkaldorで読み込んでください。",
       "The horse code beginning with KALDOR12- is of a version this kaldor does not know (it reads codes beginning "
       "with KALDOR1-). Load it with a newer kaldor."},
      {"one symbol changed", changed, HorseCodeFault::wrongChecksum, checksum, checksumEn},
      {"a digit outside the alphabet", digit, HorseCodeFault::wrongChecksum, checksum, checksumEn},
      {"cut short", "見て " + code.substr(0, 100) + "。", HorseCodeFault::wrongLength, length(92), lengthEn(92)},
      {"characters added", code + "X2", HorseCodeFault::wrongLength, length(170), lengthEn(170)},
      {"the prefix alone", "KALDOR1-", HorseCodeFault::wrongLength, length(0), lengthEn(0)},
      {"a space inside", code.substr(0, 100) + " " + code.substr(100), HorseCodeFault::wrongLength, length(92),
       lengthEn(92)},
      {"a cut code before a whole one", code.substr(0, 50) + " " + code, HorseCodeFault::wrongLength, length(42),
       lengthEn(42)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FindHorseCode(c.text).fault, c.fault) << c.name;
    CurrentHorse horse = test::ReadHorse();
    Messages said;
    EXPECT_EQ(LoadHorseCode(c.text, horse, said), Status(Error::refused)) << c.name;
    EXPECT_EQ(horse, test::ReadHorse()) << c.name;
    EXPECT_EQ(Rendered(said), (std::vector<test::Message>{{c.japanese, "馬コード", MessageKind::error}})) << c.name;
    // Ends the test before list()[0] is read from an empty list. The line above compared the
    // Japanese words; the next ones render the same message in English.
    ASSERT_EQ(said.list().size(), 1u);
    EXPECT_EQ(said.list()[0].body.Render(Language::en), c.english) << c.name;
    EXPECT_EQ(said.list()[0].caption->In(Language::en), "Horse Code") << c.name;
  }
}

}  // namespace
}  // namespace kaldor
