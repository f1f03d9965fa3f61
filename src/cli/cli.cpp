#include "cli/cli.h"

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/choice_option.h"
#include "cli/command.h"
#include "cli/help_texts.h"
#include "cli/link_options.h"
#include "cli/session.h"
#include "cli/usage_errors.h"
#include "core/cheats/cheat_formats.h"
#include "core/support/language.h"
#include "core/support/message.h"
#include "core/support/version.h"

namespace kaldor::cli {
namespace {

// What each group of commands is for, as --help says it. --help lists the
// groups in the order their commands are added, not in this map's order.
const std::map<std::string, Text>& GroupHelp() {
  static const std::map<std::string, Text> help = {
      {"settings", KT("cli", "ポートの組とリトライ回数")},
      {"funds", KT("cli", "牧場の資金")},
      {"calendar", KT("cli", "年、月、週")},
      {"horse", KT("cli", "動いているゲームの馬")},
      {"file", KT3("cli", "馬データファイル", "help.group.file")},
      {"sim", KT("cli", "模擬コンソール")},
      {"journal", KT("cli", "書込履歴と、書込みを元に戻すこと")},
  };
  return help;
}

// The words of --help's frame in the language in force.
void LabelHelp(CLI::App& app) {
  const auto formatter = app.get_formatter();
  for (const auto& [label, text] :
       {std::pair{"Usage", KT("cli", "使い方")}, std::pair{"Options", KT3("cli", "オプション", "help.label.options")},
        std::pair{"OPTIONS", KT3("cli", "オプション", "help.label.options-word")},
        std::pair{"Subcommands", KT3("cli", "コマンド", "help.label.subcommands")},
        std::pair{"SUBCOMMAND", KT3("cli", "コマンド", "help.label.subcommand-word")},
        std::pair{"Positionals", KT("cli", "引数")}, std::pair{"REQUIRED", KT("cli", "必須")},
        std::pair{"Needs", KT("cli", "必要")}, std::pair{"Excludes", KT("cli", "併用不可")}}) {
    formatter->label(label, Help(text));
  }
  // The headings of the options and of the commands are their groups' names.
  app.option_defaults()->group(Help(KT3("cli", "オプション", "help.label.options")));
  app.set_help_flag("-h,--help", Help(KT("cli", "この使い方を表示して終わります")));
}

void AddGlobalOptions(CLI::App& app, GlobalOptions& o) {
  // Read before the parse (LanguageAsked); declared so that it is known.
  // auto, or any language of translations/languages.txt.
  Choices<LanguageChoice> languages = {{"auto", LanguageChoice::automatic}};
  std::vector<Phrase> codes;
  for (const LanguageRow& row : kLanguageRows) {
    languages.emplace_back(std::string(row.code), ChoiceOf(row.language));
    codes.emplace_back(std::string(row.code));
  }
  AddChoice<LanguageChoice>(
      app, "--lang", std::move(languages), [](LanguageChoice) {},
      Phrase(KT("cli", "メッセージの言語: auto（システムのもの）、%1"), {OrListPhrase(std::move(codes))}).Render(),
      {std::string(LanguageChoiceName(LanguageChoice::pseudo))});
#ifdef _WIN32
  const Text iniHelp =
      KT("cli", "kaldor.ini（プログラムの横、インストールしたものでは %APPDATA%\\kaldor）の代わりに使う設定ファイル");
#else
  const Text iniHelp =
      KT("cli", "kaldor.ini（~/.config/kaldor、ビルドツリーではプログラムの横）の代わりに使う設定ファイル");
#endif
  app.add_option("--ini", o.ini, Help(iniHelp))->option_text("FILE");
  AddLinkOptions(app, o.link);
  app.add_option("--trace", o.trace,
                 Help(KT("cli", "やりとりしたバイトやパケットを1行ずつFILEに追記（- は標準エラー）")))
      ->option_text("FILE");
  app.add_flag("--json", o.json, Help(KT("cli", "機械で読める出力")));
  app.add_option("--base", o.base, Help(KT("cli", "馬のベースアドレス（16進数）")))->option_text("HEX");
  AddChoice<Stride>(
      app, "--stride", {{"down", Stride::down}, {"up", Stride::up}}, [&o](Stride stride) { o.stride = stride; },
      Help(KT("cli", "down: ベース - n*0x960、up: ベース + n*0x78")));
  Choices<CheatFormat> cheatFormats;
  for (const CheatFileType& type : CheatFileTypes()) cheatFormats.emplace_back(type.key, type.format);
  CLI::Option* cheat = AddChoice<CheatFormat>(
      app, "--cheat", std::move(cheatFormats), [&o](CheatFormat format) { o.cheat = format; },
      Help(KT("cli", "書込みを送る代わりにチートコードにします")));
  AddChoice<CheatMode>(
      app, "--cheat-mode", {{"once", CheatMode::once}, {"hold", CheatMode::hold}},
      [&o](CheatMode mode) { o.cheatMode = mode; },
      Help(KT("cli", "once（既定）: 一度だけ書き込む、hold: 毎フレーム保つ")))
      ->needs(cheat);
  app.add_option("--cheat-out", o.cheatOut,
                 Help(KT("cli", "チートコードを標準出力の代わりにFILEへ（全部書くか何も書かないか）")))
      ->option_text("FILE")
      ->needs(cheat);
}

}  // namespace

int RunCli(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  // Read before anything else, so that even a command line that cannot be
  // read is answered in it.
  SetLanguage(ChosenLanguage(LanguageAsked({argv + 1, argv + argc}).value_or(LanguageChoice::automatic)));
  CLI::App app{Help(KT("cli", "kaldor-cli: 動いているゲームの牧場と馬を読み書きします")), "kaldor-cli"};
  LabelHelp(app);
  app.set_version_flag("--version", "kaldor-cli " + ProgramVersion(), Help(KT("cli", "版を表示して終わります")));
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
  AddLaunchCommand(commands);
  // A command's heading among commands, and its help option's among options,
  // in the language in force.
  const auto headed = [](CLI::App* level) {
    level->group(Help(KT3("cli", "コマンド", "help.label.subcommands")));
    if (CLI::Option* help = level->get_help_ptr()) help->group(Help(KT3("cli", "オプション", "help.label.options")));
    return level;
  };
  std::map<std::string, CLI::App*> groups;
  Command* chosen = nullptr;
  // The command whose arguments were being read, for a usage error to call
  // them by their labels.
  const Command* entered = nullptr;
  for (const auto& command : commands) {
    // A command of no group stands on its own ("launch").
    CLI::App* group = &app;
    if (!command->group().empty()) {
      CLI::App*& named = groups[command->group()];
      if (named == nullptr) {
        named =
            headed(app.add_subcommand(command->group(), Help(GroupHelp().at(command->group()))))->require_subcommand(1);
      }
      group = named;
    }
    CLI::App* sub = headed(group->add_subcommand(command->name(), command->help()));
    command->Define(*sub);
    sub->callback([&chosen, c = command.get()] { chosen = c; });
    sub->preparse_callback([&entered, c = command.get()](std::size_t) { entered = c; });
  }

  try {
    app.parse(argc, argv);
  } catch (const CLI::Success& e) {  // --help, --help-all, --version: printed, and done
    return app.exit(e, out, err);
  } catch (const CLI::ParseError& e) {
    err << UsageErrorText(e, entered != nullptr ? entered->argumentLabels() : ArgumentLabels()) << '\n'
        << SeeHelpText() << '\n';
    return kExitUsage;
  }
  if (chosen == nullptr) return kExitUsage;
  if (options.cheat && !chosen->Writes()) {
    err << Phrase(
               KT("cli",
                  "--cheat は書き込むコマンド（funds set, funds max, calendar set, horse set, horse import, journal undo）にだけ使えます。"))
               .Render()
        << '\n'
        << SeeHelpText() << '\n';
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
