#include "core/files/horse_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <span>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

#include "core/support/file_replacement.h"

namespace kaldor {

namespace {

// The old record's offsets that feed the current record, by the conversion
// table.
//   0  4  unused (2..3 held the old name index, which is never taken)
//   4  1  ageSex                 5  1  coatColour (whole byte)
//   6 19  unused
//  25  1  baseWeight
//  26  8  the four abilities in pairs, maximum first: speed, stamina, guts, temper
//  34  1  jockeyPriority        35  1  health
//  36  1  dirtAptitude          37  1  unused
//  38  1  fatigueRecovery       39  1  condition (whole byte)
//  40  1  specialState          41  7  unused
//  48 16  importedBlock         64  2  importedShort
//  66  2  importedLong, signed 16-bit
//  68 12  unused
//  80  1  weightOffset          81  1  fatigue
//  82  1  importedByte          83  1  unused
struct ByteCopy {
  std::size_t to;
  std::size_t from;
};
constexpr ByteCopy kOldByteCopies[] = {
    {HorseRecord::kAgeSex, 4},
    {HorseRecord::kCoatColour, 5},
    {HorseRecord::kBaseWeight, 25},
    {HorseRecord::kSpeed, 27},
    {HorseRecord::kStamina, 29},
    {HorseRecord::kGuts, 31},
    {HorseRecord::kTemper, 33},
    {HorseRecord::kJockeyPriority, 34},
    {HorseRecord::kSpeedMax, 26},
    {HorseRecord::kStaminaMax, 28},
    {HorseRecord::kGutsMax, 30},
    {HorseRecord::kTemperMax, 32},
    {HorseRecord::kDirtAptitude, 36},
    {HorseRecord::kHealth, 35},
    {HorseRecord::kFatigueRecovery, 38},
    {HorseRecord::kCondition, 39},
    {HorseRecord::kSpecialState, 40},
    {HorseRecord::kImportedShort, 64},
    {HorseRecord::kImportedShort + 1, 65},
    {HorseRecord::kWeightOffset, 80},
    {HorseRecord::kFatigue, 81},
    {HorseRecord::kImportedByte, 82},
};
constexpr std::size_t kOldImportedBlock = 48;
constexpr std::size_t kOldImportedLong = 66;
static_assert(kOldImportedBlock + HorseRecord::kImportedBlockSize == 64);
static_assert(kOldImportedLong + 2 <= kOldHorseRecordSize);

// Reads up to buffer.size() bytes and tells how many came. A read error is
// told apart from the end of the file.
struct ReadResult {
  bool ok;
  std::size_t count;
};

ReadResult ReadUpTo(std::ifstream& in, std::span<std::uint8_t> buffer) {
  in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
  return {!in.bad(), static_cast<std::size_t>(in.gcount())};
}

// Why the file cannot be opened for reading; none when it is open. A
// directory opens for reading on some systems and then reads nothing; it is
// a file that cannot be opened all the same.
std::error_code OpenForReading(const std::string& path, std::ifstream& in) {
  const std::filesystem::path file = PathFromUtf8(path);
  std::error_code ec;
  if (file.empty()) return std::make_error_code(std::errc::no_such_file_or_directory);
  if (std::filesystem::is_directory(file, ec)) return std::make_error_code(std::errc::is_a_directory);
  errno = 0;
  in.open(file, std::ios::binary);
  if (in.is_open()) return {};
  return LastSystemError(std::errc::no_such_file_or_directory);
}

Status Fail(Messages& messages, Phrase text, Error error = Error::file) {
  messages.Add(ErrorMessage(KT("files", "File Error!"), std::move(text)));
  return error;
}

// The original's text, then the file and why, in our words.
Status FailWithReason(Messages& messages, const Text& text, const std::string& path, const std::error_code& why,
                      Error error = Error::file) {
  return Fail(messages, {text, {ShownPath(path), FileErrorReason(why)}}, error);
}

// The file when it holds exactly size bytes. Otherwise the user is told why
// (it cannot be opened or read, or holds another number of bytes: wrongSize
// names the file and its size) and nothing comes back.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path, std::size_t size, const Text& wrongSize,
                                                       Messages& messages, Status& status) {
  std::ifstream in;
  if (const std::error_code why = OpenForReading(path, in)) {
    status = FailWithReason(messages, KT("files", "ファイルオープンエラー\n%1: %2"), path, why, Error::fileOpen);
    return std::nullopt;
  }
  // One byte more than the file should hold, to tell a longer file.
  std::vector<std::uint8_t> file(size + 1);
  errno = 0;
  const ReadResult read = ReadUpTo(in, file);
  const std::error_code readError = LastSystemError(std::errc::io_error);
  in.close();
  if (!read.ok) {
    status = FailWithReason(messages, KT("files", "馬データファイルを読み込めませんでした。\n%1: %2"), path, readError);
    return std::nullopt;
  }
  if (read.count != size) {
    std::error_code ec;
    const auto actual = std::filesystem::file_size(PathFromUtf8(path), ec);
    status =
        Fail(messages, {wrongSize, {ShownPath(path), ec ? std::to_string(read.count) + "+" : std::to_string(actual)}});
    return std::nullopt;
  }
  file.resize(size);
  return file;
}

}  // namespace

