/*
 * Builds the link that the options ask for and puts it behind one interface. The port and the
 * simulation share a setup that stacks a byte link and the cartridge protocol on a PortIo, while
 * the GDB setup only wraps its own console. Create returns nullptr with a reason when the RAM
 * image or the server address cannot be used. Callers should fetch console() after Bind, because a
 * failed Bind changes which console is handed out.
 */
#include "core/link/link_setup.h"

#include <optional>
#include <utility>

#include "core/game/demo_game.h"
#include "core/link/cartridge_console.h"
#include "core/link/console_memory.h"
#include "core/link/gdb_console.h"
#include "core/link/ram_image.h"
#include "core/link/raw_port_io.h"
#include "core/link/unavailable_console.h"

namespace kaldor {
namespace {

constexpr std::string_view kErrorCaption = "ERROR";

// Writes the simulated RAM back to its file at the end of every operation
// that changed it, failed or not: that is what the console then holds.
class RamFileConsole final : public Console {
 public:
  // The path is copied into the object, but the console, the cartridge, the RAM and the notifier
  // are only referred to and must outlive it.
  RamFileConsole(Console& inner, SimCartridge& sim, std::span<const std::uint8_t> ram,
                 std::string path, Notifier& notifier)
      : inner_(inner), sim_(sim), ram_(ram), path_(std::move(path)), notifier_(notifier) {}

  Status read(std::uint32_t a, std::span<std::uint8_t> out) override { return inner_.read(a, out); }
  Status writeBlock(std::uint32_t a, std::span<const std::uint8_t> d) override {
    return inner_.writeBlock(a, d);
  }
  Status writeByte(std::uint32_t a, std::uint8_t v) override { return inner_.writeByte(a, v); }
  Status writeWord32(std::uint32_t a, std::uint32_t v) override { return inner_.writeWord32(a, v); }
  Status finish() override {
    // The inner operation is closed first, so that the image is saved after the last traffic, and
    // its status is kept for the return value.
    const Status closed = inner_.finish();
    // An empty path marks RAM that has no file, such as the demo game; unchanged RAM is not
    // written again.
    if (path_.empty() || !sim_.ramChanged()) return closed;
    std::string error;
    if (!SaveRamImage(path_, ram_, error)) {
      notifier_.Notify(error, kErrorCaption, MessageKind::error);
      // A failure of the operation itself outranks the failed save in the result. The changed mark
      // stays set on this path, so the next finish() tries the save again.
      return closed ? Status(Error::file) : closed;
    }
    sim_.ClearRamChanged();
    return closed;
  }

 private:
  Console& inner_;
  SimCartridge& sim_;
  std::span<const std::uint8_t> ram_;
  std::string path_;
  Notifier& notifier_;
};

// The cartridge protocol over a PortIo: real ports, or the simulated
// cartridge over a RAM image that this setup owns.
class CartridgeSetup final : public LinkSetup {
 public:
  struct Simulation {
    std::vector<std::uint8_t> ram;
    std::string ramPath;  // empty: never written back
    std::uint32_t polls = 1;
    SimFault fault;
  };

  // Members are initialised in the order of their declaration, and each needs the one before: the
  // PortIo works on ram_, the link on the PortIo, the cartridge on the link. Only the ram of the
  // simulation is moved out, so its polls, fault and path can still be read afterwards.
  CartridgeSetup(std::optional<Simulation> simulation, const LinkSettings& inForce,
                 LinkProgress& progress, Notifier& notifier, std::string description)
      : ram_(simulation ? std::move(simulation->ram) : std::vector<std::uint8_t>()),
        io_(MakePortIo(simulation, ram_, inForce)),
        link_(*io_, inForce, progress, notifier),
        cartridge_(link_),
        notifier_(notifier),
        description_(std::move(description)) {
    if (simulation) {
      // The cast holds because MakePortIo returns a SimCartridge whenever a simulation is given.
      ramFile_ = std::make_unique<RamFileConsole>(
          cartridge_, static_cast<SimCartridge&>(*io_), ram_, simulation->ramPath, notifier_);
    }
  }

  bool Bind(std::string& failure) override {
    bound_ = io_->LoadPortLibrary(failure);
    if (!bound_) unavailable_ = std::make_unique<UnavailableConsole>(failure, notifier_);
    return bound_;
  }
  void Release() override {
    // The library is released only if Bind succeeded, so a second Release does nothing.
    if (bound_) io_->ReleasePortLibrary();
    bound_ = false;
  }
  bool bound() const override { return bound_; }

