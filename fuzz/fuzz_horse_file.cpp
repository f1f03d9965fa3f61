// Horse files are whatever the user picks in the open dialog. A file the
// loader refuses must change nothing; one it takes must keep the editor's
// name slot; and the page built from any loaded horse must collect back into
// the record without touching a byte the page does not own.
//
// Input: the file's bytes. The same bytes, read again from the front, are the
// edits made on the page before it is collected.

#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <optional>
#include <string_view>
#include <utility>

#include "core/files/horse_file.h"
#include "core/game/horse_page.h"
#include "core/support/message.h"
#include "fuzz_check.h"

namespace kaldor::fuzz {
namespace {

// One file for the whole run, rewritten for every input and removed at exit.
struct ScratchFile {
  ScratchFile()
      : path((std::filesystem::temp_directory_path() / ("kaldor-fuzz-horse-" + std::to_string(getpid()) + ".bin"))
                 .string()) {}
  ~ScratchFile() {
    std::error_code ec;
    std::filesystem::remove(path, ec);
  }
  const std::string path;
};

void WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size) {
  // A new file each time: cutting an existing one to length 0 makes some file
  // systems flush it to disk on close, which costs more than the whole run.
  std::error_code ec;
  std::filesystem::remove(path, ec);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  out.close();
  KALDOR_REQUIRE(out.good());
}

// A horse as a console read leaves it: every byte set, the name slot not 0.
CurrentHorse StartingHorse() {
  CurrentHorse horse;
  auto& bytes = horse.currentHorse.bytes();
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 29));
  horse.currentHorse.setNameIndex(0x0123);
  horse.currentHorseName = {36, 33, 66, 0, 37, 38, 39, 40, 41};
  return horse;
}

bool InRange(const std::optional<int>& v, int min, int max) { return v && *v >= min && *v <= max; }

// What ShowHorse puts on the page lies inside every spinner's range.
void CheckPageInRange(const HorsePage& page) {
  using namespace range;
  KALDOR_REQUIRE(kAge.Contains(page.age));
  KALDOR_REQUIRE(InRange(page.sex, 0, 3));
  KALDOR_REQUIRE(InRange(page.colour, 0, 15));
  KALDOR_REQUIRE(kBaseWeight.Contains(page.baseWeight) && kWeight.Contains(page.weight));
  for (const int v : {page.speed, page.speedMax, page.stamina, page.staminaMax, page.guts, page.gutsMax, page.temper,
                      page.temperMax}) {
    KALDOR_REQUIRE(kAbility.Contains(v));
  }
  KALDOR_REQUIRE(kCondition.Contains(page.condition));
  KALDOR_REQUIRE(kFatigue.Contains(page.fatigue));
  KALDOR_REQUIRE(kFatigueRecovery.Contains(page.fatigueRecovery));
  KALDOR_REQUIRE(kDirtAptitude.Contains(page.dirtAptitude));
  KALDOR_REQUIRE(kHealth.Contains(page.health));
  KALDOR_REQUIRE(kJockeyPriority.Contains(page.jockeyPriority));
  KALDOR_REQUIRE(kGrowthType.Contains(page.growthType));
  KALDOR_REQUIRE(!page.returnToNormal);
}

// Edits as a script could make them: any int, any list position.
void EditPage(InputReader& edits, HorsePage& page) {
  const std::uint8_t which = edits.Byte();
  int* const fields[] = {
      &page.age,       &page.baseWeight,     &page.weight,    &page.speed,           &page.speedMax,
      &page.stamina,   &page.staminaMax,     &page.guts,      &page.gutsMax,         &page.temper,
      &page.temperMax, &page.condition,      &page.fatigue,   &page.fatigueRecovery, &page.dirtAptitude,
      &page.health,    &page.jockeyPriority, &page.growthType};
  for (int* field : fields) {
    if ((edits.Byte() & 1u) != 0) *field = edits.Int32();
  }
  if ((which & 1u) != 0) page.sex = edits.Int32();
  if ((which & 2u) != 0) page.sex.reset();
  if ((which & 4u) != 0) page.colour = edits.Int32();
  if ((which & 8u) != 0) page.colour.reset();
  page.returnToNormal = (which & 16u) != 0;
}

