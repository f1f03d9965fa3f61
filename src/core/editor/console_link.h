#pragma once
// Everything that stands behind the Console for one run, as a plan names it:
// the cartridge on the port pair, the simulated cartridge over a RAM image or
// the demo game, an emulator's GDB server, or RetroArch's network commands.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/console/console.h"
#include "core/console/link_trace.h"
#include "core/editor/link_words.h"
#include "core/settings/port_pair.h"
#include "core/support/notifier.h"

namespace kaldor {

class ConsoleLink {
 public:
  // Builds the link. nullptr, after telling the user why, when it cannot be
  // built at all (a RAM image that cannot be read, an emulator address that
  // cannot be used). inForce, progress and notifier must outlive it.
  static std::unique_ptr<ConsoleLink> Open(const LinkPlan& plan, const PortSettings& inForce,
                                           LinkProgress& progress, Notifier& notifier);
  virtual ~ConsoleLink() = default;

  // Binds the port access. When it fails the user is told why, and console()
  // from then on refuses every operation with that reason instead of sending.
  virtual Status Bind() = 0;
  virtual void Release() = 0;
  virtual bool bound() const = 0;

  virtual Console& console() = 0;
  // Sees the traffic of the link, a line at a time.
  virtual void SetTrace(LinkTrace trace) = 0;
  // The simulated console's RAM as it now stands (empty for other links).
  virtual std::vector<std::uint8_t> RamSnapshot() const = 0;
};

}  // namespace kaldor
