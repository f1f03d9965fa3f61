/*
 * Opens the link a plan names through its row in the link table, and implements the cartridge link
 * over real ports or a simulated cartridge. A call on console() passes through the cartridge
 * protocol and the byte link to a PortIo, which for the simulation works on RAM bytes owned by the
 * link. When that RAM comes from a file, one more console wraps the path: the first call of an
 * operation locks and loads the file, and finish() saves and unlocks it. Every operation must
 * therefore end with finish(), or the lock stays held and the changes stay unsaved.
 */
#include "core/link/console_link.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "core/cartridge/byte_link.h"
#include "core/cartridge/cartridge_console.h"
#include "core/cartridge/raw_port_io.h"
#include "core/cartridge/sim_cartridge.h"
#include "core/console/unavailable_console.h"
#include "core/link/ram_image.h"
#include "core/game/demo_game.h"
#include "core/support/file_lock.h"
#include "core/support/host_port.h"

namespace kaldor {
namespace {

// The simulated RAM kept in a file that another kaldor may be using too:
// each operation takes the file's lock, reads it afresh, and at its end
// writes it back when it changed, failed or not (that is what the console
// then holds), and lets the lock go.
class RamFileConsole final : public Console {
 public:
  RamFileConsole(Console& inner, SimCartridge& sim, std::span<std::uint8_t> ram, std::string path, Messages& messages)
      : inner_(inner), sim_(sim), ram_(ram), path_(std::move(path)), messages_(messages) {}

  Status read(std::uint32_t a, std::span<std::uint8_t> out) override {
    if (Status s = Begin(); !s) return s;
    return inner_.read(a, out);
  }
  Status writeBlock(std::uint32_t a, std::span<const std::uint8_t> d) override {
    if (Status s = Begin(); !s) return s;
    return inner_.writeBlock(a, d);
  }
  Status writeByte(std::uint32_t a, std::uint8_t v) override {
    if (Status s = Begin(); !s) return s;
    return inner_.writeByte(a, v);
  }
  Status writeWord32(std::uint32_t a, std::uint32_t v) override {
    if (Status s = Begin(); !s) return s;
    return inner_.writeWord32(a, v);
  }
  Status readMany(std::span<const ReadRange> ranges) override {
    if (Status s = Begin(); !s) return s;
    return inner_.readMany(ranges);
  }
  Status finish() override {
    // Begin() runs here too, so an operation that consists of finish() alone still locks and loads
    // the file. The status is copied before begun_ is reset, and the reset makes the next call
    // start a new operation.
    const Status begun = Begin();
    begun_.reset();
    if (!begun) {
      lock_.Release();
      return begun;  // nothing was sent, so there is nothing to close
    }
    // The inner console closes before the RAM is saved, so anything its finish() still changes
    // there reaches the file. A failed save is returned only when closing went well; otherwise the
    // earlier failure stands.
    Status closed = inner_.finish();
    if (sim_.ramChanged()) {
      if (const Status saved = SaveRamImage(path_, ram_, messages_); !saved) {
        if (closed) closed = saved;
      } else {
        sim_.ClearRamChanged();
      }
    }
    // The lock goes last: released before the save, it would let another process load the old
    // image and later overwrite this one.
    lock_.Release();
    return closed;
  }

 private:
  // At the operation's first call: the lock, then the file as it is now.
  Status Begin() {
    // Later calls of the operation get the stored outcome, so a failed start refuses them all
    // without waiting for the lock again or repeating its message.
    if (begun_) return *begun_;
    begun_ = Status();
    // Only a busy lock refuses the operation here; after any other failure to take it, the file is
    // still loaded.
    if (!lock_.Take(path_, kLockWait) && lock_.busy()) {
      messages_.Add(FileBusyMessage(path_));
      begun_ = Status(Error::busy);
    } else if (const auto image = LoadRamImage(path_, messages_)) {
      // The image must not be longer than ram_, since the copy has no check of its own. The change
      // mark is cleared because RAM and file now agree, so only this operation's writes cause a
      // save.
      std::copy(image->begin(), image->end(), ram_.begin());
      sim_.ClearRamChanged();
    } else {
      begun_ = Status(Error::file);
    }
    return *begun_;
  }

  Console& inner_;
  SimCartridge& sim_;
  std::span<std::uint8_t> ram_;
  std::string path_;
  Messages& messages_;
  FileLock lock_;
  std::optional<Status> begun_;  // the operation's start, once it has one
};

// The cartridge protocol over a PortIo: real ports, or the simulated
// cartridge over a RAM image that this link owns.
class CartridgeLink final : public ConsoleLink {
 public:
  struct Simulation {
    std::vector<std::uint8_t> ram;
    std::string ramPath;  // empty: never written back
    std::uint32_t polls = 1;
    SimFault fault;
  };

