#include "cli/usage_errors.h"

#include <algorithm>
#include <optional>
#include <regex>
#include <utility>

#include "cli/cli_texts.h"
#include "core/editor/editor_texts.h"

namespace kaldor::cli {
namespace {

// The parts of the library's message that name what was given: its
// messages are fixed texts around them (CLI11 2.x).
std::optional<std::smatch> Match(const std::string& what, const char* pattern) {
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
    const auto label = labels.find(name);
    return label != labels.end() ? Phrase(*label->second) : Phrase(name);
  };
  if (Is<CLI::RequiredError>(error)) {
    if (const auto m = Match(what, "(\\S+) is required")) {
      const std::string name = (*m)[1].str();
      if (labels.contains(name)) return Phrase(CliText("cli.usage.argument-required"), {named(name)}).Render();
      return Phrase(CliText("cli.usage.required"), {name}).Render();
    }
    return Phrase(CliText("cli.usage.command-required")).Render();
  }
  if (Is<CLI::ExtrasError>(error)) {
    if (const auto m = Match(what, "The following arguments? (?:was|were) not expected: (.*)")) {
      return Phrase(EditorText("words.unknown"), {(*m)[1].str()}).Render();
    }
  }
  if (Is<CLI::ArgumentMismatch>(error)) {
    if (const auto m = Match(what, "(\\S+): .*")) {
      return Phrase(CliText("cli.usage.value-count"), {named((*m)[1].str())}).Render();
    }
    if (const auto m = Match(what, "(\\S+) was given a disallowed flag override")) {
      return Phrase(CliText("cli.usage.value-count"), {(*m)[1].str()}).Render();
    }
  }
  if (Is<CLI::ExcludesError>(error)) {
    if (const auto m = Match(what, "(\\S+) excludes (\\S+)")) {
      return Phrase(EditorText("link.excludes"), {(*m)[1].str(), (*m)[2].str()}).Render();
    }
  }
  if (Is<CLI::RequiresError>(error)) {
    if (const auto m = Match(what, "(\\S+) requires (\\S+)")) {
      return Phrase(CliText("cli.usage.requires"), {(*m)[1].str(), (*m)[2].str()}).Render();
    }
  }
  if (Is<CLI::ValidationError>(error)) {
    // Every check is ours and says why in our words, after the library's
    // "NAME: ".
    if (const auto m = Match(what, "([^:]+): ([\\s\\S]*)")) {
      return Phrase(CliText("cli.usage.invalid"), {named((*m)[1].str()), (*m)[2].str()}).Render();
    }
  }
  return Phrase(EditorText("words.unreadable")).Render();
}

std::string SeeHelpText() { return Phrase(CliText("cli.usage.see-help")).Render(); }

CLI::Validator ChoiceCheck(std::vector<std::string> words) {
  std::string list;
  for (const std::string& word : words) list += (list.empty() ? "" : ", ") + word;
  return CLI::Validator(
      [words = std::move(words), list](std::string& value) {
        if (std::find(words.begin(), words.end(), value) != words.end()) return std::string();
        return Phrase(CliText("cli.usage.choice"), {value, list}).Render();
      },
      std::string());
}

}  // namespace kaldor::cli
