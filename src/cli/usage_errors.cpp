/*
 * Translates the library's parse errors by exception type first and then by the wording of the
 * message, from which regular expressions pick the names. Names found in the labels are replaced
 * by them. An error whose type or wording is not recognised falls through to one general message,
 * so a change in the library's wording costs detail but still gives an answer.
 */
#include "cli/usage_errors.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <utility>

namespace kaldor::cli {
namespace {

// The parts of the library's message that name what was given: its
// messages are fixed texts around them (CLI11 2.x).
std::optional<std::smatch> Match(const std::string& what, const char* pattern) {
  // The whole message must fit the pattern, not just a part. The match points into what, so that
  // string must outlive the result; a temporary would leave it dangling.
  std::smatch match;
  if (std::regex_match(what, match, std::regex(pattern))) return match;
  return std::nullopt;
}

template <typename Kind>
bool Is(const CLI::ParseError& error) {
  return dynamic_cast<const Kind*>(&error) != nullptr;
}

}  // namespace

std::string UsageErrorText(const CLI::ParseError& error, const ArgumentLabels& labels) {
  const std::string what = error.what();
  // The argument or option as the message calls it.
  const auto named = [&labels](const std::string& name) -> Phrase {
    // Options are not in the labels and come back under their own name.
    const auto label = labels.find(name);
    return label != labels.end() ? Phrase(label->second) : Phrase(name);
  };
  if (Is<CLI::RequiredError>(error)) {
    if (const auto m = Match(what, "Exactly 1 option from \\[(\\S+),(\\S+)\\] is required")) {
      return Phrase(KT("cli", "%1か %2 を指定してください。"), {named((*m)[1].str()), named((*m)[2].str())}).Render();
    }
    // "FILE is required" matches with FILE as the name. "A subcommand is required" does not,
    // having more than one word in front, and ends at the request for a command below.
    if (const auto m = Match(what, "(\\S+) is required")) {
      const std::string name = (*m)[1].str();
      // The two texts differ only in the space after the name, which a label does without.
      if (labels.contains(name)) return Phrase(KT("cli", "%1を指定してください。"), {named(name)}).Render();
      return Phrase(KT("cli", "%1 を指定してください。"), {name}).Render();
    }
    return Phrase(KT("cli", "コマンドを指定してください。")).Render();
  }
  if (Is<CLI::ExtrasError>(error)) {
    if (const auto m = Match(what, "The following arguments? (?:was|were) not expected: (.*)")) {
      return Phrase(KT("link", "%1 は使えない引数です。"), {(*m)[1].str()}).Render();
    }
  }
  if (Is<CLI::ArgumentMismatch>(error)) {
    if (const auto m = Match(what, "(\\S+): .*")) {
      return Phrase(KT("cli", "%1 に付ける値の数が合いません。"), {named((*m)[1].str())}).Render();
    }
    if (const auto m = Match(what, "(\\S+) was given a disallowed flag override")) {
      return Phrase(KT("cli", "%1 に付ける値の数が合いません。"), {(*m)[1].str()}).Render();
    }
  }
  if (Is<CLI::ExcludesError>(error)) {
    if (const auto m = Match(what, "(\\S+) excludes (\\S+)")) {
      return Phrase(KT("link", "%1 と %2 は一緒に使えません。"), {named((*m)[1].str()), named((*m)[2].str())}).Render();
    }
  }
  if (Is<CLI::RequiresError>(error)) {
    if (const auto m = Match(what, "(\\S+) requires (\\S+)")) {
      return Phrase(KT("cli", "%1 は %2 と一緒に使ってください。"), {(*m)[1].str(), (*m)[2].str()}).Render();
    }
  }
  if (Is<CLI::ValidationError>(error)) {
    // Every check is ours and says why in our words, after the library's
    // "NAME: ".
    if (const auto m = Match(what, "([^:]+): ([\\s\\S]*)")) {
      return Phrase(KT("cli", "%1: %2"), {named((*m)[1].str()), (*m)[2].str()}).Render();
    }
  }
  return Phrase(KT("link", "コマンドラインを読めません。")).Render();
}

std::string SeeHelpText() { return Phrase(KT("cli", "使い方は --help で表示されます。")).Render(); }

CLI::Validator ChoiceCheck(std::vector<std::string> words, const std::vector<std::string>& unlisted) {
  std::string list;
  // The list is built before the unlisted words join: words "a" and "b" with unlisted "c" accept
  // all three, but a refusal offers "a, b".
  for (const std::string& word : words) list += (list.empty() ? "" : ", ") + word;
  words.insert(words.end(), unlisted.begin(), unlisted.end());
  return CLI::Validator(
      [words = std::move(words), list](std::string& value) {
        // An empty string tells the library the value is accepted; the comparison is exact,
        // including case.
        if (std::find(words.begin(), words.end(), value) != words.end()) return std::string();
        return Phrase(KT("cli", "「%1」は使えません。%2 のどれかを指定してください。"), {value, list}).Render();
      },
      std::string());
}

}  // namespace kaldor::cli