  // ram_ takes the image before MakePortIo runs, which then needs only the polls and the fault
  // from the simulation.
  CartridgeLink(std::optional<Simulation> simulation, const PortSettings& inForce, LinkProgress& progress,
                Messages& messages)
      : ram_(simulation ? std::move(simulation->ram) : std::vector<std::uint8_t>()),
        io_(MakePortIo(simulation, ram_, inForce)),
        inForce_(inForce),
        link_(*io_, inForce, progress, messages),
        cartridge_(link_),
        messages_(messages) {
    // The cast to SimCartridge holds because MakePortIo makes one whenever a simulation is given.
    if (simulation && !simulation->ramPath.empty()) {
      ramFile_ = std::make_unique<RamFileConsole>(cartridge_, static_cast<SimCartridge&>(*io_), ram_,
                                                  simulation->ramPath, messages_);
    }
  }

  // Dropping the old refusal first lets a later Bind() succeed after a failed one. It also
  // destroys that console, so a reference from console() must not be kept across Bind().
  Status Bind() override {
    unavailable_.reset();
    const PortAccess access = io_->LoadPortLibrary();
    bound_ = access == PortAccess::granted;
    if (bound_) return {};
    const Phrase reason = PortAccessMessage(access, inForce_.pair(), io_->AccessError());
    messages_.Add(PlainMessage(reason));
    unavailable_ = std::make_unique<UnavailableConsole>(reason, messages_);
    return Error::linkUnavailable;
  }
  void Release() override {
    if (bound_) io_->ReleasePortLibrary();
    bound_ = false;
  }
  bool bound() const override { return bound_; }

  // The refusal comes first, so that after a failed Bind() neither the RAM file nor the ports are
  // touched.
  Console& console() override {
    if (unavailable_) return *unavailable_;
    if (ramFile_) return *ramFile_;
    return cartridge_;
  }
  // An empty trace is handed on as nullptr, since wrapping it would give the link a trace that
  // looks set.
  void SetTrace(LinkTrace trace) override { link_.SetTrace(trace ? ByteTraceLines(std::move(trace)) : nullptr); }
  std::vector<std::uint8_t> RamSnapshot() const override { return ram_; }

 private:
  static std::unique_ptr<PortIo> MakePortIo(const std::optional<Simulation>& simulation, std::vector<std::uint8_t>& ram,
                                            const PortSettings& inForce) {
    if (!simulation) return MakeRawPortIo(inForce);
    auto sim = std::make_unique<SimCartridge>(std::span<std::uint8_t>(ram), inForce);
    sim->SetPollsToAnswer(simulation->polls);
    sim->SetFault(simulation->fault);
    return sim;
  }

  // The declaration order matters: io_ may hold a span over ram_, link_ uses io_, and cartridge_
  // uses link_. ram_ must not be resized once io_ exists.
  std::vector<std::uint8_t> ram_;
  std::unique_ptr<PortIo> io_;
  const PortSettings& inForce_;
  ByteLink link_;
  CartridgeConsole cartridge_;
  Messages& messages_;
  bool bound_ = false;
  std::unique_ptr<RamFileConsole> ramFile_;
  std::unique_ptr<UnavailableConsole> unavailable_;
};

}  // namespace

std::unique_ptr<ConsoleLink> ConsoleLink::Open(const LinkPlan& plan, const PortSettings& inForce,
                                               LinkProgress& progress, Messages& messages) {
  const LinkRow& row = LinkRowOf(plan.kind);
  return row.open(row, plan, inForce, progress, messages);
}

std::unique_ptr<ConsoleLink> OpenCartridgeLink(const LinkPlan& plan, const PortSettings& inForce,
                                               LinkProgress& progress, Messages& messages) {
  if (plan.kind != LinkKind::sim) return std::make_unique<CartridgeLink>(std::nullopt, inForce, progress, messages);
  CartridgeLink::Simulation simulation;
  simulation.polls = plan.simPolls;
  simulation.fault = plan.simFault;
  // With no path, ramPath stays empty too, so no file console is made and the demo game is never
  // written back.
  if (plan.ramPath.empty()) {
    simulation.ram = DemoGameRam();
  } else {
    auto loaded = LoadRamImage(plan.ramPath, messages);
    if (!loaded) return nullptr;
    simulation.ram = std::move(*loaded);
    simulation.ramPath = plan.ramPath;
  }
  return std::make_unique<CartridgeLink>(std::move(simulation), inForce, progress, messages);
}

// The row must have both defaultPeer and planAddress set, as they are used without a null check.
std::optional<HostPort> LinkPeer(const LinkRow& row, const LinkPlan& plan, Messages& messages) {
  const HostPort defaults = row.defaultPeer();
  const std::string& address = plan.*row.planAddress;
  std::optional<HostPort> peer = ParseHostPort(address, defaults);
  if (!peer) {
    messages.Add(
        PlainMessage({KT("link", "%1「%2」を HOST:PORT（例 %3）として読めません。"),
                      {row.listener.source.empty() ? Phrase("") : Phrase(row.listener), address, defaults.text()}}));
  }
  return peer;
}

}  // namespace kaldor
