// funds get|set|max, calendar get|set: the ranch page's buttons.

#include <cstdint>
#include <limits>
#include <string>

#include "cli/cli_texts.h"
#include "cli/command.h"
#include "cli/number_option.h"
#include "core/game/ranch.h"
#include "core/support/text_scans.h"

namespace kaldor::cli {
namespace {

class FundsGet final : public Command {
 public:
  FundsGet() : Command("funds", "get", HelpText("help.funds.get")) {}

  int Run(Session& session) override {
    std::int32_t funds = 0;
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
  FundsSet() : Command("funds", "set", HelpText("help.funds.set")) {}
  bool Writes() const override { return true; }

  // Taken as the funds box takes it (see ScanFunds); anything else is a
  // usage error here, before the link is opened.
  void Define(CLI::App& app) override {
    Argument(AddNumber(app, "TEXT",
                       {std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()},
                       [this](std::int64_t funds) { text_ = std::to_string(funds); }),
             CliText("cli.arg.funds"), HelpText("help.funds.text"))
        ->required();
  }
  int Run(Session& session) override { return session.Exit(session.editor().SetFunds(text_)); }

 private:
  std::string text_;
};

class FundsMax final : public Command {
 public:
  FundsMax() : Command("funds", "max", HelpText("help.funds.max")) {}
  bool Writes() const override { return true; }
  int Run(Session& session) override { return session.Exit(session.editor().SetFunds(kFundsMaxText)); }
};

class CalendarGet final : public Command {
 public:
  CalendarGet() : Command("calendar", "get", HelpText("help.calendar.get")) {}

  int Run(Session& session) override {
    Calendar calendar;
    if (!session.Told(session.editor().GetCalendar(calendar))) return kExitFailed;
    if (session.options().json) {
      session.PrintJson({{"year", calendar.year}, {"month", calendar.month}, {"week", calendar.week}});
    } else {
      session.Print("year: " + GroupedDecimal(calendar.year) + "\nmonth: " + std::to_string(calendar.month) +
                    "\nweek: " + std::to_string(calendar.week) + "\n");
    }
    return kExitOk;
  }
};

class CalendarSet final : public Command {
 public:
  CalendarSet() : Command("calendar", "set", HelpText("help.calendar.set")) {}
  bool Writes() const override { return true; }

  void Define(CLI::App& app) override {
    Argument(AddNumber(app, "MONTH", month_, {1, 12}), CliText("cli.arg.month"), HelpText("help.calendar.month"))
        ->required();
    Argument(AddNumber(app, "WEEK", week_, {1, 4}), CliText("cli.arg.week"), HelpText("help.calendar.week"))
        ->required();
  }
  int Run(Session& session) override { return session.Exit(session.editor().SetCalendar(month_, week_)); }

 private:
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