  Console& console() override {
    // The refusing console comes first, so a failed Bind also hides the console that saves the RAM
    // file.
    if (unavailable_) return *unavailable_;
    if (ramFile_) return *ramFile_;
    return cartridge_;
  }
  std::string Describe() const override { return description_; }
  void SetTrace(ExchangeTrace trace) override { link_.SetTrace(std::move(trace)); }
  // Gives a copy; on the real port ram_ was never filled, so the copy is empty.
  std::vector<std::uint8_t> RamSnapshot() const override { return ram_; }

 private:
  static std::unique_ptr<PortIo> MakePortIo(const std::optional<Simulation>& simulation,
                                            std::vector<std::uint8_t>& ram,
                                            const LinkSettings& inForce) {
    if (!simulation) return MakeRawPortIo(inForce);
    // The simulated cartridge gets a span over ram_, not a copy, so ram_ must not be resized while
    // it exists. The snapshot and the file save read the same bytes.
    auto sim = std::make_unique<SimCartridge>(std::span<std::uint8_t>(ram), inForce);
    sim->SetPollsToAnswer(simulation->polls);
    sim->SetFault(simulation->fault);
    return sim;
  }

  // Keep this order: destruction runs backwards, so the consoles and the link go before the PortIo
  // and the RAM they refer to.
  std::vector<std::uint8_t> ram_;
  std::unique_ptr<PortIo> io_;
  ByteLink link_;
  CartridgeConsole cartridge_;
  Notifier& notifier_;
  std::string description_;
  bool bound_ = false;
  std::unique_ptr<RamFileConsole> ramFile_;
  std::unique_ptr<UnavailableConsole> unavailable_;
};

// An emulator's GDB server. Nothing to bind: each operation makes its own
// connection, so a server that is not there shows up at the first edit.
class GdbSetup final : public LinkSetup {
 public:
  GdbSetup(GdbPeer peer, Notifier& notifier) : console_(std::move(peer), notifier) {}

  bool Bind(std::string&) override {
    bound_ = true;
    return true;
  }
  void Release() override { bound_ = false; }
  bool bound() const override { return bound_; }
  Console& console() override { return console_; }
  std::string Describe() const override { return "gdb " + console_.peer().text(); }
  void SetTrace(ExchangeTrace) override {}
  std::vector<std::uint8_t> RamSnapshot() const override { return {}; }

 private:
  GdbConsole console_;
  bool bound_ = false;
};

}  // namespace

std::unique_ptr<LinkSetup> LinkSetup::Create(const LinkOptions& options, const LinkSettings& inForce,
                                             LinkProgress& progress, Notifier& notifier,
                                             std::string& error) {
  switch (options.kind) {
    case LinkKind::port:
      return std::make_unique<CartridgeSetup>(std::nullopt, inForce, progress, notifier, "port");
    case LinkKind::sim: {
      CartridgeSetup::Simulation simulation;
      simulation.polls = options.simPolls;
      simulation.fault = options.simFault;
      std::string description;
      // The demo switch wins over a path, and no path at all also means the demo. ramPath then
      // stays empty in the simulation, which keeps the demo from being saved.
      if (options.demo || options.ramPath.empty()) {
        // The full size is set before WriteDemoGame gets the buffer, and the bytes it leaves alone
        // are zero.
        simulation.ram.assign(kMainRamSize, 0);
        WriteDemoGame(simulation.ram);
        description = "sim (demo)";
      } else {
        auto loaded = LoadRamImage(options.ramPath, error);
        if (!loaded) return nullptr;
        simulation.ram = std::move(*loaded);
        simulation.ramPath = options.ramPath;
        description = "sim " + options.ramPath;
      }
      return std::make_unique<CartridgeSetup>(std::move(simulation), inForce, progress, notifier,
                                              description);
    }
    case LinkKind::gdb: {
      // An empty address is not an error here: the parser returns its default host and port for
      // it.
      auto peer = ParseGdbPeer(options.gdbAddress, error);
      if (!peer) return nullptr;
      return std::make_unique<GdbSetup>(std::move(*peer), notifier);
    }
  }
  // Reached only by a kind outside the cases above. Without a default label, a compiler can warn
  // when a new kind is not handled.
  error = "unknown link";
  return nullptr;
}

}  // namespace kaldor
