#pragma once
// What every kaldor-cli command shares: the global options, the settings in
// force, the link, and where messages and output go.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "core/game/horse_transfer.h"
#include "core/link/link_setup.h"
#include "core/link/verifying_console.h"
#include "core/notifier.h"
#include "core/settings/port_settings.h"

namespace kaldor::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct GlobalOptions {
  std::string ini;          // empty: kaldor.ini beside the program
  std::string link;         // "", "port", "sim", "gdb"
  std::string ram;
  bool demo = false;
  std::uint32_t simPolls = 1;
  std::string simFault;
  std::string gdb;
  std::string trace;        // "-" for stderr
  bool verify = false;
  bool json = false;
  std::string base{kDefaultHorseBaseText};
  std::string stride = "down";
};

// Errors to stderr; confirmations (information) to stdout only where they
// are the command's output, otherwise kept quiet as a Unix tool should.
class CliNotifier final : public Notifier {
 public:
  void Notify(std::string_view text, std::string_view caption, MessageKind kind) override;
  bool informationToStdout = false;
};

class Context {
 public:
  explicit Context(GlobalOptions options) : options_(std::move(options)) {}
  ~Context();

  const GlobalOptions& options() const { return options_; }
  CliNotifier& notifier() { return notifier_; }

  std::string IniPath() const;
  // The settings file read as the window reads it at start.
  const StartSettings& Settings();

  // Checks how the link options fit together (each option alone is checked
  // by the command line parser); false with the reason for a usage error.
  bool ValidateLinkOptions(std::string& usageError) const;
  // Builds and binds the link. nullptr after a message on stderr.
  Console* OpenConsole();

  // The horse base address and stride from the global options; nullopt after
  // a message.
  std::optional<std::uint32_t> HorseAddress(std::uint32_t number);

  std::FILE* out() { return stdout; }

 private:
  GlobalOptions options_;
  CliNotifier notifier_;
  NoProgress progress_;
  std::optional<StartSettings> settings_;
  std::unique_ptr<LinkSetup> link_;
  std::unique_ptr<VerifyingConsole> verifying_;
  std::FILE* trace_ = nullptr;
  bool ownsTrace_ = false;
};

}  // namespace kaldor::cli
