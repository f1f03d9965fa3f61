/*
 * Renders phrases as trees: the arguments are rendered first, in the same language as the text
 * around them, then put into its places. Lists are nested phrases too, so that their separators
 * are looked up in the catalogue only at rendering.
 */
#include "core/support/message.h"

namespace kaldor {

std::string FillText(std::string_view text, const std::vector<std::string>& args) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // One digit is read, so "%12" is argument 1 followed by "2". Inserted words are not scanned
    // again: a path holding "%1" stays whole.
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
      const auto index = static_cast<std::size_t>(text[i + 1] - '1');
      if (index < args.size()) {
        out += args[index];
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string Phrase::Render(Language language) const {
  // Plain words skip FillText, so a % in them is kept.
  if (!text_) return plain_;
  std::vector<std::string> rendered;
  rendered.reserve(args_.size());
  for (const Phrase& arg : args_) rendered.push_back(arg.Render(language));
  return FillText(text_->In(language), rendered);
}

namespace {

// items[first, last) joined two halves at a time, so that a long list
// nests only as deep as its length's logarithm.
Phrase JoinedItems(std::vector<Phrase>& items, std::size_t first, std::size_t last) {
  // The range must not be empty, or the halving would never end; ListPhrase sees to that. Three
  // items split into one and two, and each is moved out once.
  if (last - first == 1) return std::move(items[first]);
  const std::size_t middle = first + (last - first) / 2;
  return Phrase(KT("support", "%1、%2"), {JoinedItems(items, first, middle), JoinedItems(items, middle, last)});
}

}  // namespace

Phrase ListPhrase(std::vector<Phrase> items) {
  if (items.empty()) return Phrase("");
  return JoinedItems(items, 0, items.size());
}

Phrase OrListPhrase(std::vector<Phrase> items) {
  // A single item needs no "or" and comes back as itself.
  if (items.size() < 2) return ListPhrase(std::move(items));
  Phrase last = std::move(items.back());
  items.pop_back();
  return Phrase(KT3("support", "%1、%2", "the last two of a list"), {ListPhrase(std::move(items)), std::move(last)});
}

std::string Message::RenderCaption() const {
  return caption ? std::string(caption->In(CurrentLanguage())) : std::string();
}

Message ErrorMessage(const Text& caption, Phrase body) { return {MessageKind::error, caption, std::move(body)}; }

Message InformationMessage(const Text& caption, Phrase body) {
  return {MessageKind::information, caption, std::move(body)};
}

Message PlainMessage(Phrase body) { return {MessageKind::plain, std::nullopt, std::move(body)}; }

}  // namespace kaldor
