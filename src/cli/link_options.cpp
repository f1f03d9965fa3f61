/*
 * Declares one command-line option for each link word of the core's table, a switch or an option
 * with a value; nothing is recorded until parsing runs the callbacks, so words must still be alive
 * then.
 */
#include "cli/link_options.h"

#include <map>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

#include "core/link/link_table.h"

namespace kaldor::cli {

void AddLinkOptions(CLI::App& app, LinkWords& words) {
  std::map<std::string_view, CLI::Option*> declared;
  for (const LinkWord* word : CommandLineLinkWords()) {
    const std::string name(word->name);
    const std::string valueName = WordValueName(*word);
    CLI::Option* option = nullptr;
    if (valueName.empty()) {
      // A switch shows nothing after its name, not even the switch it excludes.
      option = app.add_flag_callback(
                      name, [&words, word] { GiveWord(words, *word, {}); }, WordHelp(*word))
                   ->option_text(" ");
    } else {
      option =
          app.add_option_function<std::string>(
                 name, [&words, word](const std::string& value) { GiveWord(words, *word, value); }, WordHelp(*word))
              ->option_text(valueName);
    }
    // at() throws for a name not declared yet, so the table must list a word before the one that
    // excludes it.
    if (!word->excludes.empty()) option->excludes(declared.at(word->excludes));
    declared[word->name] = option;
  }
}

}  // namespace kaldor::cli
