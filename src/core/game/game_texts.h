#pragma once
// What the ranch and horse operations say to the user.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

inline constexpr Text kGameTexts[] = {
    // {0}: address ("800F1370"), {1}: size.
    {"game.outside-ram",
     "アドレス {0} からの {1} バイトはPSのメインRAM(2MB)の外にあるため、読み書きしませんでした。",
     "The {1} bytes from address {0} lie outside the PlayStation's main RAM (2 MB), "
     "so they were not read or written."},
    {"game.funds-unreadable",
     "資金の欄を -2147483648 から 2147483647 までの整数として読めないため、何も送信しませんでした。",
     "The funds box cannot be read as a whole number from -2147483648 to 2147483647, so nothing was sent."},
    // A spinner's text that is no number of its range. {0}: what the page
    // calls the box, {1} and {2}: the range.
    {"game.number-unreadable",
     "{0}の欄を {1} から {2} までの整数として読めないため、何もしませんでした。",
     "The {0} box cannot be read as a whole number from {1} to {2}, so nothing was done."},
    // A horse of a list whose record is 92 zero bytes: a slot the game does
    // not use, shown in place of the name, with nothing else.
    {"game.empty-slot", "（空き）", "(empty)"},
    // {0}: the text as typed.
    {"game.bad-base-address",
     "ベースアドレス「{0}」を16進数のアドレスとして読めません。\n何も送信していません。",
     "The base address \"{0}\" cannot be read as a hexadecimal address.\nNothing was sent."},
};
consteval const Text& GameText(std::string_view key) { return FindText(kGameTexts, key); }

// The horse fields' labels, by the text ids of the field table.
inline constexpr Text kHorseFieldTexts[] = {
    {"horse.age", "年齢", "Age"},
    {"horse.sex", "性別", "Sex"},
    {"horse.colour", "毛色", "Colour"},
    {"horse.baseWeight", "基準体重", "Base weight"},
    {"horse.weight", "現体重", "Weight"},
    {"horse.speed", "スピード", "Speed"},
    {"horse.speedMax", "スピード最大", "Speed max"},
    {"horse.stamina", "スタミナ", "Stamina"},
    {"horse.staminaMax", "スタミナ最大", "Stamina max"},
    {"horse.guts", "勝負根性", "Guts"},
    {"horse.gutsMax", "勝負根性最大", "Guts max"},
    {"horse.temper", "気性", "Temper"},
    {"horse.temperMax", "気性最大", "Temper max"},
    {"horse.condition", "調子", "Condition"},
    {"horse.fatigue", "疲労", "Fatigue"},
    {"horse.fatigueRecovery", "疲労回復度", "Fatigue recovery"},
    {"horse.dirtAptitude", "ダート適正", "Dirt aptitude"},
    {"horse.health", "健康", "Health"},
    {"horse.jockeyPriority", "騎手優先度", "Jockey priority"},
    {"horse.growthType", "成長型", "Growth type"},
    // What a cheat's name says of the page's changes.
    {"horse.return-to-normal", "普通に戻す", "back to normal"},
    // {0}: how many more changes were made than are named.
    {"horse.more-changes", " ほか{0}項目", " and {0} more"},
    // What a write changed, as the journal shows it. {0}: what (a field's
    // label), {1}: its value before, {2}: after.
    {"horse.changed", "{0} {1} → {2}", "{0} {1} → {2}"},
    {"horse.name", "馬名", "Name"},
};
consteval const Text& HorseFieldText(std::string_view key) { return FindText(kHorseFieldTexts, key); }

// The sex list's entries, in the order of the record's sex bits. The game
// knows three sexes; the fourth value has the old program's "法", which names
// no sex of horse racing, and is "Unknown" in English.
inline constexpr Text kSexTexts[] = {
    {"sex.male", "牡", "Male"},
    {"sex.female", "牝", "Female"},
    {"sex.gelding", "騙", "Gelding"},
    {"sex.fourth", "法", "Unknown"},
};

// The colour list's entries, in the order of the record's colour bits: the
// eight coats, then each again with the hood (メンコ) the game draws over a
// horse's ears.
inline constexpr Text kColourTexts[] = {
    {"colour.chestnut", "栗毛", "Chestnut"},
    {"colour.bay", "鹿毛", "Bay"},
    {"colour.dark-bay", "黒鹿毛", "Dark bay"},
    {"colour.liver-chestnut", "栃栗毛", "Liver chestnut"},
    {"colour.brown", "青鹿毛", "Brown"},
    {"colour.grey", "芦毛", "Grey"},
    {"colour.black", "青毛", "Black"},
    {"colour.white", "白毛", "White"},
    {"colour.hooded-chestnut", "ﾒﾝｺ栗毛", "Hooded chestnut"},
    {"colour.hooded-bay", "ﾒﾝｺ鹿毛", "Hooded bay"},
    {"colour.hooded-dark-bay", "ﾒﾝｺ黒鹿毛", "Hooded dark bay"},
    {"colour.hooded-liver-chestnut", "ﾒﾝｺ栃栗毛", "Hooded liver chestnut"},
    {"colour.hooded-brown", "ﾒﾝｺ青鹿毛", "Hooded brown"},
    {"colour.hooded-grey", "ﾒﾝｺ芦毛", "Hooded grey"},
    {"colour.hooded-black", "ﾒﾝｺ青毛", "Hooded black"},
    {"colour.hooded-white", "ﾒﾝｺ白毛", "Hooded white"},
};

}  // namespace kaldor
