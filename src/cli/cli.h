#pragma once
// kaldor-cli's command line: the global options, then one command.

namespace kaldor::cli {

// Parses argv and runs the command. The process's exit status.
int RunCli(int argc, const char* const* argv);

}  // namespace kaldor::cli
