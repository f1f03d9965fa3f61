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

namespace kaldor::cli {

class Command {
 public:
  Command(std::string group, std::string name, const Text& help)
      : group_(std::move(group)), name_(std::move(name)), help_(&help) {}
  virtual ~Command() = default;

  const std::string& group() const { return group_; }
  const std::string& name() const { return name_; }
  // In the language in force.
  std::string help() const { return Help(*help_); }

  // True for a command that writes to the console: only these take --cheat.
  virtual bool Writes() const { return false; }
  // Adds the command's own arguments and options to its subcommand.
  virtual void Define(CLI::App& app) { static_cast<void>(app); }
  // Runs it with the arguments Define took in; the exit status.
  virtual int Run(Session& session) = 0;

 private:
  std::string group_;
  std::string name_;
  const Text* help_;
};

using Commands = std::vector<std::unique_ptr<Command>>;

// Each group's commands, in the order --help lists them.
void AddSettingsCommands(Commands& commands);
void AddRanchCommands(Commands& commands);
void AddHorseCommands(Commands& commands);
void AddFileCommands(Commands& commands);
void AddJournalCommands(Commands& commands);

}  // namespace kaldor::cli
