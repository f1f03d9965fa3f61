#pragma once
// A command line that cannot be run, in kaldor-cli's own words: each of the
// command-line library's errors becomes a message of ours, and no text of
// the library reaches the user.

#include <map>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "core/support/message.h"

namespace kaldor::cli {

// The words for a command's arguments, by their placeholders ("FILE").
using ArgumentLabels = std::map<std::string, Text, std::less<>>;

// The message for a parse error, without the line that points to --help. An
// argument of labels is called by its label; options keep their names, which
// are what the user typed.
std::string UsageErrorText(const CLI::ParseError& error, const ArgumentLabels& labels = {});
// What follows every usage error.
std::string SeeHelpText();

// A check that the value is one of words (or of unlisted, which the refusal
// does not offer), refusing any other in our words (a transformer of the
// library would refuse it in its own).
CLI::Validator ChoiceCheck(std::vector<std::string> words, const std::vector<std::string>& unlisted = {});

}  // namespace kaldor::cli
