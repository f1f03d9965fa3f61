#pragma once
// What the core has to say to the user, as data: a text of the catalogue with
// its arguments, a kind and a caption. The core collects its messages in
// order and returns them with the outcome of the call; the front end shows
// them when the call has ended (the window as message boxes, the CLI on
// stderr). Each text is in Japanese (the original's) and English, and is
// rendered in the language in force when it is shown.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/support/catalogue.h"
#include "core/support/language.h"

namespace kaldor {

// A text with its arguments, each of them a phrase too, or plain words that
// are the same in any language (a path, a number, an address).
class Phrase {
 public:
  Phrase(std::string plain) : plain_(std::move(plain)) {}  // NOLINT: implicit on purpose
  Phrase(const char* plain) : plain_(plain) {}             // NOLINT: implicit on purpose
  Phrase(const Text& text, std::vector<Phrase> args = {}) : text_(text), args_(std::move(args)) {}  // NOLINT

  const Text* text() const { return text_ ? &*text_ : nullptr; }  // null for plain words
  const std::vector<Phrase>& args() const { return args_; }
  // The words, the arguments in their places, in the language in force or
  // in the one given.
  std::string Render() const { return Render(CurrentLanguage()); }
  std::string Render(Language language) const;

 private:
  std::optional<Text> text_;
  std::string plain_;
  std::vector<Phrase> args_;
};

// The text with each %n replaced by args[n - 1]; a % that marks no known
// argument stays as it is.
std::string FillText(std::string_view text, const std::vector<std::string>& args);

enum class MessageKind {
  error,        // exclamation icon (flags 0x30)
  information,  // information icon (flags 0x40)
  plain,        // no icon, the program's title as caption
};

struct Message {
  MessageKind kind = MessageKind::error;
  std::optional<Text> caption;  // none for plain: the program's title
  Phrase body{""};              // a system's reason for a failure is one of its arguments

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

// The items as one list, each after the language's separator: "3、7、9",
// "3, 7, 9" (empty for none).
Phrase ListPhrase(std::vector<Phrase> items);
// The items as a list of choices, the last after the language's word for
// "or": "ja、en、de", "ja, en or de" (empty for none).
Phrase OrListPhrase(std::vector<Phrase> items);

}  // namespace kaldor