// Collecting owns ageSex, the low half of coatColour and condition, the
// weights, the abilities through fatigueRecovery, fatigue, and specialState
// (cleared, only when asked). Everything else must come out as it went in.
void CheckCollect(const CurrentHorse& horse, const HorsePage& page) {
  HorseRecord record = horse.currentHorse;
  CollectHorse(page, record);
  const auto& before = horse.currentHorse.bytes();
  const auto& after = record.bytes();
  for (std::size_t i = 0; i < before.size(); ++i) {
    const bool owned = i == HorseRecord::kAgeSex || i == HorseRecord::kBaseWeight ||
                       (i >= HorseRecord::kSpeed && i <= HorseRecord::kFatigueRecovery) ||
                       i == HorseRecord::kWeightOffset || i == HorseRecord::kFatigue;
    if (i == HorseRecord::kCoatColour || i == HorseRecord::kCondition) {
      KALDOR_REQUIRE((after[i] & 0xF0u) == (before[i] & 0xF0u));
    } else if (i == HorseRecord::kSpecialState) {
      KALDOR_REQUIRE(after[i] == (page.returnToNormal ? 0 : before[i]));
    } else if (!owned) {
      KALDOR_REQUIRE(after[i] == before[i]);
    }
  }
  // A page shown from the collected record is a page in range again.
  CurrentHorse collected = horse;
  collected.currentHorse = record;
  HorsePage shown;
  ShowHorse(collected, shown);
  CheckPageInRange(shown);
}

void ShowEditCollect(const CurrentHorse& horse, const std::uint8_t* data, std::size_t size) {
  HorsePage page;
  ShowHorse(horse, page);
  CheckPageInRange(page);
  CheckCollect(horse, page);
  InputReader edits(data, size);
  EditPage(edits, page);
  CheckCollect(horse, page);
}

void CheckRefused(Status status, const Messages& said) {
  KALDOR_REQUIRE(status.error() == Error::file);
  KALDOR_REQUIRE(said.list().size() == 1 && said.list()[0].RenderCaption() == "File Error!" &&
                 said.list()[0].kind == MessageKind::error);
}

void CheckTaken(Status status, const Messages& said, std::string_view text) {
  KALDOR_REQUIRE(status.ok());
  KALDOR_REQUIRE(said.list().size() == 1 && said.list()[0].Render() == text &&
                 said.list()[0].RenderCaption() == "情報" && said.list()[0].kind == MessageKind::information);
}

}  // namespace
}  // namespace kaldor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kaldor;
  using namespace kaldor::fuzz;

  static const ScratchFile scratch;
  const std::string& path = scratch.path;
  WriteFile(path, data, size);
  const CurrentHorse start = StartingHorse();

  {
    // The current format: exactly 101 bytes, name then record.
    CurrentHorse horse = start;
    Messages said;
    const Status status = LoadHorseFile(path, horse, said);
    if (size != kHorseFileSize) {
      CheckRefused(status, said);
      KALDOR_REQUIRE(horse == start);
    } else {
      CheckTaken(status, said, "馬データ読込完了");
      KALDOR_REQUIRE(horse.currentHorse.nameIndex() == start.currentHorse.nameIndex());
      for (std::size_t i = 0; i < kHorseNameSize; ++i) KALDOR_REQUIRE(horse.currentHorseName[i] == data[i]);
      for (std::size_t i = 0; i < kHorseRecordSize; ++i) {
        if (i == HorseRecord::kNameIndex || i == HorseRecord::kNameIndex + 1) continue;
        KALDOR_REQUIRE(horse.currentHorse.bytes()[i] == data[kHorseNameSize + i]);
      }
    }
    ShowEditCollect(horse, data, size);
  }

  {
    // The old format: exactly 93 bytes, converted into the horse in the editor.
    CurrentHorse horse = start;
    Messages said;
    const Status status = ImportOldHorseFile(path, horse, said);
    if (size != kOldHorseFileSize) {
      CheckRefused(status, said);
      KALDOR_REQUIRE(horse == start);
    } else {
      CheckTaken(status, said, "馬データ読込、変換完了");
      for (std::size_t i = 0; i < kHorseNameSize; ++i) KALDOR_REQUIRE(horse.currentHorseName[i] == data[i]);
      const std::uint8_t* old = data + kHorseNameSize;
      // The bytes the old record does not feed, nameIndex among them.
      const auto& now = horse.currentHorse.bytes();
      const auto& was = start.currentHorse.bytes();
      const std::pair<std::size_t, std::size_t> kept[] = {{0, 3},   {6, 28},  {35, 35}, {43, 45},
                                                          {48, 55}, {78, 85}, {89, 91}};
      for (const auto& [first, last] : kept) {
        for (std::size_t i = first; i <= last; ++i) KALDOR_REQUIRE(now[i] == was[i]);
      }
      // The old signed 16-bit value, sign-extended.
      const std::uint8_t fill = (old[67] & 0x80u) != 0 ? 0xFF : 0x00;
      KALDOR_REQUIRE(now[56] == old[66] && now[57] == old[67] && now[58] == fill && now[59] == fill);
    }
    ShowEditCollect(horse, data, size);
  }
  return 0;
}
