#pragma once
// What the core has to say to the user, as data: a text of the catalogue with
// its arguments, a kind and a caption. The core collects its messages in
// order and returns them with the outcome of the call; the front end shows
// them when the call has ended (the window as message boxes, the CLI on
// stderr). Each text is in Japanese (the original's) and English, and is
// rendered in the language in force when it is shown.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/support/language.h"

namespace kaldor {

// One text of a catalogue table: a key that names it for good, and its
// Japanese and English with {0}, {1}, ... where the arguments go (in the
// order each language needs them).
struct Text {
  std::string_view key;
  std::string_view ja;
  std::string_view en;

  std::string_view In(Language language) const { return language == Language::en ? en : ja; }
};

// The text of table whose key is key. A key the table does not hold does not
// compile.
template <std::size_t N>
consteval const Text& FindText(const Text (&table)[N], std::string_view key) {
  for (const Text& text : table) {
    if (text.key == key) return text;
  }
  throw "no text with this key";  // not a constant expression: the call fails to compile
}

// A text with its arguments, each of them a phrase too, or plain words that
// are the same in any language (a path, a number, an address).
class Phrase {
 public:
  Phrase(std::string plain) : plain_(std::move(plain)) {}  // NOLINT: implicit on purpose
  Phrase(const char* plain) : plain_(plain) {}             // NOLINT: implicit on purpose
  Phrase(const Text& text, std::vector<Phrase> args = {}) : text_(&text), args_(std::move(args)) {}  // NOLINT

  const Text* text() const { return text_; }  // null for plain words
  const std::vector<Phrase>& args() const { return args_; }
  // The words, the arguments in their places, in the language in force or
  // in the one given.
  std::string Render() const { return Render(CurrentLanguage()); }
  std::string Render(Language language) const;

 private:
  const Text* text_ = nullptr;
  std::string plain_;
  std::vector<Phrase> args_;
};

// The text with each {n} replaced by args[n]; a brace that opens no known
// argument stays as it is.
std::string FillText(std::string_view text, const std::vector<std::string>& args);

enum class MessageKind {
  error,        // exclamation icon (flags 0x30)
  information,  // information icon (flags 0x40)
  plain,        // no icon, the program's title as caption
};

struct Message {
  MessageKind kind = MessageKind::error;
  const Text* caption = nullptr;  // null for plain: the program's title
  Phrase body{""};  // a system's reason for a failure is one of its arguments

  std::string Render() const { return body.Render(); }
  // Empty for plain.
  std::string RenderCaption() const;
};

Message ErrorMessage(const Text& caption, Phrase body);
Message InformationMessage(const Text& caption, Phrase body);
Message PlainMessage(Phrase body);

// Where a call collects what it has to say, in order.
class Messages {
 public:
  void Add(Message message) { list_.push_back(std::move(message)); }
  const std::vector<Message>& list() const { return list_; }
  bool empty() const { return list_.empty(); }
  // The messages so far, leaving none.
  std::vector<Message> Take() { return std::exchange(list_, {}); }

 private:
  std::vector<Message> list_;
};

// What a call came to, and what it has to say, in order.
template <typename T>
struct [[nodiscard]] Result {
  T value;
  std::vector<Message> messages;
};

// The captions and texts that any folder may use.
inline constexpr Text kCommonTexts[] = {
    {"caption.error", "ERROR", "ERROR"},
    {"caption.warning", "警告", "Warning"},
    // Why a file could not be used, after its path.
    {"file.missing", "見つかりません", "not found"},
    {"file.not-allowed", "アクセスが許可されていません", "access not allowed"},
    {"file.read-only", "読み取り専用です", "read-only"},
    {"file.disk-full", "ディスクがいっぱいです", "disk full"},
    {"file.folder", "フォルダです", "a folder"},
    {"file.name-too-long", "名前が長すぎます", "name too long"},
    {"file.being-saved", "別の kaldor が保存中です", "another kaldor is saving it"},
    // {0}: the system's error code.
    {"file.system-error", "システムのエラー {0}", "system error {0}"},
    // Two parts of a list, each one item or more (see ListPhrase).
    {"list.join", "{0}、{1}", "{0}, {1}"},
    // {0}: a file another kaldor is using, {1}: seconds waited.
    {"file.busy",
     "「{0}」は別の kaldor が使っています。{1}秒待ちましたが空きませんでした。何もしていません。",
     "\"{0}\" is in use by another kaldor. It was still in use after {1} seconds of waiting. Nothing was done."},
    // {0}: a file that was saved, {1}: why its folder could not be synced.
    {"file.unsynced",
     "「{0}」を保存しましたが、フォルダの変更をディスクに書き込めませんでした（{1}）。"
     "停電やシステムの停止があると、保存前の内容に戻るかもしれません。",
     "\"{0}\" was saved, but its folder could not be written to the disk ({1}). "
     "After a power cut or a system crash it may hold what it held before."},
};
consteval const Text& CommonText(std::string_view key) { return FindText(kCommonTexts, key); }

// The items as one list, each after the language's separator: "3、7、9",
// "3, 7, 9" (empty for none).
Phrase ListPhrase(std::vector<Phrase> items);

}  // namespace kaldor
