#pragma once
// kaldor-cli's link words, declared from the core's table of links so that
// they are the window's words with the window's help.

#include "core/link/link_words.h"

namespace CLI {
class App;
}

namespace kaldor::cli {

// Declares every link word on app; each one given is recorded into words.
void AddLinkOptions(CLI::App& app, LinkWords& words);

}  // namespace kaldor::cli
