#include "cli/cli.h"

#include <cstdio>
#include <map>

#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/session.h"
#include "core/support/version.h"

namespace kaldor::cli {
namespace {

constexpr const char* kAppHelp = "kaldor-cli: read and edit a running game's ranch and horses";

// What each group of commands is for, as --help says it. --help lists the
// groups in the order their commands are added, not in this map's order.
const std::map<std::string, std::string>& GroupHelp() {
  static const std::map<std::string, std::string> help = {
      {"settings", "the port pair and retry limit"}, {"funds", "the ranch funds"},
      {"calendar", "year, month and week"},          {"horse", "horses of the running game"},
      {"file", "horse data files"},                  {"sim", "the simulated console"},
      {"journal", "the write journal, and undoing a write"},
  };
  return help;
}

// Records a value given on the command line.
auto Keep(std::optional<std::string>& into) {
  return [&into](const std::string& value) { into = value; };
}

void AddGlobalOptions(CLI::App& app, GlobalOptions& o) {
  app.add_option("--ini", o.ini, "settings file instead of kaldor.ini (beside the program, or in ~/.config/kaldor)")
      ->option_text("FILE");
  app.add_option_function<std::string>("--link", Keep(o.link.link), "the console link: port, sim, gdb or retroarch")
      ->option_text("KIND");
  app.add_option_function<std::string>("--ram", Keep(o.link.ram), "(sim) the console's main RAM as a 2 MiB image file")
      ->option_text("FILE");
  app.add_flag("--demo", o.link.demo, "(sim) start from the built-in demo game");
  app.add_option_function<std::string>("--sim-polls", Keep(o.link.simPolls),
                                       "(sim) answer on the K-th status read of each byte")
      ->option_text("K");
  app.add_option_function<std::string>("--sim-fault", Keep(o.link.simFault),
                                       "(sim) busy=N, greet, greet-fail, magic, checksum, no-ok")
      ->option_text("FAULT");
  app.add_option_function<std::string>("--gdb", Keep(o.link.gdb), "(gdb) the emulator's GDB server")
      ->option_text("HOST:PORT");
  app.add_option_function<std::string>("--retroarch", Keep(o.link.retroarch), "(retroarch) RetroArch's network command port")
      ->option_text("HOST:PORT");
  app.add_option_function<std::string>("--resume", Keep(o.link.resume),
                                       "(gdb) auto, always or never: whether the game runs on after the operation")
      ->option_text("RULE");
  app.add_option("--trace", o.trace, "append one line per exchanged byte or packet to FILE (- for stderr)")
      ->option_text("FILE");
  app.add_flag("--verify", o.link.verify, "read written values back and compare");
  CLI::Option* journal = app.add_flag_callback("--journal", [&o] { o.link.journal = true; },
                                               "journal every write so that it can be undone (default: on for emulator links)")
                             ->option_text(" ");
  app.add_flag_callback("--no-journal", [&o] { o.link.journal = false; }, "journal no write")
      ->excludes(journal)
      ->option_text(" ");
  app.add_option_function<std::string>("--journal-file", Keep(o.link.journalFile),
                                       "the journal instead of kaldor-journal.jsonl beside the settings file")
      ->option_text("FILE");
  app.add_flag("--json", o.json, "machine-readable output");
  app.add_option("--base", o.base, "horse base address (hexadecimal)")->option_text("HEX");
  app.add_option("--stride", o.stride, "down: base - n*0x960, up: base + n*0x78")
      ->transform(CLI::CheckedTransformer(std::map<std::string, Stride>{{"down", Stride::down}, {"up", Stride::up}}))
      ->option_text("down|up");
  CLI::Option* cheat =
      app.add_option_function<CheatFormat>("--cheat", [&o](const CheatFormat& format) { o.cheat = format; },
                                           "render the writes as cheat codes instead of sending them")
          ->transform(CLI::CheckedTransformer(std::map<std::string, CheatFormat>{
              {"codes", CheatFormat::codes},
              {"retroarch", CheatFormat::retroarch},
              {"duckstation", CheatFormat::duckstation},
              {"pcsx", CheatFormat::pcsx},
              {"epsxe", CheatFormat::epsxe}}))
          ->option_text("codes|retroarch|duckstation|pcsx|epsxe");
  app.add_option("--cheat-mode", o.cheatMode, "once (default): each write happens once; hold: held every frame")
      ->transform(CLI::CheckedTransformer(
          std::map<std::string, CheatMode>{{"once", CheatMode::once}, {"hold", CheatMode::hold}}))
      ->option_text("once|hold")
      ->needs(cheat);
  app.add_option("--cheat-out", o.cheatOut, "write the cheat codes to FILE (whole or not at all) instead of stdout")
      ->option_text("FILE")
      ->needs(cheat);
}

}  // namespace

std::variant<LinkPlan, UsageError> CommandLineLink(const std::vector<std::string>& args, const SavedLink& saved) {
  CLI::App app;
  app.allow_extras();
  GlobalOptions options;
  AddGlobalOptions(app, options);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::ParseError& e) {
    return UsageError{e.what()};
  }
  return ResolveLink(options.link, saved);
}

int RunCli(int argc, const char* const* argv) {
  CLI::App app{kAppHelp, "kaldor-cli"};
  app.set_version_flag("--version", "kaldor-cli " + ProgramVersion(), "print the version and exit");
  app.require_subcommand(1);
  GlobalOptions options;
  AddGlobalOptions(app, options);

  Commands commands;
  AddSettingsCommands(commands);
  AddRanchCommands(commands);
  AddHorseCommands(commands);
  AddFileCommands(commands);
  AddJournalCommands(commands);
  std::map<std::string, CLI::App*> groups;
  Command* chosen = nullptr;
  for (const auto& command : commands) {
    CLI::App*& group = groups[command->group()];
    if (group == nullptr) {
      group = app.add_subcommand(command->group(), GroupHelp().at(command->group()))->require_subcommand(1);
    }
    CLI::App* sub = group->add_subcommand(command->name(), command->help());
    command->Define(*sub);
    sub->callback([&chosen, c = command.get()] { chosen = c; });
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return kExitUsage;
  }
  if (chosen == nullptr) return kExitUsage;
  if (options.cheat && !chosen->Writes()) {
    std::fprintf(stderr, "%s\nRun with --help for more information.\n",
                 "--cheat は書き込むコマンド（funds set, funds max, calendar set, horse set, horse import, "
                 "journal undo）にだけ使えます。");
    return kExitUsage;
  }

  Session session(options, options.ini.empty() ? SettingsInForce() : options.ini);
  const auto link = ResolveLink(options.link, session.editor().savedLink());
  if (const auto* usage = std::get_if<UsageError>(&link)) {
    std::fprintf(stderr, "%s\nRun with --help for more information.\n", usage->text.c_str());
    return kExitUsage;
  }
  session.editor().UseLink(std::get<LinkPlan>(link));
  if (!session.StartTrace()) return kExitFailed;
  if (!options.cheat) return chosen->Run(session);
  session.editor().RecordCheats(true);
  const int status = chosen->Run(session);
  return status == kExitOk ? session.WriteCheats() : status;
}

}  // namespace kaldor::cli
