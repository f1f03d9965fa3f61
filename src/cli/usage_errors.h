#pragma once
// A command line that cannot be run, in kaldor-cli's own words: each of the
// command-line library's errors becomes a message of ours, and no text of
// the library reaches the user.

#include <string>
#include <vector>

#include <CLI/CLI.hpp>

namespace kaldor::cli {

// The message for a parse error, without the line that points to --help.
std::string UsageErrorText(const CLI::ParseError& error);
// What follows every usage error.
std::string SeeHelpText();

// A check that the value is one of words, refusing any other in our words
// (a transformer of the library would refuse it in its own).
CLI::Validator ChoiceCheck(std::vector<std::string> words);

}  // namespace kaldor::cli
