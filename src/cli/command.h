#pragma once
// One kaldor-cli command: the words that call it, its own arguments, and
// what it runs over the editor. Each command is a small class in the file of
// its group (ranch_commands.cpp, horse_commands.cpp, ...).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/help_texts.h"
#include "cli/session.h"
#include "cli/usage_errors.h"

namespace kaldor::cli {

class Command {
 public:
  Command(std::string group, std::string name, const Text& help)
      : group_(std::move(group)), name_(std::move(name)), help_(help) {}
  virtual ~Command() = default;

  const std::string& group() const { return group_; }
  const std::string& name() const { return name_; }
  // In the language in force.
  std::string help() const { return Help(help_); }

  // True for a command that writes to the console: only these take --cheat.
  virtual bool Writes() const { return false; }
  // Adds the command's own arguments and options to its subcommand.
  virtual void Define(CLI::App& app) { static_cast<void>(app); }
  // Runs it with the arguments Define took in; the exit status.
  virtual int Run(Session& session) = 0;

  // What a usage error calls each argument, by the placeholder that --help
  // shows for it (FILE, N): the placeholders are the same in every language
  // and say little, a message names the argument by what it holds.
  const ArgumentLabels& argumentLabels() const { return labels_; }

 protected:
  // Declares option, an argument of the command, with its help and its
  // label (see argumentLabels).
  CLI::Option* Argument(CLI::Option* option, const Text& label, const Text& help) {
    labels_[option->get_name(true)] = label;
    return option->description(Help(help));
  }
  // An argument that is a text of its own kind (a file, an edit): --help
  // shows its placeholder alone, without the library's word for a string.
  template <typename T>
  CLI::Option* TextArgument(CLI::App& app, const std::string& name, T& target, const Text& label, const Text& help) {
    return Argument(app.add_option(name, target)->type_name(""), label, help);
  }

  // Where a command takes a horse from: a horse data file (FILE; --old: the
  // earlier editor's format) or a horse code in a text (--code TEXT), one of
  // the two.
  struct HorseSource {
    std::string file;
    bool old = false;
    std::optional<std::string> code;

    // Loads it into the editor's current horse.
    Result<Status> Load(Editor& editor) const {
      if (code) return editor.LoadHorseCode(*code);
      return editor.LoadHorse(file, old ? HorseFileFormat::old : HorseFileFormat::current);
    }
  };
  void AddHorseSource(CLI::App& app, HorseSource& source) {
    // Their help says which goes with which; the library's "Excludes" would
    // push the descriptions out of their column.
    CLI::Option* file =
        TextArgument(
            app, "FILE", source.file, KT3("cli", "馬データファイル", "cli.arg.horse-file"),
            KT("cli", "読み込む馬データファイル（101バイト、--old では93バイト）か馬カード（QRコードのあるPNGかJPEG）"))
            ->option_text(" ");
    CLI::Option* old =
        app.add_flag("--old", source.old, Help(KT("cli", "前の版のエディタのファイル形式")))->option_text(" ");
    CLI::Option* code =
        app.add_option(
               "--code", source.code,
               Help(KT("cli", "FILEの代わりに、馬コードか、それを含む文（チャットのメッセージ全体でもかまいません）")))
            ->option_text("TEXT");
    file->excludes(code);
    old->excludes(code);
    // Neither is told as the library tells a missing one of a group, in our
    // words (UsageErrorText).
    app.parse_complete_callback([file, code] {
      if (file->count() == 0 && code->count() == 0) {
        throw CLI::RequiredError::Option(1, 1, 0, file->get_name() + "," + code->get_name());
      }
    });
  }

 private:
  std::string group_;
  std::string name_;
  Text help_;
  ArgumentLabels labels_;
};

using Commands = std::vector<std::unique_ptr<Command>>;

// Each group's commands, in the order --help lists them.
void AddSettingsCommands(Commands& commands);
void AddRanchCommands(Commands& commands);
void AddHorseCommands(Commands& commands);
void AddFileCommands(Commands& commands);
void AddJournalCommands(Commands& commands);
// launch (Linux; nothing elsewhere).
void AddLaunchCommand(Commands& commands);

}  // namespace kaldor::cli
