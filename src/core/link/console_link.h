#pragma once
// Everything that stands behind the Console for one run, as a plan names it:
// the cartridge on the port pair, the simulated cartridge over a RAM image or
// the demo game, an emulator's GDB server, or RetroArch's network commands.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/console/console.h"
#include "core/console/link_trace.h"
#include "core/link/link_table.h"
#include "core/link/link_words.h"
#include "core/settings/port_pair.h"
#include "core/support/link_progress.h"
#include "core/support/message.h"

namespace kaldor {

class ConsoleLink {
 public:
  // Builds the link. nullptr when it cannot be built at all (a RAM image that
  // cannot be read, an emulator address that cannot be used), with why as the
  // last message. inForce, progress and messages must outlive it: the link
  // says what goes wrong in its operations there.
  static std::unique_ptr<ConsoleLink> Open(const LinkPlan& plan, const PortSettings& inForce, LinkProgress& progress,
                                           Messages& messages);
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
  // What the link found to talk to, as the status line and the journal name
  // it after the link's prefix, where the plan does not say it: the process
  // link's program and process id, "pcsxr 4242", once found. Empty before,
  // and for every other link.
  virtual std::string peerName() const { return {}; }
  // Finds what peerName names now, outside any operation (the process
  // link's search); a failure is told to the user.
  virtual Status FindPeer() { return {}; }
};

// The cartridge protocol on the port pair (port), or to the simulated
// cartridge over the plan's RAM image or the demo game (sim).
std::unique_ptr<ConsoleLink> OpenCartridgeLink(const LinkPlan& plan, const PortSettings& inForce,
                                               LinkProgress& progress, Messages& messages);

// An emulator's server. Nothing to bind: each operation makes its own
// connection or sends its own datagrams, so a peer that is not there shows
// up at the first edit. Its waits for the peer are told to progress, which
// may stop them.
template <typename EmulatorConsole>
class EmulatorLink final : public ConsoleLink {
 public:
  template <typename... Arguments>
  explicit EmulatorLink(LinkProgress& progress, Arguments&&... arguments)
      : console_(std::forward<Arguments>(arguments)...) {
    console_.Watch(progress);
  }

  Status Bind() override {
    bound_ = true;
    return {};
  }
  void Release() override { bound_ = false; }
  bool bound() const override { return bound_; }
  Console& console() override { return console_; }
  void SetTrace(LinkTrace trace) override { console_.SetTrace(std::move(trace)); }
  std::vector<std::uint8_t> RamSnapshot() const override { return {}; }
  std::string peerName() const override {
    if constexpr (requires { console_.peerName(); }) {
      return console_.peerName();
    } else {
      return {};
    }
  }
  Status FindPeer() override {
    if constexpr (requires { console_.FindPeer(); }) {
      return console_.FindPeer();
    } else {
      return {};
    }
  }

 private:
  EmulatorConsole console_;
  bool bound_ = false;
};

// The plan's address for the row's server; nullopt, with a message, when it
// cannot be used.
std::optional<HostPort> LinkPeer(const LinkRow& row, const LinkPlan& plan, Messages& messages);

// The console of an emulator link over the plan's address, built from the
// peer, where its messages go and what else it takes.
template <typename EmulatorConsole, typename... Arguments>
std::unique_ptr<ConsoleLink> OpenEmulatorLink(const LinkRow& row, const LinkPlan& plan, LinkProgress& progress,
                                              Messages& messages, Arguments&&... arguments) {
  const std::optional<HostPort> peer = LinkPeer(row, plan, messages);
  if (!peer) return nullptr;
  return std::make_unique<EmulatorLink<EmulatorConsole>>(progress, *peer, messages,
                                                         std::forward<Arguments>(arguments)...);
}

}  // namespace kaldor
