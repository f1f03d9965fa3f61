#pragma once
// Everything that stands behind a Console for one run, chosen by the same
// words on both programs' command lines: the cartridge on real ports, the
// simulated cartridge over a RAM image (a file, the demo game or zeros).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/link/byte_link.h"
#include "core/link/console.h"
#include "core/link/sim_cartridge.h"
#include "core/notifier.h"
#include "core/settings/link_settings.h"

namespace kaldor {

struct LinkOptions {
  LinkKind kind = LinkKind::port;
  std::string ramPath;      // sim: the RAM image file, written back after each operation that changed it
  bool demo = false;        // sim: start from the demo game instead of ramPath (never written back)
  std::uint32_t simPolls = 1;
  SimFault simFault;
  std::string gdbAddress;   // gdb: HOST:PORT
};

class LinkSetup {
 public:
  // Builds the link. Fails (nullptr, reason in error) when the RAM image cannot
  // be read or has the wrong size. inForce, progress and notifier must outlive it.
  static std::unique_ptr<LinkSetup> Create(const LinkOptions& options, const LinkSettings& inForce,
                                           LinkProgress& progress, Notifier& notifier,
                                           std::string& error);
  virtual ~LinkSetup() = default;

  // Binds the port access. When it fails, failure says why, and console()
  // from then on refuses every operation with a message instead of sending.
  virtual bool Bind(std::string& failure) = 0;
  virtual void Release() = 0;
  virtual bool bound() const = 0;

  virtual Console& console() = 0;
  // A short name of the link for the status line and messages.
  virtual std::string Describe() const = 0;
  // Sees every byte of the cartridge link (no effect on other links).
  virtual void SetTrace(ExchangeTrace trace) = 0;
  // sim: the RAM image as it now stands (empty for other links).
  virtual std::vector<std::uint8_t> RamSnapshot() const = 0;
};

}  // namespace kaldor
