// funds get|set|max, calendar get|set: the ranch page's buttons.

#include <cstdint>
#include <limits>
#include <string>

#include "cli/command.h"
#include "cli/number_option.h"
#include "core/game/ranch.h"
#include "core/support/text_scans.h"

namespace kaldor::cli {
namespace {

// Reads the funds through the editor and prints them as FundsText formats them, or as a plain
// number under the json option.
class FundsGet final : public Command {
 public:
  FundsGet() : Command("funds", "get", KT("cli", "資金を読みます")) {}

  int Run(Session& session) override {
    std::int32_t funds = 0;
    // Told puts out the editor's messages before its value is tested, so a failed read has been
    // explained by the time the command exits, and the initial 0 is never printed as if it had
    // been read.
    if (!session.Told(session.editor().GetFunds(funds))) return kExitFailed;
    if (session.options().json) {
      session.PrintJson({{"funds", funds}});
    } else {
      session.Print(FundsText(funds) + "\n");
    }
    return kExitOk;
  }
};

class FundsSet final : public Command {
 public:
  FundsSet() : Command("funds", "set", KT("cli", "資金を、資金の欄と同じ読み方で書き込みます")) {}
  bool Writes() const override { return true; }

  // Taken as the funds box takes it (see ScanFunds); anything else is a
  // usage error here, before the link is opened.
  void Define(CLI::App& app) override {
    // The range is that of the 32-bit integer GetFunds fills. The callback turns the parsed number
    // back into text, so "5,000,000" reaches SetFunds as "5000000", without its separators.
    Argument(
        AddNumber(app, "TEXT", {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
                  [this](std::int64_t funds) { text_ = std::to_string(funds); }),
        KT("cli", "資金"), KT("cli", "整数: 5000000、5,000,000、-1"))
        ->required();
  }
  int Run(Session& session) override { return session.Exit(session.editor().SetFunds(text_)); }

 private:
  // The argument is required, so Run finds the number's plain decimal form here.
  std::string text_;
};

class FundsMax final : public Command {
 public:
  FundsMax() : Command("funds", "max", KT("cli", "999999999を書き込みます")) {}
  bool Writes() const override { return true; }
  // Goes through the same SetFunds as a typed amount, so both share one write path and one way of
  // reporting.
  int Run(Session& session) override { return session.Exit(session.editor().SetFunds(kFundsMaxText)); }
};

// Reads year, month and week in one editor call and prints nothing of them if that call fails.
class CalendarGet final : public Command {
 public:
  CalendarGet() : Command("calendar", "get", KT("cli", "年月週を読みます")) {}

  int Run(Session& session) override {
    Calendar calendar;
    if (!session.Told(session.editor().GetCalendar(calendar))) return kExitFailed;
    if (session.options().json) {
      session.PrintJson({{"year", calendar.year}, {"month", calendar.month}, {"week", calendar.week}});
    } else {
      // Only the year goes through GroupedDecimal; the JSON form above carries all three as plain
      // numbers.
      session.Print("year: " + GroupedDecimal(calendar.year) + "\nmonth: " + std::to_string(calendar.month) +
                    "\nweek: " + std::to_string(calendar.week) + "\n");
    }
    return kExitOk;
  }
};

// Takes the month first and the week second, both required, and writes them in a single
// SetCalendar call.
class CalendarSet final : public Command {
 public:
  CalendarSet() : Command("calendar", "set", KT("cli", "月と週を書き込みます（年は書き込みません）")) {}
  bool Writes() const override { return true; }

  void Define(CLI::App& app) override {
    Argument(AddNumber(app, "MONTH", month_, {1, 12}), KT("cli", "月"), KT("cli", "書き込む月"))->required();
    Argument(AddNumber(app, "WEEK", week_, {1, 4}), KT("cli", "週"), KT("cli", "書き込む週（月の何週目か）"))
        ->required();
  }
  int Run(Session& session) override { return session.Exit(session.editor().SetCalendar(month_, week_)); }

 private:
  // Parsing overwrites both starting values before Run. The checked ranges, 1 to 12 and 1 to 4,
  // mean the cast to int loses nothing.
  int month_ = 1;
  int week_ = 1;
};

}  // namespace

void AddRanchCommands(Commands& commands) {
  commands.push_back(std::make_unique<FundsGet>());
  commands.push_back(std::make_unique<FundsSet>());
  commands.push_back(std::make_unique<FundsMax>());
  commands.push_back(std::make_unique<CalendarGet>());
  commands.push_back(std::make_unique<CalendarSet>());
}

}  // namespace kaldor::cli
