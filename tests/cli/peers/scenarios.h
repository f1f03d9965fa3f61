#pragma once
// The commands every emulator link is held to: each runs once against the
// emulator and once on the simulated console over a copy of the same RAM,
// and both must print the same and leave the same memory.

#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace kaldor::test {

struct Scenario {
  const char* name;
  // "{FILE}" stands for a horse data file, one for each side.
  std::vector<std::vector<std::string>> commands;
};

inline void PrintTo(const Scenario& scenario, std::ostream* os) { *os << scenario.name; }

inline std::vector<Scenario> Scenarios() {
  return {
      Scenario{"Funds",
               {{"funds", "get"},
                {"funds", "set", "123456789"},
                {"funds", "get"},
                {"funds", "max"},
                {"--json", "funds", "get"},
                {"funds", "set", "-5"},
                {"funds", "get"}}},
      Scenario{"Calendar", {{"calendar", "get"}, {"calendar", "set", "12", "4"}, {"--json", "calendar", "get"}}},
      Scenario{"HorseReadAndEdit",
               {{"horse", "get", "0"},
                {"--json", "horse", "get", "3"},
                {"horse", "set", "0", "speed=200"},
                {"horse", "get", "0"},
                {"--verify", "horse", "set", "2", "max"},
                {"horse", "get", "2"}}},
      Scenario{"HorseExportAndImport",
               {{"horse", "export", "0", "{FILE}"}, {"horse", "import", "1", "{FILE}"}, {"horse", "get", "1"}}},
  };
}

inline std::string ScenarioName(const ::testing::TestParamInfo<Scenario>& param) { return param.param.name; }

// The command with "{FILE}" standing for file.
inline std::vector<std::string> WithFile(std::vector<std::string> args, const std::string& file) {
  for (std::string& arg : args) {
    if (arg == "{FILE}") arg = file;
  }
  return args;
}

// The first offset where two images differ, or -1.
inline long FirstDifference(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return static_cast<long>(std::min(a.size(), b.size()));
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return static_cast<long>(i);
  }
  return -1;
}

}  // namespace kaldor::test
