#pragma once
// kaldor-cli run in this process, as its main runs it: its exit status, its
// output and its messages.

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "support/run_process.h"

namespace kaldor::test {

inline ProcessResult RunCliHere(const std::vector<std::string>& args) {
  std::vector<const char*> argv{"kaldor-cli"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  std::ostringstream out;
  std::ostringstream err;
  const int status = cli::RunCli(static_cast<int>(argv.size()), argv.data(), out, err);
  return {status, out.str(), err.str()};
}

}  // namespace kaldor::test
