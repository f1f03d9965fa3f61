#pragma once
// kaldor-cli's command line: the global options, then one command.

#include <ostream>

namespace kaldor::cli {

// Parses argv and runs the command, its output to out and its messages and
// usage errors to err. The process's exit status.
int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace kaldor::cli
