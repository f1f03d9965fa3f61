#include "core/game/horse_fields.h"

#include <gtest/gtest.h>

#include "record_bytes.h"

#include <set>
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

// The offsets a page edit changes in the record.
std::set<std::size_t> Changed(const HorseRecord& before, const HorseRecord& after) {
  std::set<std::size_t> offsets;
  for (std::size_t i = 0; i < kHorseRecordSize; ++i) {
    if (before.bytes()[i] != after.bytes()[i]) offsets.insert(i);
  }
  return offsets;
}

// A value of the field's range other than the one the page shows.
int OtherValue(const HorseField& field, const HorsePage& page) {
  const std::optional<int> shown = FieldValue(field, page);
  return shown == field.range.max ? field.range.min : field.range.max;
}

// Edits of the fields with the record bytes each becomes: the page value,
// the bytes. (A new field is covered by the tests over the whole table
// below; a case here also pins its bytes.)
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

// Each field is found by its key and by no other; a key is matched exactly.
TEST(HorseFieldsTest, EachFieldIsFoundByItsOwnKey) {
  std::set<std::string_view> keys;
  for (const HorseField& field : HorseFields()) {
    EXPECT_TRUE(keys.insert(field.key).second) << field.key << " is the key of two fields";
    EXPECT_EQ(FindHorseField(field.key), &field) << field.key;
  }
  EXPECT_EQ(FindHorseField("specialState"), nullptr);
  EXPECT_EQ(FindHorseField("Speed"), nullptr);
  EXPECT_EQ(FindHorseField(""), nullptr);
}

// Each field's label and page label are translated in every language of the
// catalogue (a missing translation would show the Japanese); the page's
// words are the label's in Japanese, shorter only in a translation where
// the page has no room.
TEST(HorseFieldsTest, EveryFieldHasItsLabels) {
  for (const HorseField& field : HorseFields()) {
    EXPECT_FALSE(field.label.source.empty()) << field.key;
    EXPECT_EQ(PageLabel(field, kLanguages[0]), FieldLabel(field, kLanguages[0])) << field.key;
    for (const Language language : kLanguages) {
      if (language == kLanguages[0]) continue;
      EXPECT_NE(FieldLabel(field, language), FieldLabel(field, kLanguages[0])) << field.key;
      EXPECT_NE(PageLabel(field, language), PageLabel(field, kLanguages[0])) << field.key;
    }
  }
  const struct {
    std::string_view key;
    std::string japanese, english, englishOnThePage;
  } cases[] = {
      {"speedMax", "スピード最大", "Speed max", "Speed max"},
      {"baseWeight", "基準体重", "Base weight", "Base wt."},
      {"jockeyPriority", "騎手優先度", "Jockey priority", "Jockey pri"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FieldLabel(Field(c.key), Language::ja), c.japanese);
    EXPECT_EQ(FieldLabel(Field(c.key), Language::en), c.english);
    EXPECT_EQ(PageLabel(Field(c.key), Language::en), c.englishOnThePage);
  }
}

// Each edit through the page into the record and back: exactly its own
// bytes change, and the page shows the value again with nothing else moved.
TEST(HorseFieldsTest, EditsBecomeTheirBytesAndShowAgain) {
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

// Every field of the table at both ends of its range and just beyond them:
// put on the page, collected into the record, the record's byte holds it (a
// field the table stores by its accessor), and shown again it is the value,
// or beyond the range the nearest end; a list's position beyond its entries
// is stored as one of them. Nothing else on the page moves but the current
// weight, which is kept as a difference from the base in steps of two; both
// its own ends are odd, so it is left to the weight cases of
// CollectHorseTest.
TEST(HorseFieldsTest, EveryFieldRoundTripsAtTheEndsOfItsRangeAndBeyond) {
  for (const HorseField& field : HorseFields()) {
    if (field.key == "weight") continue;
    const SpinnerRange range = field.range;
    for (const int value : {range.min, range.max, range.min - 1, range.max + 1}) {
      const HorseRecord before = Background();
      HorsePage page = Shown(before);
      SetFieldValue(field, page, value);
      HorseRecord record = before;
      CollectHorse(page, record);
      const HorsePage again = Shown(record);
      const std::optional<int> shown = FieldValue(field, again);
      if (range.Contains(value) || !field.isList()) {
        EXPECT_EQ(shown, range.Clamp(value)) << field.key << " " << value;
      } else {
        ASSERT_TRUE(shown.has_value()) << field.key << " " << value;
        EXPECT_TRUE(range.Contains(*shown)) << field.key << " " << value << " shows " << *shown;
      }
      if (field.read != nullptr && shown) {
        const int stored = (record.*field.read)();
        EXPECT_EQ(field.store == FieldStore::lowNibble ? stored & 0x0F : stored, *shown) << field.key << " " << value;
      }
      HorsePage expected = Shown(before);
      SetFieldValue(field, expected, shown);
      if (field.key == "baseWeight") expected.weight = again.weight;  // a difference from the base
      EXPECT_EQ(again, expected) << field.key << " " << value;
    }
  }
}

// A field the table stores by its accessor owns one byte of the record,
// which no other field's edit touches, and its accessor reads that byte:
// two rows on one accessor, or an accessor of another field's byte, would
// write one field over another.
TEST(HorseFieldsTest, EveryStoredFieldOwnsAByteOfItsOwn) {
  std::vector<std::pair<const HorseField*, std::set<std::size_t>>> touched;
  for (const HorseField& field : HorseFields()) {
    const HorseRecord before = Background();
    HorsePage page = Shown(before);
    SetFieldValue(field, page, OtherValue(field, page));
    HorseRecord after = before;
    CollectHorse(page, after);
    touched.emplace_back(&field, Changed(before, after));
    EXPECT_FALSE(touched.back().second.empty()) << field.key << ": the edit changed nothing";
  }
  for (const auto& [field, offsets] : touched) {
    if (field->store == FieldStore::worked) continue;
    ASSERT_EQ(offsets.size(), 1u) << field->key;
    const std::size_t offset = *offsets.begin();
    HorseRecord probe;
    probe.bytes()[offset] = 0x5A;
    EXPECT_EQ((probe.*field->read)(), 0x5A) << field->key << " reads another byte than offset " << offset;
    for (const auto& [other, others] : touched) {
      if (other != field) {
        EXPECT_EQ(others.count(offset), 0u) << other->key << " touches " << field->key << "'s byte";
      }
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
