#pragma once
// Horse data files: the current format (101 bytes: name, then record) and the
// earlier editor's format (93 bytes: name, then an 84-byte old record), which
// is only read and converted.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/game/current_horse.h"
#include "core/support/message.h"
#include "core/support/status.h"

namespace kaldor {

inline constexpr std::size_t kHorseFileSize = kHorseNameSize + kHorseRecordSize;  // 101
inline constexpr std::size_t kOldHorseRecordSize = 84;
inline constexpr std::size_t kOldHorseFileSize = kHorseNameSize + kOldHorseRecordSize;  // 93
static_assert(kHorseFileSize == 101);
static_assert(kOldHorseFileSize == 93);

using OldHorseRecord = std::array<std::uint8_t, kOldHorseRecordSize>;
// A current-format file as it lies on disk: offsets 0..8 the name, 9..100
// the record.
using HorseFileBytes = std::array<std::uint8_t, kHorseFileSize>;

// The horse as a current-format file holds it.
HorseFileBytes HorseFileBytesOf(const CurrentHorse& horse);

// A current-format file's bytes into the horse, keeping its nameIndex, then
// "馬データ読込完了": what loading a file and a horse code have in common,
// once the bytes have passed their checks.
void LoadHorseBytes(const HorseFileBytes& file, CurrentHorse& horse, Messages& messages);

// Converts an old record into the current horse by the conversion table;
// every byte outside the table keeps its value.
void ConvertOldHorse(const OldHorseRecord& old, HorseRecord& record);

// Writes name and record to a temporary file beside path and renames it over
// path. A failure is reported and the old file stays as it was:
// "ファイルオープンエラー" and Error::fileOpen when the file cannot be opened,
// Error::file when it cannot be written. On success "馬データ書込完了".
Status SaveHorseFile(const std::string& path, const CurrentHorse& horse, Messages& messages);

// Loads a current-format file into the horse, keeping its nameIndex, then
// "馬データ読込完了". Short files are refused and change nothing.
Status LoadHorseFile(const std::string& path, CurrentHorse& horse, Messages& messages);

// Up to count bytes from the start of a file, and the file's size (what
// was read when the system cannot tell it): to see what a file is before it
// is read whole. A file that cannot be opened or read is told as
// LoadHorseFile tells it, with Error::fileOpen or Error::file.
Status ReadFileStart(const std::string& path, std::size_t count, std::vector<std::uint8_t>& bytes, std::uintmax_t& size,
                     Messages& messages);

// Loads an old-format file (exactly 93 bytes) into the horse, keeping its
// nameIndex, then "馬データ読込、変換完了". Files of another size are refused
// and change nothing.
Status ImportOldHorseFile(const std::string& path, CurrentHorse& horse, Messages& messages);

}  // namespace kaldor
