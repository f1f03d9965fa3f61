#pragma once
// kaldor-cli's command line: the global options, then one command.

#include <string>
#include <variant>
#include <vector>

#include "core/editor/link_words.h"

namespace kaldor::cli {

// Parses argv and runs the command. The process's exit status.
int RunCli(int argc, const char* const* argv);

// The link that a command line (without the program's name) chooses, read
// as RunCli reads it and resolved against the saved link; a usage error for
// a line that cannot be run.
std::variant<LinkPlan, UsageError> CommandLineLink(const std::vector<std::string>& args, const SavedLink& saved);

}  // namespace kaldor::cli
