#include "core/support/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kaldor {
namespace {

TEST(FillText, PutsEachArgumentInItsPlaceAndLeavesOtherPercents) {
  const struct {
    const char* text;
    std::vector<std::string> args;
    const char* filled;
  } cases[] = {
      {"%1から%2秒", {"RA", "3"}, "RAから3秒"},
      {"%2 %1 %2", {"a", "b"}, "b a b"},               // English may turn the order round
      {"$%X %1", {"320"}, "$%X 320"},                  // printf forms are plain text here
      {"%3 %x %% %0 %", {"a", "b"}, "%3 %x %% %0 %"},  // nothing to fill
      {"%APPDATA%\\kaldor", {"z"}, "%APPDATA%\\kaldor"},
      {"%9", std::vector<std::string>(9, "z"), "z"},
      {"", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FillText(c.text, c.args), c.filled) << c.text;
}

// Texts of the catalogue within texts, each in the language shown, their
// arguments in the order that language puts them.
TEST(Phrase, RendersNestedTextsAndPlainWords) {
  const Phrase reason{KT("support", "システムのエラー %1"), {"111"}};
  const Phrase phrase{KT("support",
                         "「%1」を保存しましたが、フォルダの変更をディスクに書き込めませんでした（%2）。"
                         "停電やシステムの停止があると、保存前の内容に戻るかもしれません。"),
                      {"/h/馬.horse", reason}};
  EXPECT_EQ(phrase.Render(Language::ja),
            "「/h/馬.horse」を保存しましたが、フォルダの変更をディスクに書き込めませんでした"
            "（システムのエラー 111）。停電やシステムの停止があると、保存前の内容に戻るかもしれません。");
  EXPECT_EQ(phrase.Render(Language::en),
            "\"/h/馬.horse\" was saved, but its folder could not be written to the disk "
            "(system error 111). After a power cut or a system crash it may hold what it "
            "held before.");
  const Phrase turned{KT("editor", "「%1」の %2"), {"star.horse", "ハヤテ"}};
  EXPECT_EQ(turned.Render(Language::ja), "「star.horse」の ハヤテ");
  EXPECT_EQ(turned.Render(Language::en), "ハヤテ of \"star.horse\"");
  EXPECT_EQ(Phrase("C:\\%1.horse").Render(), "C:\\%1.horse");  // a path is never filled
  // A text the catalogue does not hold is shown as it stands in the code.
  EXPECT_EQ(Phrase(KT("support", "どこにもない %1"), {"x"}).Render(Language::en), "どこにもない x");
}

// A list renders in the language it is shown in, its items with it, in
// their order however many they are.
TEST(ListPhrase, JoinsItsItemsInTheLanguageShown) {
  const struct {
    std::vector<Phrase> items;
    const char* japanese;
    const char* english;
  } cases[] = {
      {{}, "", ""},
      {{"3"}, "3", "3"},
      {{"3", "7"}, "3、7", "3, 7"},
      {{"1", "2", "3", "4", "5"}, "1、2、3、4、5", "1, 2, 3, 4, 5"},
      {{"a%1", {KT("support", "システムのエラー %1"), {"5"}}, "b"},
       "a%1、システムのエラー 5、b",
       "a%1, system error 5, b"},
  };
  for (const auto& c : cases) {
    const Phrase list = ListPhrase(c.items);
    EXPECT_EQ(list.Render(Language::ja), c.japanese);
    EXPECT_EQ(list.Render(Language::en), c.english);
  }
}

// Choices: the last after the language's "or", however many come before.
TEST(OrListPhrase, PutsTheLastChoiceAfterOr) {
  const struct {
    std::vector<Phrase> items;
    const char* japanese;
    const char* english;
  } cases[] = {
      {{}, "", ""},
      {{"ja"}, "ja", "ja"},
      {{"ja", "en"}, "ja、en", "ja or en"},
      {{"ja", "en", "de", "fr"}, "ja、en、de、fr", "ja, en, de or fr"},
  };
  for (const auto& c : cases) {
    const Phrase list = OrListPhrase(c.items);
    EXPECT_EQ(list.Render(Language::ja), c.japanese);
    EXPECT_EQ(list.Render(Language::en), c.english);
  }
}

TEST(Message, KindsCarryTheirCaptions) {
  EXPECT_EQ(ErrorMessage(KT("support", "ERROR"), "x").RenderCaption(), "ERROR");
  EXPECT_EQ(InformationMessage(KT("settings", "設定"), "x").RenderCaption(), "設定");
  const Message plain = PlainMessage({KT("support", "システムのエラー %1"), {"5"}});
  EXPECT_EQ(plain.kind, MessageKind::plain);
  EXPECT_EQ(plain.RenderCaption(), "");
  EXPECT_EQ(plain.Render(), "システムのエラー 5");
}

TEST(Messages, TakeLeavesNone) {
  Messages said;
  said.Add(PlainMessage("a"));
  said.Add(PlainMessage("b"));
  const std::vector<Message> taken = said.Take();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[1].Render(), "b");
  EXPECT_TRUE(said.empty());
}

}  // namespace
}  // namespace kaldor
