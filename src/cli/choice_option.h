#pragma once
// Options that take one of a few words ("--stride down|up"), each word
// standing for a value; any other word is a usage error in our words.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/usage_errors.h"

namespace kaldor::cli {

template <typename T>
using Choices = std::vector<std::pair<std::string, T>>;

// Declares --name taking one of the words of choices; the value of the word
// given goes to take. --help shows the words as "a|b". The words of unlisted
// are taken too, but neither shown nor offered (--lang's "pseudo").
template <typename T>
CLI::Option* AddChoice(CLI::App& app, const std::string& name, Choices<T> choices, std::function<void(T)> take,
                       const std::string& help, const std::vector<std::string>& unlisted = {}) {
  std::vector<std::string> words;
  std::string shown;
  for (const auto& [word, value] : choices) {
    words.push_back(word);
    shown += (shown.empty() ? "" : "|") + word;
  }
  return app
      .add_option_function<std::string>(
          name,
          [choices = std::move(choices), take = std::move(take)](const std::string& given) {
            for (const auto& [word, value] : choices) {
              if (word == given) take(value);
            }
          },
          help)
      ->check(ChoiceCheck(std::move(words), unlisted))
      ->option_text(shown);
}

}  // namespace kaldor::cli
