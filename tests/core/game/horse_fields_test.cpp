#include "core/game/horse_fields.h"

#include <gtest/gtest.h>

#include "record_bytes.h"

#include <string>
#include <utility>
#include <vector>

namespace kaldor {
namespace {

using test::ByteSet;
using test::With;

// Opaque bytes in a pattern around a horse whose every field lies inside its
// control's range: age 3 牝, colour 1 (high bits 5), base and current weight
// 480, condition 12 (high bits 3).
HorseRecord Background() {
  HorseRecord r;
  for (std::size_t i = 0; i < kHorseRecordSize; ++i) r.bytes()[i] = static_cast<std::uint8_t>(i * 37 + 11);
  return With(
      r,
      {{4, 0x09}, {5, 0x51}, {29, 0x70}, {86, 0}, {34, 50}, {40, 5}, {41, 7}, {42, 60}, {46, 0x3C}, {47, 0}, {87, 5}});
}

HorsePage Shown(const HorseRecord& r) {
  HorsePage page;
  ShowHorse(CurrentHorse{r, {}}, page);
  return page;
}

const HorseField& Field(std::string_view key) {
  const HorseField* field = FindHorseField(key);
  EXPECT_NE(field, nullptr) << key;
  return field != nullptr ? *field : HorseFields().front();
}

// One edit of each field: the page value, the record bytes it becomes.
struct FieldCase {
  std::string_view key;
  int value;
  ByteSet changes;
};

const std::vector<FieldCase>& FieldCases() {
  static const std::vector<FieldCase> cases = {
      {"age", 5, {{4, 0x11}}},
      {"sex", 2, {{4, 0x0A}}},
      {"colour", 12, {{5, 0x5C}}},
      {"baseWeight", 500, {{29, 122}, {86, 0xF6}}},  // the current weight stays 480
      {"weight", 470, {{86, 0xFB}}},
      {"speed", 200, {{30, 200}}},
      {"speedMax", 201, {{36, 201}}},
      {"stamina", 202, {{31, 202}}},
      {"staminaMax", 203, {{37, 203}}},
      {"guts", 204, {{32, 204}}},
      {"gutsMax", 205, {{38, 205}}},
      {"temper", 206, {{33, 206}}},
      {"temperMax", 207, {{39, 207}}},
      {"condition", 9, {{46, 0x39}}},
      {"fatigue", 77, {{87, 77}}},
      {"fatigueRecovery", 88, {{42, 88}}},
      {"dirtAptitude", 9, {{40, 9}}},
      {"health", 3, {{41, 3}}},
      {"jockeyPriority", 99, {{34, 99}}},
      {"growthType", 254, {{35, 254}}},
  };
  return cases;
}

TEST(HorseFieldsTest, AreTheEditKeysInTheOrderOfTheJsonOutput) {
  std::vector<std::string_view> keys;
  for (const HorseField& field : HorseFields()) keys.push_back(field.key);
  EXPECT_EQ(keys, (std::vector<std::string_view>{"age",          "sex",       "colour",         "baseWeight",
                                                 "weight",       "speed",     "speedMax",       "stamina",
                                                 "staminaMax",   "guts",      "gutsMax",        "temper",
                                                 "temperMax",    "condition", "fatigue",        "fatigueRecovery",
                                                 "dirtAptitude", "health",    "jockeyPriority", "growthType"}));
  ASSERT_EQ(FieldCases().size(), HorseFields().size());
  EXPECT_EQ(FindHorseField("specialState"), nullptr);
  EXPECT_EQ(FindHorseField("Speed"), nullptr);
}

// Each field's label is translated in every language of the catalogue: a
// missing translation would show the Japanese.
TEST(HorseFieldsTest, EveryFieldHasItsLabel) {
  for (const HorseField& field : HorseFields()) {
    for (const Language language : kLanguages) {
      if (language == kLanguages[0]) continue;
      EXPECT_NE(FieldLabel(field, language), FieldLabel(field, kLanguages[0])) << field.key;
    }
  }
  EXPECT_EQ(FieldLabel(*FindHorseField("speedMax"), Language::ja), "スピード最大");
  EXPECT_EQ(FieldLabel(*FindHorseField("speedMax"), Language::en), "Speed max");
}

// Each field through the page into the record and back: exactly its own
// bytes change, and the page shows the value again with nothing else moved.
TEST(HorseFieldsTest, EveryFieldRoundTripsThroughTheRecord) {
  for (const FieldCase& c : FieldCases()) {
    const HorseField& field = Field(c.key);
    const HorseRecord before = Background();
    HorsePage page = Shown(before);
    ASSERT_NE(FieldValue(field, page), c.value) << c.key;
    SetFieldValue(field, page, c.value);
    HorseRecord after = before;
    CollectHorse(page, after);
    EXPECT_EQ(after, With(before, c.changes)) << c.key;
    EXPECT_EQ(Shown(after), page) << c.key;
  }
}

// Both ends of every range survive the record. The current weight is kept
// in steps of two from the base, and both its ends are odd: it is left to
// the weight cases of CollectHorseTest.
TEST(HorseFieldsTest, EveryFieldKeepsBothEndsOfItsRange) {
  for (const HorseField& field : HorseFields()) {
    if (field.key == "weight") continue;
    for (const int value : {field.range.min, field.range.max}) {
      HorsePage page = Shown(Background());
      SetFieldValue(field, page, value);
      HorseRecord record = Background();
      CollectHorse(page, record);
      EXPECT_EQ(FieldValue(field, Shown(record)), value) << field.key << " " << value;
    }
  }
}

TEST(HorseFieldsTest, ListsAndSpinnersOwnTheirPageValue) {
  HorsePage page;
  page.sex = 1;
  SetFieldValue(Field("sex"), page, std::nullopt);
  SetFieldValue(Field("speed"), page, std::nullopt);  // a spinner always holds a number
  SetFieldValue(Field("colour"), page, 3);
  EXPECT_EQ(page.sex, std::nullopt);
  EXPECT_EQ(page.speed, 0);
  EXPECT_EQ(page.colour, 3);
  EXPECT_EQ(FieldValue(Field("dirtAptitude"), page), 1);
}

TEST(HorseFieldsTest, ShowsValuesAsTheListDoes) {
  HorsePage page = Shown(Background());
  page.speed = 90, page.speedMax = 120, page.colour = 7, page.sex.reset();
  const struct {
    std::string_view key;
    std::optional<int> value;
    std::string text;
    std::string listed;
    std::string english;
    std::string listedInEnglish;
  } cases[] = {
      {"speed", 90, "90", "90/120", "90", "90/120"},   {"speedMax", 120, "120", "120", "120", "120"},
      {"colour", 7, "白毛", "白毛", "White", "White"}, {"colour", 15, "ﾒﾝｺ白毛", "白毛", "Hooded white", "White"},
      {"colour", 16, "", "白毛", "", "White"},         {"sex", -1, "", "", "", ""},
      {"sex", std::nullopt, "", "", "", ""},           {"condition", 12, "12", "12", "12", "12"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldText(Field(c.key), c.value), c.text) << c.key;
    EXPECT_EQ(ListedText(Field(c.key), page), c.listed) << c.key;
    EXPECT_EQ(FieldText(Field(c.key), c.value, Language::en), c.english) << c.key;
    EXPECT_EQ(ListedText(Field(c.key), page, Language::en), c.listedInEnglish) << c.key;
  }
  // Without a language, the one in force.
  SetLanguage(Language::en);
  const std::string english = ListedText(Field("colour"), page);
  SetLanguage(Language::ja);
  EXPECT_EQ(english, "White");
}

// Every entry of both lists, in the record's order, in both languages.
TEST(HorseFieldsTest, ListEntriesInBothLanguages) {
  EXPECT_EQ(ChoiceTexts(Field("sex"), Language::ja), (std::vector<std::string>{"牡", "牝", "騙", "法"}));
  EXPECT_EQ(ChoiceTexts(Field("sex"), Language::en),
            (std::vector<std::string>{"Male", "Female", "Gelding", "Unknown"}));
  EXPECT_EQ(
      ChoiceTexts(Field("colour"), Language::ja),
      (std::vector<std::string>{"栗毛", "鹿毛", "黒鹿毛", "栃栗毛", "青鹿毛", "芦毛", "青毛", "白毛", "ﾒﾝｺ栗毛",
                                "ﾒﾝｺ鹿毛", "ﾒﾝｺ黒鹿毛", "ﾒﾝｺ栃栗毛", "ﾒﾝｺ青鹿毛", "ﾒﾝｺ芦毛", "ﾒﾝｺ青毛", "ﾒﾝｺ白毛"}));
  EXPECT_EQ(
      ChoiceTexts(Field("colour"), Language::en),
      (std::vector<std::string>{"Chestnut", "Bay", "Dark bay", "Liver chestnut", "Brown", "Grey", "Black", "White",
                                "Hooded chestnut", "Hooded bay", "Hooded dark bay", "Hooded liver chestnut",
                                "Hooded brown", "Hooded grey", "Hooded black", "Hooded white"}));
  EXPECT_TRUE(ChoiceTexts(Field("speed")).empty());
  // A list's positions are its entries'.
  for (const HorseField& field : HorseFields()) {
    if (field.isList()) {
      EXPECT_EQ(field.range.min, 0) << field.key;
      EXPECT_EQ(static_cast<std::size_t>(field.range.max) + 1, field.choices.size()) << field.key;
    }
  }
}

// Typed text finds its entry in either language, whatever the language in
// force: the Japanese exactly, the English in any case.
TEST(HorseFieldsTest, FindsListEntriesByTheirTextInEitherLanguage) {
  const struct {
    std::string_view key;
    std::string_view text;
    std::optional<int> position;
  } cases[] = {
      {"sex", "法", 3},
      {"colour", "栗毛", 0},
      {"colour", "ﾒﾝｺ白毛", 15},
      {"sex", "Female", 1},
      {"sex", "gelding", 2},
      {"sex", "UNKNOWN", 3},
      {"colour", "dark bay", 2},
      {"colour", "Hooded Liver Chestnut", 11},
      {"colour", "白", std::nullopt},
      {"colour", "7", std::nullopt},
      {"colour", "darkbay", std::nullopt},
      {"colour", "Dark bay ", std::nullopt},
      {"colour", "", std::nullopt},
      {"sex", "Chestnut", std::nullopt},  // another list's entry
      {"speed", "0", std::nullopt},
  };
  for (const Language language : {Language::ja, Language::en}) {
    SetLanguage(language);
    for (const auto& c : cases) EXPECT_EQ(ChoicePosition(Field(c.key), c.text), c.position) << c.key << " " << c.text;
  }
  SetLanguage(Language::ja);
}

// The page's words for every field, in the page's order.
TEST(PageChangesTest, NamesEveryFieldInThePagesWords) {
  const HorsePage before = Shown(Background());
  HorsePage after = before;
  for (const FieldCase& c : FieldCases()) SetFieldValue(Field(c.key), after, c.value);
  after.returnToNormal = true;
  EXPECT_EQ(PageChanges(before, after, 100),
            "年齢 5 性別 騙 毛色 ﾒﾝｺ青鹿毛 基準体重 500 現体重 470 スピード 200 スピード最大 201 スタミナ 202 "
            "スタミナ最大 203 勝負根性 204 勝負根性最大 205 気性 206 気性最大 207 調子 9 疲労 77 疲労回復度 88 "
            "ダート適正 9 健康 3 騎手優先度 99 成長型 254 普通に戻す");
  EXPECT_EQ(PageChanges(before, after), "年齢 5 性別 騙 毛色 ﾒﾝｺ青鹿毛 ほか18項目");
  EXPECT_EQ(PageChanges(before, before), "");
  SetLanguage(Language::en);
  const std::string english = PageChanges(before, after);
  SetLanguage(Language::ja);
  EXPECT_EQ(english, "Age 5 Sex Gelding Colour Hooded brown and 18 more");
}

TEST(PageChangesTest, ListsWithoutAnEntryAreNotNamed) {
  const HorsePage before = Shown(Background());
  HorsePage after = before;
  after.sex.reset();
  after.colour = 16;
  after.speed = 1;
  EXPECT_EQ(PageChanges(before, after), "スピード 1");
}

}  // namespace
}  // namespace kaldor
