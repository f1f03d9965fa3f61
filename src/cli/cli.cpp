#include "cli/cli.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string_view>

#include <CLI/CLI.hpp>

#include "cli/command.h"
#include "cli/link_options.h"
#include "cli/choice_option.h"
#include "cli/cli_texts.h"
#include "cli/session.h"
#include "cli/usage_errors.h"
#include "core/cheats/cheat_formats.h"
#include "core/support/language.h"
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

void AddGlobalOptions(CLI::App& app, GlobalOptions& o) {
  // Read before the parse (LanguageAsked); declared so that it is known.
  AddChoice<LanguageChoice>(app, "--lang",
                            {{"auto", LanguageChoice::automatic}, {"ja", LanguageChoice::ja}, {"en", LanguageChoice::en}},
                            [](LanguageChoice) {}, "language of messages: auto (the system's), ja or en");
  app.add_option("--ini", o.ini, "settings file instead of kaldor.ini (beside the program, or in ~/.config/kaldor)")
      ->option_text("FILE");
  AddLinkOptions(app, o.link);
  app.add_option("--trace", o.trace, "append one line per exchanged byte or packet to FILE (- for stderr)")
      ->option_text("FILE");
  app.add_flag("--json", o.json, "machine-readable output");
  app.add_option("--base", o.base, "horse base address (hexadecimal)")->option_text("HEX");
  AddChoice<Stride>(app, "--stride", {{"down", Stride::down}, {"up", Stride::up}},
                    [&o](Stride stride) { o.stride = stride; }, "down: base - n*0x960, up: base + n*0x78");
  Choices<CheatFormat> cheatFormats;
  for (const CheatFileType& type : CheatFileTypes()) cheatFormats.emplace_back(type.key, type.format);
  CLI::Option* cheat = AddChoice<CheatFormat>(app, "--cheat", std::move(cheatFormats),
                                              [&o](CheatFormat format) { o.cheat = format; },
                                              "render the writes as cheat codes instead of sending them");
  AddChoice<CheatMode>(app, "--cheat-mode", {{"once", CheatMode::once}, {"hold", CheatMode::hold}},
                       [&o](CheatMode mode) { o.cheatMode = mode; },
                       "once (default): each write happens once; hold: held every frame")
      ->needs(cheat);
  app.add_option("--cheat-out", o.cheatOut, "write the cheat codes to FILE (whole or not at all) instead of stdout")
      ->option_text("FILE")
      ->needs(cheat);
}

// The language of --lang, looked for before anything else is read so that
// even a command line that cannot be read is answered in it; auto when not
// given (or not one of its words, which the parse then refuses).
LanguageChoice LanguageAsked(int argc, const char* const* argv) {
  constexpr std::string_view kLang = "--lang";
  for (int i = 1; i < argc; ++i) {
    const std::string_view word = argv[i];
    std::optional<std::string_view> value;
    if (word == kLang && i + 1 < argc) {
      value = argv[i + 1];
    } else if (word.substr(0, kLang.size() + 1) == "--lang=") {
      value = word.substr(kLang.size() + 1);
    }
    if (value) return ParseLanguageChoice(*value).value_or(LanguageChoice::automatic);
  }
  return LanguageChoice::automatic;
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  SetLanguage(ChosenLanguage(LanguageAsked(argc, argv)));
  CLI::App app{kAppHelp, "kaldor-cli"};
  app.set_version_flag("--version", "kaldor-cli " + ProgramVersion(), "print the version and exit");
  app.require_subcommand(1);
  // The global options may also follow the command ("horse get 0 --json"):
  // what a command does not know itself goes up to the program.
  app.fallthrough();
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
  } catch (const CLI::Success& e) {  // --help, --help-all, --version: printed, and done
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << UsageErrorText(e) << '\n' << SeeHelpText() << '\n';
    return kExitUsage;
  }
  if (chosen == nullptr) return kExitUsage;
  if (options.cheat && !chosen->Writes()) {
    err << Phrase(CliText("cli.usage.cheat-needs-write")).Render() << '\n' << SeeHelpText() << '\n';
    return kExitUsage;
  }

  Session session(options, options.ini.empty() ? SettingsInForce() : options.ini, out, err);
  const auto link = ResolveLink(options.link, session.editor().savedLink());
  if (const auto* usage = std::get_if<UsageError>(&link)) {
    err << usage->text << '\n' << SeeHelpText() << '\n';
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
