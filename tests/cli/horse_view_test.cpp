// The horse as kaldor-cli shows and edits it, in-process: every field of the
// horse page through `horse set`'s edits, the JSON and text output and the
// list line.

#include "cli/horse_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/game/horse_fields.h"
#include "core/support/text_scans.h"

namespace kaldor::cli {
namespace {

// Age 3 牝, 白毛 with high bits, base weight 600, current 596, named サクラ;
// the bytes the editor does not own carry a pattern.
CurrentHorse TestHorse() {
  CurrentHorse horse;
  auto& b = horse.currentHorse.bytes();
  for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(0x40 + i);
  const std::pair<std::size_t, std::uint8_t> fields[] = {
      {2, 3},   {3, 0},   {4, 0x05},  {5, 0xA7}, {29, 0xAC}, {30, 90},  {31, 80}, {32, 70},
      {33, 60}, {34, 50}, {35, 2},    {36, 120}, {37, 110},  {38, 100}, {39, 90}, {40, 5},
      {41, 7},  {42, 60}, {46, 0x3C}, {47, 3},   {86, 0xFE}, {87, 5}};
  for (const auto& [offset, value] : fields) b[offset] = value;
  horse.currentHorseName = {0x24, 0x21, 0x42, 0x00, 0x25, 0x26, 0x27, 0x28, 0x29};
  return horse;
}

HorsePage Shown(const CurrentHorse& horse) {
  HorsePage page;
  ShowHorse(horse, page);
  return page;
}

HorsePage Edited(HorsePage page, const std::string& text) {
  const auto edit = ParseHorseEdit(text);
  const auto* usage = std::get_if<UsageError>(&edit);
  EXPECT_EQ(usage, nullptr) << text << ": " << (usage != nullptr ? usage->text : "");
  if (usage == nullptr) ApplyHorseEdit(std::get<HorseEdit>(edit), page);
  return page;
}

// One edit per field as typed, the value JSON then holds and the text line.
struct EditCase {
  std::string edit;
  std::string key;
  int value;
  std::string line;
};

const std::vector<EditCase>& EditCases() {
  static const std::vector<EditCase> cases = {
      {"age=5", "age", 5, "age: 5"},
      {"sex=騙", "sex", 2, "sex: 2 (騙)"},
      {"colour=12", "colour", 12, "colour: 12 (ﾒﾝｺ青鹿毛)"},
      {"baseWeight=500", "baseWeight", 500, "baseWeight: 500"},
      {"weight=470", "weight", 470, "weight: 470"},
      {"speed=200", "speed", 200, "speed: 200"},
      {"speedMax=201", "speedMax", 201, "speedMax: 201"},
      {"stamina=202", "stamina", 202, "stamina: 202"},
      {"staminaMax=203", "staminaMax", 203, "staminaMax: 203"},
      {"guts=204", "guts", 204, "guts: 204"},
      {"gutsMax=205", "gutsMax", 205, "gutsMax: 205"},
      {"temper=206", "temper", 206, "temper: 206"},
      {"temperMax=207", "temperMax", 207, "temperMax: 207"},
      {"condition=9", "condition", 9, "condition: 9"},
      {"fatigue=77", "fatigue", 77, "fatigue: 77"},
      {"fatigueRecovery=88", "fatigueRecovery", 88, "fatigueRecovery: 88"},
      {"dirtAptitude=9", "dirtAptitude", 9, "dirtAptitude: 9"},
      {"health=3", "health", 3, "health: 3"},
      {"jockeyPriority=99", "jockeyPriority", 99, "jockeyPriority: 99"},
      {"growthType=254", "growthType", 254, "growthType: 254"},
  };
  return cases;
}

// Each field: the edit onto the page, the page into the record, the record
// read back as `horse get` shows it.
TEST(HorseViewTest, EveryFieldRoundTripsThroughEditRecordAndOutput) {
  std::vector<std::string> covered;
  for (const EditCase& c : EditCases()) {
    CurrentHorse horse = TestHorse();
    const HorsePage page = Edited(Shown(horse), c.edit);
    CollectHorse(page, horse.currentHorse);
    const HorsePage again = Shown(horse);
    const auto json = HorseJson(horse, again, std::nullopt);
    EXPECT_EQ(json.at(c.key), c.value) << c.edit;
    const std::string text = HorseText(horse, again, std::nullopt);
    EXPECT_NE(text.find("\n" + c.line + "\n"), std::string::npos) << c.edit << "\n" << text;
    covered.push_back(c.key);
  }
  std::vector<std::string> keys;
  for (const HorseField& field : HorseFields()) keys.emplace_back(field.key);
  EXPECT_EQ(covered, keys);
}

TEST(HorseViewTest, ListsTakeTheirEntryOrTheirPosition) {
  const HorsePage page = Shown(TestHorse());
  EXPECT_EQ(Edited(page, "sex=法").sex, 3);
  EXPECT_EQ(Edited(page, "sex=0").sex, 0);
  EXPECT_EQ(Edited(page, "colour=栗毛").colour, 0);
  EXPECT_EQ(Edited(page, "colour=ﾒﾝｺ白毛").colour, 15);
  EXPECT_EQ(Edited(page, "colour=15").colour, 15);
  EXPECT_EQ(Edited(page, "sex=Gelding").sex, 2);
  EXPECT_EQ(Edited(page, "colour=hooded grey").colour, 13);
  // Numbers by the rule of every numeric input.
  EXPECT_EQ(Edited(page, "speed=２００").speed, 200);
  EXPECT_EQ(Edited(page, "speed= 5").speed, 5);
  EXPECT_EQ(Edited(page, "baseWeight=+480").baseWeight, 480);
}

// Just outside each control's range, or not a whole number: refused, with
// the value and the key named.
TEST(HorseViewTest, ValuesOutsideAControlAreRefused) {
  std::vector<std::string> edits;
  for (const HorseField& field : HorseFields()) {
    edits.push_back(std::string(field.key) + "=" + std::to_string(field.range.min - 1));
    edits.push_back(std::string(field.key) + "=" + std::to_string(field.range.max + 1));
    edits.push_back(std::string(field.key) + "=1.5");
  }
  edits.insert(edits.end(), {"sex=牡馬", "colour=白", "age=", "speed=5x", "speed=1e2"});
  for (const std::string& edit : edits) {
    const auto parsed = ParseHorseEdit(edit);
    const auto* usage = std::get_if<UsageError>(&parsed);
    ASSERT_NE(usage, nullptr) << edit;
    const auto equals = edit.find('=');
    EXPECT_EQ(usage->text,
              "「" + edit.substr(equals + 1) + "」は " + edit.substr(0, equals) + " に入れられる値ではありません。");
  }
  const auto unknown = ParseHorseEdit("specialState=0");
  ASSERT_TRUE(std::holds_alternative<UsageError>(unknown));
  EXPECT_EQ(std::get<UsageError>(unknown).text, "馬の項目に「specialState」はありません。");
}

TEST(HorseViewTest, JsonHoldsEveryFieldInOrder) {
  const CurrentHorse horse = TestHorse();
  EXPECT_EQ(HorseJson(horse, Shown(horse), HorsePlace{1, 0x800F0A10}).dump(),
            "{\"number\":1,\"address\":\"800F0A10\",\"nameIndex\":3,\"nameAddress\":\"800EF482\","
            "\"name\":\"サクラ\",\"nameBytes\":\"242142002526272829\",\"age\":2,\"sex\":1,\"colour\":7,"
            "\"baseWeight\":600,\"weight\":596,\"speed\":90,\"speedMax\":120,\"stamina\":80,\"staminaMax\":110,"
            "\"guts\":70,\"gutsMax\":100,\"temper\":60,\"temperMax\":90,\"condition\":12,\"fatigue\":5,"
            "\"fatigueRecovery\":60,\"dirtAptitude\":5,\"health\":7,\"jockeyPriority\":50,\"growthType\":2,"
            "\"specialState\":3,\"record\":\"" +
                HexBytes(horse.currentHorse.bytes()) + "\"}");
  // A list without a selection is null.
  HorsePage page = Shown(horse);
  page.sex.reset();
  EXPECT_EQ(HorseJson(horse, page, std::nullopt).at("sex"), nullptr);
  EXPECT_EQ(HorseText(horse, page, std::nullopt).find("sex: null\n") != std::string::npos, true);
}

TEST(HorseViewTest, ListLineAndHeader) {
  EXPECT_EQ(HorseListHeader(),
            "number\taddress\tname\tage\tsex\tcolour\tspeed\tstamina\tguts\ttemper\tcondition\tfatigue");
  EXPECT_EQ(HorseListLine(ListedHorse{1, 0x800F0A10, TestHorse()}),
            "1\t800F0A10\tサクラ\t2\t牝\t白毛\t90/120\t80/110\t70/100\t60/90\t12\t5");
  SetLanguage(Language::en);
  const std::string english = HorseListLine(ListedHorse{1, 0x800F0A10, TestHorse()});
  const std::string header = HorseListHeader();
  SetLanguage(Language::ja);
  EXPECT_EQ(english, "1\t800F0A10\tサクラ\t2\tFemale\tWhite\t90/120\t80/110\t70/100\t60/90\t12\t5");
  EXPECT_EQ(header, HorseListHeader());  // the keys are the same in every language
}

// `horse set --help` names every key with its range and a list's entries,
// in the language in force; an entry of more than one word is quoted, and a
// line holds at most eight entries and stays within 100 columns.
TEST(HorseViewTest, EditHelpListsEveryKey) {
  const std::string japanese = HorseEditKeysHelp();
  EXPECT_EQ(japanese.substr(0, japanese.find("  baseWeight")),
            "EDITのキー（KEY=VALUE。リストは位置か項目で指定）:\n"
            "  age              1..64\n"
            "  sex              0..3: 牡 牝 騙 法\n"
            "  colour           0..15: 栗毛 鹿毛 黒鹿毛 栃栗毛 青鹿毛 芦毛 青毛 白毛\n"
            "                    ﾒﾝｺ栗毛 ﾒﾝｺ鹿毛 ﾒﾝｺ黒鹿毛 ﾒﾝｺ栃栗毛 ﾒﾝｺ青鹿毛 ﾒﾝｺ芦毛 ﾒﾝｺ青毛 ﾒﾝｺ白毛\n");
  SetLanguage(Language::en);
  const std::string help = HorseEditKeysHelp();
  SetLanguage(Language::ja);
  EXPECT_EQ(help.substr(0, help.find("  baseWeight")),
            "EDIT keys (KEY=VALUE; a list takes its position or its entry):\n"
            "  age              1..64\n"
            "  sex              0..3: Male Female Gelding Unknown\n"
            "  colour           0..15: Chestnut Bay \"Dark bay\" \"Liver chestnut\" Brown Grey Black White\n"
            "                    \"Hooded chestnut\" \"Hooded bay\" \"Hooded dark bay\" \"Hooded liver chestnut\"\n"
            "                    \"Hooded brown\" \"Hooded grey\" \"Hooded black\" \"Hooded white\"\n");
  for (const HorseField& field : HorseFields()) {
    std::string line = "\n  " + std::string(field.key);
    line.resize(std::max<std::size_t>(line.size() + 1, 20), ' ');
    line += std::to_string(field.range.min) + ".." + std::to_string(field.range.max);
    EXPECT_NE(help.find(line), std::string::npos) << line;
  }
  // The buttons by the window's English captions.
  EXPECT_NE(help.find("\n  max              press \"All MAX\""), std::string::npos);
  EXPECT_NE(help.find("\n  normal           tick \"Back to normal\""), std::string::npos);
}

}  // namespace
}  // namespace kaldor::cli
