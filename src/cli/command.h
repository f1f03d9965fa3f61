#pragma once
// One kaldor-cli command: the words that call it, its own arguments, and
// what it runs over the editor. Each command is a small class in the file of
// its group (ranch_commands.cpp, horse_commands.cpp, ...).

#include <memory>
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