void ConvertOldHorse(const OldHorseRecord& old, HorseRecord& record) {
  HorseRecord::Bytes& bytes = record.bytes();
  for (const ByteCopy& copy : kOldByteCopies) bytes[copy.to] = old[copy.from];

  std::copy_n(old.begin() + kOldImportedBlock, HorseRecord::kImportedBlockSize,
              bytes.begin() + HorseRecord::kImportedBlock);

  // The old 16-bit value, sign-extended to the current 32 bits.
  const std::uint8_t low = old[kOldImportedLong];
  const std::uint8_t high = old[kOldImportedLong + 1];
  const std::uint8_t fill = (high & 0x80) != 0 ? 0xFF : 0x00;
  bytes[HorseRecord::kImportedLong] = low;
  bytes[HorseRecord::kImportedLong + 1] = high;
  bytes[HorseRecord::kImportedLong + 2] = fill;
  bytes[HorseRecord::kImportedLong + 3] = fill;
}

HorseFileBytes HorseFileBytesOf(const CurrentHorse& horse) {
  // As SaveHorseFile writes them.
  HorseFileBytes file;
  const auto record = std::copy(horse.currentHorseName.begin(), horse.currentHorseName.end(), file.begin());
  std::copy(horse.currentHorse.bytes().begin(), horse.currentHorse.bytes().end(), record);
  return file;
}

void LoadHorseBytes(const HorseFileBytes& file, CurrentHorse& horse, Messages& messages) {
  // The file's nameIndex (offsets 11..12) belongs to the slot the horse was
  // saved from; the horse keeps the slot it has in the editor now.
  const std::int16_t nameIndex = horse.currentHorse.nameIndex();
  std::copy_n(file.begin(), kHorseNameSize, horse.currentHorseName.begin());
  std::copy_n(file.begin() + kHorseNameSize, kHorseRecordSize, horse.currentHorse.bytes().begin());
  horse.currentHorse.setNameIndex(nameIndex);
  messages.Add(InformationMessage(KT("files", "情報"), KT("files", "馬データ読込完了")));
}

Status SaveHorseFile(const std::string& path, const CurrentHorse& horse, Messages& messages) {
  // The temporary file stands where opening the target stood.
  FileReplacement out;
  if (!out.Open(PathFromUtf8(path))) {
    return FailWithReason(messages, KT("files", "ファイルオープンエラー\n%1: %2"), path, out.error(), Error::fileOpen);
  }

  // File offsets: 0 the 9 name bytes, 9 the 92 record bytes.
  const bool written = out.Write(std::span<const std::uint8_t>(horse.currentHorseName)) &&
                       out.Write(std::span<const std::uint8_t>(horse.currentHorse.bytes())) && out.Commit();
  if (!written)
    return FailWithReason(
        messages, KT("files", "馬データファイルを書き込めませんでした。元のファイルはそのまま残っています。\n%1: %2"),
        path, out.error());

  messages.Add(InformationMessage(KT("files", "情報"), KT("files", "馬データ書込完了")));
  if (out.folderError()) messages.Add(UnsyncedSaveMessage(path, out.folderError()));
  return {};
}

Status ReadFileStart(const std::string& path, std::size_t count, std::vector<std::uint8_t>& bytes, std::uintmax_t& size,
                     Messages& messages) {
  std::ifstream in;
  if (const std::error_code why = OpenForReading(path, in)) {
    return FailWithReason(messages, KT("files", "ファイルオープンエラー\n%1: %2"), path, why, Error::fileOpen);
  }
  std::error_code ec;
  size = std::filesystem::file_size(PathFromUtf8(path), ec);
  std::vector<std::uint8_t> start(ec ? count : static_cast<std::size_t>(std::min<std::uintmax_t>(count, size)));
  errno = 0;
  const ReadResult read = ReadUpTo(in, start);
  const std::error_code readError = LastSystemError(std::errc::io_error);
  if (!read.ok) {
    return FailWithReason(messages, KT("files", "馬データファイルを読み込めませんでした。\n%1: %2"), path, readError);
  }
  start.resize(read.count);
  if (ec) size = read.count;
  bytes = std::move(start);
  return {};
}

Status LoadHorseFile(const std::string& path, CurrentHorse& horse, Messages& messages) {
  // A file of another size is not a horse of ours: a short one would leave a
  // horse made of two horses, a longer one is some other file.
  Status status;
  const auto file =
      ReadWholeFile(path, kHorseFileSize,
                    KT("files", "馬データファイル（101バイト）ではありません。読込を中止しました。\n%1: %2 バイト"),
                    messages, status);
  if (!file) return status;
  HorseFileBytes bytes;
  std::copy(file->begin(), file->end(), bytes.begin());
  LoadHorseBytes(bytes, horse, messages);
  return {};
}

Status ImportOldHorseFile(const std::string& path, CurrentHorse& horse, Messages& messages) {
  // A current 101-byte file among the others of another size.
  Status status;
  const auto file = ReadWholeFile(
      path, kOldHorseFileSize,
      KT("files", "旧カルドレアの馬データファイル（93バイト）ではありません。読込を中止しました。\n%1: %2 バイト"),
      messages, status);
  if (!file) return status;

  const std::int16_t nameIndex = horse.currentHorse.nameIndex();
  std::copy_n(file->begin(), kHorseNameSize, horse.currentHorseName.begin());
  OldHorseRecord old;
  std::copy_n(file->begin() + kHorseNameSize, kOldHorseRecordSize, old.begin());
  ConvertOldHorse(old, horse.currentHorse);
  horse.currentHorse.setNameIndex(nameIndex);

  messages.Add(InformationMessage(KT("files", "情報"), KT("files", "馬データ読込、変換完了")));
  return {};
}

}  // namespace kaldor
