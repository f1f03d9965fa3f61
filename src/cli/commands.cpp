/*
 * Declares the command line and carries out each command. Parsing only records: the callback of
 * the chosen subcommand stores a function in run, and RunCli calls it once the link options have
 * been checked together, so the parse itself never opens the console. Arguments sit in shared
 * pointers held by those functions, because they are used after RegisterCommands has returned. The
 * commands on a horse in the game start from one common read into a CurrentHorse and a HorsePage,
 * and those that change it write back through the page.
 */
#include "cli/commands.h"

#include <memory>
#include <vector>

#include "cli/horse_view.h"
#include "core/files/horse_file.h"
#include "core/game/demo_game.h"
#include "core/game/horse_page.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/link/console_memory.h"
#include "core/link/ram_image.h"

namespace kaldor::cli {
namespace {

int Done(Status status) { return status ? kExitOk : kExitFailed; }

// Prints one line, since -1 asks for no indentation, and false leaves non-ASCII text as UTF-8
// instead of escaping it. The strings in j must be valid UTF-8, or dump throws.
void PrintJson(Context& context, const nlohmann::ordered_json& j) {
  std::fprintf(context.out(), "%s\n", j.dump(-1, ' ', false).c_str());
}

// What a spinner with a thousands separator shows.
std::string Grouped(int value) {
  // Commas go in from the right, so an insertion does not shift the places still to come: 1234567
  // gets one at 4, then one at 1, and becomes 1,234,567. The sign is added last because it would
  // count as a digit: -123456 would come out as -,123,456.
  std::string digits = std::to_string(value < 0 ? -value : value);
  for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) {
    digits.insert(static_cast<std::size_t>(i), ",");
  }
  return value < 0 ? "-" + digits : digits;
}

// ---- settings ---------------------------------------------------------------

int SettingsShow(Context& context) {
  const StartSettings& s = context.Settings();
  // JSON has the ports as plain numbers, the text as hexadecimal: a data port of 0x378 is 888 in
  // JSON and $378 in the text.
  if (context.options().json) {
    nlohmann::ordered_json j;
    j["choice"] = s.choice;
    j["dataPort"] = s.link.dataPort;
    j["statusPort"] = s.link.statusPort;
    j["retry"] = s.link.retryLimit;
    j["spinner"] = s.spinner;
    j["status"] = s.status;
    PrintJson(context, j);
    return kExitOk;
  }
  std::fprintf(context.out(), "choice: %d\ndataPort: $%03X\nstatusPort: $%03X\nretry: %d\nspinner: %d\nstatus: %s\n",
               s.choice, s.link.dataPort, s.link.statusPort, s.link.retryLimit, s.spinner,
               s.status.c_str());
  return kExitOk;
}

// An empty field means that the option was not given; SettingsSet then passes on the saved value.
struct SettingsSetArgs {
  std::optional<int> port;
  std::optional<int> retry;
};

int SettingsSet(Context& context, const SettingsSetArgs& args) {
  const StartSettings& start = context.Settings();
  // A copy, so the settings kept by the Context stay as they were loaded, whatever ApplySettings
  // does with it.
  LinkSettings inForce = start.link;
  // The confirmation is this command's output, so the notifier must print information, which it
  // otherwise drops. It has to be set before ApplySettings is given the notifier.
  context.notifier().informationToStdout = true;
  return Done(ApplySettings(context.IniPath(), args.port.value_or(start.choice),
                            args.retry.value_or(start.spinner), inForce, context.notifier()));
}

// ---- funds and calendar -----------------------------------------------------

int FundsGet(Context& context) {
  Console* console = context.OpenConsole();
  if (console == nullptr) return kExitFailed;
  std::int32_t funds = 0;
  if (!ReadFunds(*console, funds)) return kExitFailed;
  if (context.options().json) {
    PrintJson(context, {{"funds", funds}});
  } else {
    std::fprintf(context.out(), "%s\n", FundsText(funds).c_str());
  }
  return kExitOk;
}

// Stands in for the console while a value is checked that will be refused:
// the link is opened only when there is something to send.
class NoConsole final : public Console {
 public:
  Status read(std::uint32_t, std::span<std::uint8_t>) override { return Error::refused; }
  Status writeBlock(std::uint32_t, std::span<const std::uint8_t>) override { return Error::refused; }
  Status writeByte(std::uint32_t, std::uint8_t) override { return Error::refused; }
  Status writeWord32(std::uint32_t, std::uint32_t) override { return Error::refused; }
  Status finish() override { return Error::refused; }
};

int FundsSet(Context& context, const std::string& text) {
  // Text that does not scan still goes to WriteFunds, so that it is answered by the same code as
  // any other write, but without opening a link.
  if (!ScanFunds(text)) {
    NoConsole none;
    return Done(WriteFunds(none, text, context.notifier()));
  }
  Console* console = context.OpenConsole();
  if (console == nullptr) return kExitFailed;
  return Done(WriteFunds(*console, text, context.notifier()));
}

int CalendarGet(Context& context) {
  Console* console = context.OpenConsole();
  if (console == nullptr) return kExitFailed;
  Calendar calendar;
  if (!ReadCalendar(*console, calendar)) return kExitFailed;
  if (context.options().json) {
    PrintJson(context, {{"year", calendar.year}, {"month", calendar.month}, {"week", calendar.week}});
  } else {
    // Only the text groups the year: 1234 is shown as 1,234 here and stays 1234 in JSON.
    std::fprintf(context.out(), "year: %s\nmonth: %d\nweek: %d\n", Grouped(calendar.year).c_str(),
                 calendar.month, calendar.week);
  }
  return kExitOk;
}

// Month and week are limited to 1..12 and 1..4 by the option checks in RegisterCommands; another
// caller would have to keep to those ranges itself.
int CalendarSet(Context& context, int month, int week) {
  Console* console = context.OpenConsole();
  if (console == nullptr) return kExitFailed;
  return Done(WriteCalendar(*console, month, week));
}

// ---- horses -----------------------------------------------------------------

// The read button: the horse at number, shown on a page.
struct ReadHorseResult {
  // Belongs to the Context, so this result must not outlive it.
  Console* console = nullptr;
  std::uint32_t address = 0;
  CurrentHorse horse;
  HorsePage page;
};

std::optional<ReadHorseResult> ReadHorseN(Context& context, std::uint32_t number) {
  ReadHorseResult result;
  // The address is worked out first, so that an unreadable --base ends the command before a link
  // is opened.
  const auto address = context.HorseAddress(number);
  if (!address) return std::nullopt;
  result.address = *address;
  result.console = context.OpenConsole();
  if (result.console == nullptr) return std::nullopt;
  if (!ReadHorse(*result.console, result.address, result.horse, context.notifier())) return std::nullopt;
  // Fills the page from the horse, so that both agree when the caller gets them. A caller that
  // changes the horse afterwards has to do this again.
  ShowHorse(result.horse, result.page);
  return result;
}

void PrintHorse(Context& context, const CurrentHorse& horse, const HorsePage& page,
                const std::optional<HorsePlace>& place) {
  if (context.options().json) {
    PrintJson(context, HorseJson(horse, page, place));
  } else {
    std::fputs(HorseText(horse, page, place).c_str(), context.out());
  }
}

int HorseGet(Context& context, std::uint32_t number) {
  auto read = ReadHorseN(context, number);
  if (!read) return kExitFailed;
  PrintHorse(context, read->horse, read->page, HorsePlace{number, read->address});
  return kExitOk;
}

// The write button: the page collected into the horse, then written.
int WriteBack(Context& context, ReadHorseResult& read) {
  // Collecting into a copy leaves read.horse as it came from the game. The copy starts from that
  // horse and not from an empty one, so whatever CollectHorse leaves untouched is written back as
  // it was read.
  CurrentHorse collected = read.horse;
  CollectHorse(read.page, collected.currentHorse);
  return Done(WriteHorse(*read.console, read.address, collected, context.notifier()));
}

int HorseSet(Context& context, std::uint32_t number, const std::vector<HorseEdit>& edits) {
  auto read = ReadHorseN(context, number);
  if (!read) return kExitFailed;
  // The edits run in the order given, each on the page the one before it left, so the order can
  // matter where "max" or "normal" stands beside a KEY=VALUE.
  for (const auto& edit : edits) ApplyHorseEdit(edit, read->page);
  return WriteBack(context, *read);
}

int HorseExport(Context& context, std::uint32_t number, const std::string& file) {
  auto read = ReadHorseN(context, number);
  if (!read) return kExitFailed;
  return Done(SaveHorseFile(file, read->page, read->horse, context.notifier()));
}

Status LoadInto(Context& context, const std::string& file, bool old, CurrentHorse& horse) {
  static OldHorseRecord oldBuffer{};  // lives for the run, as the window's does
  return old ? ImportOldHorseFile(file, horse, oldBuffer, context.notifier())
             : LoadHorseFile(file, horse, context.notifier());
}

int HorseImport(Context& context, std::uint32_t number, const std::string& file, bool old) {
  auto read = ReadHorseN(context, number);
  if (!read) return kExitFailed;
  // The file is loaded over the horse just read, so whatever the loader leaves alone keeps the
  // game's value. A file that fails to load ends the command before anything is written.
  if (!LoadInto(context, file, old, read->horse)) return kExitFailed;
  // The page still shows the horse from the game. WriteBack collects from the page, so without
  // this step the old values would be put back over those from the file.
  ShowHorse(read->horse, read->page);
  return WriteBack(context, *read);
}

int FileShow(Context& context, const std::string& file, bool old) {
  // This command opens no link, so it works without a running game. That is also why PrintHorse
  // gets no place: there is no number or address to show.
  CurrentHorse horse;
  if (!LoadInto(context, file, old, horse)) return kExitFailed;
  HorsePage page;
  ShowHorse(horse, page);
  PrintHorse(context, horse, page, std::nullopt);
  return kExitOk;
}

// ---- simulated console ------------------------------------------------------

int SimInit(Context&, const std::string& file, bool demo) {
  // The image covers the whole main RAM and starts as zeros. The demo game is put into it in
  // memory, and the file is written only after that.
  std::vector<std::uint8_t> ram(kMainRamSize, 0);
  if (demo) WriteDemoGame(ram);
  std::string error;
  if (!SaveRamImage(file, ram, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return kExitFailed;
  }
  return kExitOk;
}

}  // namespace

// The options keep references to o, and the callbacks one to run, so both must outlive the parse.
// Each group requires exactly one subcommand, so one command sets run.
void RegisterCommands(CLI::App& app, GlobalOptions& o, std::function<int(Context&)>& run) {
  app.add_option("--ini", o.ini, "settings file instead of kaldor.ini beside the program");
  // OpenConsole dereferences what ParseLinkKind returns for this text, so a word added here must
  // be known there too.
  app.add_option("--link", o.link, "the console link: port, sim or gdb")
      ->check(CLI::IsMember({"port", "sim", "gdb"}));
  app.add_option("--ram", o.ram, "(sim) the console's main RAM as a 2 MiB image file");
  app.add_flag("--demo", o.demo, "(sim) start from the built-in demo game");
  app.add_option("--sim-polls", o.simPolls, "(sim) answer on the K-th status read of each byte")
      ->check(CLI::PositiveNumber);
  // The word is not checked here but in ValidateLinkOptions, after the parse.
  app.add_option("--sim-fault", o.simFault, "(sim) busy=N, greet, greet-fail, magic, checksum, no-ok");
  app.add_option("--gdb", o.gdb, "(gdb) the emulator's GDB server, HOST:PORT");
  app.add_option("--trace", o.trace, "append one line per exchanged byte to FILE (- for stderr)");
  app.add_flag("--verify", o.verify, "read written values back and compare");
  app.add_flag("--json", o.json, "machine-readable output");
  // Not checked by the parser: HorseAddress reads it when a horse command runs, so a bad value
  // ends with kExitFailed and not kExitUsage, and other commands ignore it.
  app.add_option("--base", o.base, "horse base address (hexadecimal)");
  app.add_option("--stride", o.stride, "down: base - n*0x960, up: base + n*0x78")
      ->check(CLI::IsMember({"down", "up"}));
  app.require_subcommand(1);

  // settings
  auto* settings = app.add_subcommand("settings", "the port pair and retry limit")->require_subcommand(1);
  settings->add_subcommand("show", "what the settings file puts in force")
      ->callback([&run] { run = SettingsShow; });
  auto setArgs = std::make_shared<SettingsSetArgs>();
  auto* set = settings->add_subcommand("set", "apply and save, as the settings button does");
  set->add_option_function<int>("--port", [setArgs](const int& v) { setArgs->port = v; },
                                "port choice -1..4")
      ->check(CLI::Range(-1, 4));
  set->add_option_function<int>("--retry", [setArgs](const int& v) { setArgs->retry = v; },
                                "retry count 0..32767")
      ->check(CLI::Range(0, kRetrySpinnerMax));
  set->callback([&run, setArgs] { run = [setArgs](Context& c) { return SettingsSet(c, *setArgs); }; });

  // funds
  auto* funds = app.add_subcommand("funds", "the ranch funds")->require_subcommand(1);
  funds->add_subcommand("get", "read the funds")->callback([&run] { run = FundsGet; });
  auto fundsText = std::make_shared<std::string>();
  // TEXT is taken as it stands; FundsSet judges it with ScanFunds when the command runs.
  funds->add_subcommand("set", "write the funds, scanned as the funds box is")
      ->callback([&run, fundsText] { run = [fundsText](Context& c) { return FundsSet(c, *fundsText); }; })
      ->add_option("TEXT", *fundsText)
      ->required();
  funds->add_subcommand("max", "write 999999999")->callback([&run] {
    // Goes through FundsSet as typed text does, so there is one path for writing funds.
    run = [](Context& c) { return FundsSet(c, std::string(kFundsMaxText)); };
  });

  // calendar
  auto* calendar = app.add_subcommand("calendar", "year, month and week")->require_subcommand(1);
  calendar->add_subcommand("get", "read the calendar")->callback([&run] { run = CalendarGet; });
  auto monthWeek = std::make_shared<std::pair<int, int>>();
  auto* calSet = calendar->add_subcommand("set", "write month and week (the year is never written)");
  calSet->add_option("MONTH", monthWeek->first)->required()->check(CLI::Range(1, 12));
  calSet->add_option("WEEK", monthWeek->second)->required()->check(CLI::Range(1, 4));
  calSet->callback([&run, monthWeek] {
    run = [monthWeek](Context& c) { return CalendarSet(c, monthWeek->first, monthWeek->second); };
  });

  // horse
  auto* horse = app.add_subcommand("horse", "one horse of the running game")->require_subcommand(1);
  // One number serves all the horse commands, and below one file and one --old flag are shared in
  // the same way. This works because a run takes just one command; a command with two files would
  // need a variable of its own.
  auto number = std::make_shared<std::uint32_t>(0);
  auto addNumber = [number](CLI::App* cmd) {
    cmd->add_option("N", *number, "horse number")->required()->check(CLI::Range(0, range::kHorseNumber.max));
  };
  auto* get = horse->add_subcommand("get", "read horse N and show it");
  addNumber(get);
  get->callback([&run, number] { run = [number](Context& c) { return HorseGet(c, *number); }; });

  auto editTexts = std::make_shared<std::vector<std::string>>();
  auto* hset = horse->add_subcommand("set", "read horse N, edit it as on the page, write it back");
  addNumber(hset);
  hset->add_option("EDIT", *editTexts, "KEY=VALUE, max or normal")->required();
  hset->callback([&run, number, editTexts] {
    // The edits are parsed in the callback, which still runs inside app.parse. A bad one thus
    // becomes a ValidationError, which RunCli answers as a usage error before any link is opened.
    // One bad edit refuses them all.
    std::vector<HorseEdit> edits;
    for (const auto& text : *editTexts) {
      std::string error;
      auto edit = ParseHorseEdit(text, error);
      if (!edit) throw CLI::ValidationError("EDIT", error);
      edits.push_back(*edit);
    }
    // The parsed edits are captured by value, since the local vector is gone by the time run is
    // called.
    run = [number, edits](Context& c) { return HorseSet(c, *number, edits); };
  });

  auto file = std::make_shared<std::string>();
  auto old = std::make_shared<bool>(false);
  auto* exp = horse->add_subcommand("export", "read horse N and save it as a horse data file");
  addNumber(exp);
  exp->add_option("FILE", *file)->required();
  exp->callback([&run, number, file] { run = [number, file](Context& c) { return HorseExport(c, *number, *file); }; });

  auto* imp = horse->add_subcommand("import", "read horse N, load FILE into it, write it back");
  addNumber(imp);
  imp->add_option("FILE", *file)->required();
  imp->add_flag("--old", *old, "the earlier editor's file format");
  imp->callback([&run, number, file, old] {
    run = [number, file, old](Context& c) { return HorseImport(c, *number, *file, *old); };
  });

  // file
  auto* fileCmd = app.add_subcommand("file", "horse data files")->require_subcommand(1);
  auto* show = fileCmd->add_subcommand("show", "load FILE into a fresh horse and show it");
  show->add_option("FILE", *file)->required();
  show->add_flag("--old", *old, "the earlier editor's file format");
  show->callback([&run, file, old] { run = [file, old](Context& c) { return FileShow(c, *file, *old); }; });

  // sim
  auto* sim = app.add_subcommand("sim", "the simulated console")->require_subcommand(1);
  auto demo = std::make_shared<bool>(false);
  auto* init = sim->add_subcommand("init", "create a RAM image: all zero, or the demo game");
  init->add_option("FILE", *file)->required();
  init->add_flag("--demo", *demo, "the built-in demo game state");
  init->callback([&run, file, demo] { run = [file, demo](Context& c) { return SimInit(c, *file, *demo); }; });
}

int RunCli(int argc, const char* const* argv) {
  CLI::App app{"kaldor-cli: read and edit a running game's ranch and horses"};
  // Lets global options follow the command, as in "horse get 0 --json". Subcommands inherit this
  // setting when they are created, so it comes before RegisterCommands.
  app.fallthrough();
  GlobalOptions options;
  std::function<int(Context&)> run;
  RegisterCommands(app, options, run);
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    // Help arrives as an exception derived from ParseError, so it must be caught before the
    // general case, which would turn it into a usage error.
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // Called for the message it prints; its own code is dropped, so that every parse error gives
    // kExitUsage.
    app.exit(e);
    return kExitUsage;
  }
  // Takes a copy of the options, so it is built only after the parse has filled them. Its
  // destructor releases the link once the command has returned.
  Context context(options);
  std::string usage;
  if (!context.ValidateLinkOptions(usage)) {
    std::fprintf(stderr, "%s\nRun with --help for more information.\n", usage.c_str());
    return kExitUsage;
  }
  // An empty run means that no command was recorded; calling it would throw.
  return run ? run(context) : kExitUsage;
}

}  // namespace kaldor::cli
