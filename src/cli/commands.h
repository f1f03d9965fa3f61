#pragma once
// The kaldor-cli commands: each registers itself on the command line and
// runs one or two console operations through the same core calls the
// window makes.

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"

namespace kaldor::cli {

// Builds the whole command line over options; the chosen command's runner is
// stored in run. Returns nothing; CLI11 reports usage errors.
void RegisterCommands(CLI::App& app, GlobalOptions& options, std::function<int(Context&)>& run);

// Parses argv and runs the command. The process's exit status.
int RunCli(int argc, const char* const* argv);

}  // namespace kaldor::cli
