#include "core/support/message.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kaldor {
namespace {

inline constexpr Text kTestTexts[] = {
    {"test.server", "サーバー {0}", "server {0}"},
    {"test.failed", "{0} に接続できません（{1}）。{2}", "Cannot connect to {0} ({1}).{2}"},
    {"test.reason", "システムのエラー {0}", "system error {0}"},
    {"test.stopped", "\n操作を中止しました。", "\nThe operation was stopped."},
    {"test.caption", "設定", "Settings"},
};
consteval const Text& TestText(std::string_view key) { return FindText(kTestTexts, key); }

TEST(FillText, PutsEachArgumentInItsPlaceAndLeavesOtherBraces) {
  const struct {
    const char* text;
    std::vector<std::string> args;
    const char* filled;
  } cases[] = {
      {"{0}から{1}秒", {"RA", "3"}, "RAから3秒"},
      {"{1} {0} {1}", {"a", "b"}, "b a b"},   // English may turn the order round
      {"$%X {0}", {"320"}, "$%X 320"},         // printf forms are plain text here
      {"{2} {x} {} {0", {"a", "b"}, "{2} {x} {} {0"},  // nothing to fill
      {"{10}", std::vector<std::string>(11, "z"), "z"},
      {"", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(FillText(c.text, c.args), c.filled) << c.text;
}

TEST(Phrase, RendersNestedTextsAndPlainWords) {
  const Phrase phrase{TestText("test.failed"),
                      {{TestText("test.server"), {"127.0.0.1:3333"}},
                       {TestText("test.reason"), {"111"}},
                       TestText("test.stopped")}};
  EXPECT_EQ(phrase.Render(), "サーバー 127.0.0.1:3333 に接続できません（システムのエラー 111）。\n操作を中止しました。");
  EXPECT_EQ(Phrase("C:\\{0}.horse").Render(), "C:\\{0}.horse");  // a path is never filled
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
      {{"a{0}", {TestText("test.reason"), {"5"}}, "b"}, "a{0}、システムのエラー 5、b", "a{0}, system error 5, b"},
  };
  for (const auto& c : cases) {
    const Phrase list = ListPhrase(c.items);
    EXPECT_EQ(list.Render(Language::ja), c.japanese);
    EXPECT_EQ(list.Render(Language::en), c.english);
  }
}

TEST(Message, KindsCarryTheirCaptions) {
  EXPECT_EQ(ErrorMessage(CommonText("caption.error"), "x").RenderCaption(), "ERROR");
  EXPECT_EQ(InformationMessage(TestText("test.caption"), "x").RenderCaption(), "設定");
  const Message plain = PlainMessage({TestText("test.reason"), {"5"}});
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
