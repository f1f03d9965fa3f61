#include "cli/cli.h"

#include <iostream>

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>

#include <string>
#include <vector>

// Windows hands main() its arguments in the local code page; the core takes
// file names in UTF-8, so take them from the wide command line instead, and
// print UTF-8 to the console.
int main() {
  SetConsoleOutputCP(CP_UTF8);
  int argc = 0;
  wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<std::string> args;
  for (int i = 0; i < argc; ++i) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
    std::string arg(static_cast<std::size_t>(size > 0 ? size - 1 : 0), '\0');
    if (size > 1) WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, arg.data(), size, nullptr, nullptr);
    args.push_back(std::move(arg));
  }
  LocalFree(wide);
  std::vector<const char*> argv;
  for (const auto& arg : args) argv.push_back(arg.c_str());
  return kaldor::cli::RunCli(argc, argv.data(), std::cout, std::cerr);
}
#else
int main(int argc, char** argv) { return kaldor::cli::RunCli(argc, argv, std::cout, std::cerr); }
#endif
