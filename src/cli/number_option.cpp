/*
 * Checks numeric arguments as text first and converts them afterwards, so that both the refusal
 * and the accepted value rest on ScanNumber.
 */
#include "cli/number_option.h"

#include <optional>
#include <utility>

#include "cli/help_texts.h"
#include "core/support/text_scans.h"

namespace kaldor::cli {

// Both bounds are included: for {1, 4}, "4" gives the empty string, which the library's validator
// takes as accepted, and "5" gives the out-of-range message.
std::string NumberRefusal(const std::string& text, NumberRange range) {
  const std::optional<std::int64_t> number = ScanNumber(text);
  if (number && *number >= range.min && *number <= range.max) return {};
  // A max left at its default counts as unbounded, and the message then names only the minimum.
  const bool bounded = range.max != NumberRange{0}.max;
  if (!number) {
    return Phrase(bounded ? KT("cli", "「%1」は数として読めません。%2 から %3 までの整数を指定してください。")
                          : KT("cli", "「%1」は数として読めません。%2 以上の整数を指定してください。"),
                  {text, std::to_string(range.min), std::to_string(range.max)})
        .Render();
  }
  return Phrase(bounded ? KT("cli", "%1 は範囲の外です。%2 から %3 までの整数を指定してください。")
                        : KT("cli", "%1 は範囲の外です。%2 以上の整数を指定してください。"),
                {text, std::to_string(range.min), std::to_string(range.max)})
      .Render();
}

CLI::Option* AddNumber(CLI::App& app, const std::string& name, NumberRange range,
                       std::function<void(std::int64_t)> take, const std::string& help) {
  // The library runs the check before the callback, so text that ScanNumber cannot read never
  // reaches the dereference. The range is described as "1..12" for {1, 12} and "1.." for {1}.
  return app
      .add_option_function<std::string>(
          name, [take = std::move(take)](const std::string& text) { take(*ScanNumber(text)); }, help)
      ->type_name(Help(KT("cli", "整数")))
      ->check(CLI::Validator([range](std::string& text) { return NumberRefusal(text, range); },
                             range.max == NumberRange{0}.max
                                 ? std::to_string(range.min) + ".."
                                 : std::to_string(range.min) + ".." + std::to_string(range.max)));
}

}  // namespace kaldor::cli
