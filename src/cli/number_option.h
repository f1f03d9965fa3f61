#pragma once
// Numbers in kaldor-cli's arguments, read by the number rule that every
// numeric input of kaldor follows (ScanNumber), each within its range.

#include <cstdint>
#include <functional>
#include <limits>
#include <string>

#include <CLI/CLI.hpp>

namespace kaldor::cli {

// The range of one number; max left at its default means "no more than fits".
struct NumberRange {
  std::int64_t min;
  std::int64_t max = std::numeric_limits<std::int64_t>::max();
};

// Declares NAME (an option "--x" or an argument "X") that takes a number in
// range and hands it to take. Text that is not a number, or a number outside
// the range, is a usage error that says which and names the range.
CLI::Option* AddNumber(CLI::App& app, const std::string& name, NumberRange range,
                       std::function<void(std::int64_t)> take, const std::string& help = {});

// The same, stored in target.
template <typename T>
CLI::Option* AddNumber(CLI::App& app, const std::string& name, T& target, NumberRange range,
                       const std::string& help = {}) {
  return AddNumber(
      app, name, range, [&target](std::int64_t value) { target = static_cast<T>(value); }, help);
}

// Why text is not a number in range; empty when it is one.
std::string NumberRefusal(const std::string& text, NumberRange range);

}  // namespace kaldor::cli
