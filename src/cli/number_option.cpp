#include "cli/number_option.h"

#include <optional>
#include <utility>

#include "cli/cli_texts.h"
#include "cli/help_texts.h"
#include "core/support/text_scans.h"

namespace kaldor::cli {

std::string NumberRefusal(const std::string& text, NumberRange range) {
  const std::optional<std::int64_t> number = ScanNumber(text);
  if (number && *number >= range.min && *number <= range.max) return {};
  const bool bounded = range.max != NumberRange{0}.max;
  if (!number) {
    return Phrase(bounded ? CliText("cli.not-a-number-in") : CliText("cli.not-a-number-from"),
                  {text, std::to_string(range.min), std::to_string(range.max)})
        .Render();
  }
  return Phrase(bounded ? CliText("cli.out-of-range") : CliText("cli.below-range"),
                {text, std::to_string(range.min), std::to_string(range.max)})
      .Render();
}

CLI::Option* AddNumber(CLI::App& app, const std::string& name, NumberRange range,
                       std::function<void(std::int64_t)> take, const std::string& help) {
  return app
      .add_option_function<std::string>(
          name, [take = std::move(take)](const std::string& text) { take(*ScanNumber(text)); }, help)
      ->type_name(Help(HelpText("help.label.number")))
      ->check(CLI::Validator([range](std::string& text) { return NumberRefusal(text, range); },
                             range.max == NumberRange{0}.max
                                 ? std::to_string(range.min) + ".."
                                 : std::to_string(range.min) + ".." + std::to_string(range.max)));
}

}  // namespace kaldor::cli
