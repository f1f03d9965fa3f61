/*
 * Pairs command lines and a saved link with the outcome they must have, and checks a resolved
 * outcome against it. LinkWordCases builds the table through Runs, for lines that yield a plan,
 * and Refused, for lines that must fail. A test resolves a case's args against its saved link and
 * passes the result to Mismatch, whose empty answer means agreement. Saved and Plan use the same
 * default addresses, so an expected plan differs from the saved link only where a case says so.
 */
#pragma once
// The one table that both programs' command lines are held to: which link
// the link words choose, against which saved link, or which words a usage
// error must name.

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <variant>

#include "core/link/link_words.h"

namespace kaldor::test {

// A case holds either a plan, with named empty, or no plan and the words to look for; Mismatch
// decides by plan alone which of the two it checks.
struct LinkWordCase {
  // Not owned: the text must outlive the case, as the string literals in the table do.
  const char* name;
  std::vector<std::string> args;  // link words only, as typed
  SavedLink saved;
  std::optional<LinkPlan> plan;    // the link chosen; none for a usage error
  std::vector<std::string> named;  // words the usage error names
};

// The RetroArch address is the same for every saved link, whatever its kind; only the emulator's
// address and the read-back can be varied here.
inline SavedLink Saved(LinkKind kind, std::string gdb = "127.0.0.1:2345", bool verify = false) {
  SavedLink saved;
  saved.kind = kind;
  saved.gdb = std::move(gdb);
  saved.retroarch = "127.0.0.1:55355";
  saved.verify = verify;
  return saved;
}

// The counterpart of Saved: it fills in the addresses of links that were not chosen too, because a
// plan is compared as a whole. The journal follows the kind, so a case that expects otherwise must
// set it afterwards.
inline LinkPlan Plan(LinkKind kind, std::string gdb = "127.0.0.1:2345", bool verify = false) {
  LinkPlan plan;
  plan.kind = kind;
  plan.gdbAddress = std::move(gdb);
  plan.retroarchAddress = "127.0.0.1:55355";
  plan.verify = verify;
  plan.journal = JournalByDefault(kind);
  return plan;
}

inline LinkPlan Simulation(std::string ramPath, std::uint32_t polls, SimFault fault, std::string gdb,
                           bool verify = false) {
  LinkPlan plan = Plan(LinkKind::sim, std::move(gdb), verify);
  plan.ramPath = std::move(ramPath);
  plan.simPolls = polls;
  plan.simFault = fault;
  return plan;
}

// The saved emulator (192.0.2.7:3333, read back) with another resume rule.
inline LinkPlan Resuming(ResumeRule rule) {
  // Must match the saved emulator in LinkWordCases, address and verify alike, or the comparison
  // fails on more than the resume rule.
  LinkPlan plan = Plan(LinkKind::gdb, "192.0.2.7:3333", true);
  plan.resume = rule;
  return plan;
}

// Takes the saved link as an argument because the same words can lead to different plans: with no
// words at all, the saved link decides.
inline LinkWordCase Runs(const char* name, std::vector<std::string> args, SavedLink saved, LinkPlan plan) {
  return {name, std::move(args), std::move(saved), std::move(plan), {}};
}

// The saved link is the cartridge in every refused case. The case that gives --resume alone
// depends on this: its message must name port, a word that was never typed.
inline LinkWordCase Refused(const char* name, std::vector<std::string> args, std::vector<std::string> named) {
  return {name, std::move(args), Saved(LinkKind::port), std::nullopt, std::move(named)};
}

// Returns a fresh table on each call. The values "GDB" and "Never" are typed with capitals and
// still expected to work, so a front end must not match them by exact case.
inline std::vector<LinkWordCase> LinkWordCases() {
  using Kind = SimFault::Kind;
  // The plain starting point: default addresses and no read-back, so whatever else a plan holds
  // came from the words or from the kind.
  const SavedLink port = Saved(LinkKind::port);
  // Its address and verify both differ from the defaults, so a plan that loses the saved settings
  // and falls back to defaults does not pass.
  const SavedLink gdb = Saved(LinkKind::gdb, "192.0.2.7:3333", true);
  const std::string defaultGdb = "127.0.0.1:2345";
  return {
      Runs("no words, no saved link: the cartridge", {}, port, Plan(LinkKind::port)),
      Runs("no words: the saved emulator", {}, gdb, Plan(LinkKind::gdb, "192.0.2.7:3333", true)),
      Runs("no words: the saved simulation is the demo", {}, Saved(LinkKind::sim), Plan(LinkKind::sim)),
      Runs("--gdb alone chooses the emulator", {"--gdb", "127.0.0.1:1"}, port, Plan(LinkKind::gdb, "127.0.0.1:1")),
      Runs("--link gdb takes the saved address", {"--link", "GDB"}, gdb, Plan(LinkKind::gdb, "192.0.2.7:3333", true)),
      Runs("--link sim without --ram is the demo", {"--link", "sim"}, port, Plan(LinkKind::sim)),
      Runs("--sim-fault alone chooses the simulation", {"--sim-fault", "magic"}, gdb,
           Simulation("", 1, {Kind::magic, 0}, "192.0.2.7:3333", true)),
      Runs("--sim-polls alone chooses the simulation", {"--sim-polls", "3"}, port, Simulation("", 3, {}, defaultGdb)),
      Runs("--ram over the saved emulator", {"--ram", "ram.bin"}, gdb,
           Simulation("ram.bin", 1, {}, "192.0.2.7:3333", true)),
      Runs("--demo", {"--demo"}, port, Plan(LinkKind::sim)),
      Runs("all the simulation's words",
           {"--link", "sim", "--ram", "r.bin", "--sim-polls", "2", "--sim-fault", "busy=3"}, port,
           Simulation("r.bin", 2, {Kind::busy, 3}, defaultGdb)),
      Runs("--verify alone keeps the saved link", {"--verify"}, port, Plan(LinkKind::port, defaultGdb, true)),
      Runs("--resume on the saved emulator", {"--resume", "Never"}, gdb, Resuming(ResumeRule::never)),
      Runs("--resume with --gdb", {"--gdb", "127.0.0.1:1", "--resume", "always"}, port,
           [] {
             // The address comes from --gdb and verify stays false, as in the saved cartridge
             // link. The resume rule is set afterwards because Plan has no argument for it.
             LinkPlan plan = Plan(LinkKind::gdb, "127.0.0.1:1");
             plan.resume = ResumeRule::always;
             return plan;
           }()),
      Runs("--retroarch alone chooses RetroArch", {"--retroarch", "localhost:55400"}, gdb,
           [] {
             // Choosing RetroArch replaces only its own address; the saved emulator's address and
             // its read-back are expected to carry over.
             LinkPlan plan = Plan(LinkKind::retroarch, "192.0.2.7:3333", true);
             plan.retroarchAddress = "localhost:55400";
             return plan;
           }()),
      Runs("--link retroarch takes the saved address", {"--link", "retroarch"}, port,
           [] {
             LinkPlan plan = Plan(LinkKind::retroarch);
             plan.retroarchAddress = "127.0.0.1:55355";
             return plan;
           }()),
      Refused("--retroarch with --gdb", {"--gdb", "h:1", "--retroarch", "h:2"}, {"--gdb", "--retroarch"}),
      Refused("--resume on RetroArch, which never pauses", {"--retroarch", "h:2", "--resume", "always"},
              {"--retroarch", "--resume"}),
      Refused("a RetroArch address without a port", {"--retroarch", "h:"}, {"--retroarch", "h:"}),
      Runs("--journal on the cartridge", {"--journal", "--journal-file", "j.jsonl"}, port,
           [] {
             // Both the switch and the file name must reach the plan; the kind stays the saved
             // one, since journal words choose no link.
             LinkPlan plan = Plan(LinkKind::port);
             plan.journal = true;
             plan.journalFile = "j.jsonl";
             return plan;
           }()),
      Runs("--no-journal on the emulator", {"--no-journal"}, gdb,
           [] {
             // The word must turn the journal off whatever JournalByDefault says for this kind,
             // with the rest of the saved emulator unchanged.
             LinkPlan plan = Plan(LinkKind::gdb, "192.0.2.7:3333", true);
             plan.journal = false;
             return plan;
           }()),
      Runs(
          "the saved journal on the demo", {},
          [] {
            // With no words typed, the journal setting can only come from here, so the case shows
            // that a saved choice counts over the kind's default.
            SavedLink saved = Saved(LinkKind::sim);
            saved.journal = true;
            return saved;
          }(),
          [] {
            LinkPlan plan = Plan(LinkKind::sim);
            plan.journal = true;
            return plan;
          }()),
      Refused("--link port with --gdb", {"--link", "port", "--gdb", "127.0.0.1:1"}, {"--link port", "--gdb"}),
      Refused("--ram with --gdb", {"--ram", "r.bin", "--gdb", "127.0.0.1:1"}, {"--ram", "--gdb"}),
      Refused("--sim-fault on the emulator", {"--link", "gdb", "--sim-fault", "magic"}, {"--link gdb", "--sim-fault"}),
      Refused("--ram with --demo", {"--ram", "r.bin", "--demo"}, {"--ram", "--demo"}),
      Refused("an unknown link", {"--link", "serial"}, {"--link", "serial"}),
      Refused("no polls", {"--sim-polls", "0"}, {"--sim-polls"}),
      Refused("an unknown fault", {"--sim-fault", "sometimes"}, {"--sim-fault", "sometimes"}),
      Refused("an emulator address without a port", {"--gdb", "localhost:"}, {"--gdb", "localhost:"}),
      Refused("--resume on the cartridge", {"--link", "port", "--resume", "never"}, {"--link port", "--resume"}),
      Refused("--resume on the saved cartridge", {"--resume", "never"}, {"port", "--resume"}),
      Refused("--resume on the demo", {"--demo", "--resume", "always"}, {"--demo", "--resume"}),
      Refused("an unknown resume rule", {"--gdb", "h:1", "--resume", "sometimes"}, {"--resume", "sometimes"}),
  };
}

// What a front end's command line made of a case, against what the case
// expects: empty when they agree, else what differs.
inline std::string Mismatch(const LinkWordCase& c, const std::variant<LinkPlan, UsageError>& resolved) {
  const std::string name = std::string(c.name) + ": ";
  if (!c.plan) {
    if (!std::holds_alternative<UsageError>(resolved)) return name + "runs, but should be refused";
    const std::string& text = std::get<UsageError>(resolved).text;
    // A plain substring search, in any order: "--link port" must appear as that exact run of
    // characters, while "port" would also be found inside a longer word. The first word not found
    // is reported along with the whole message.
    for (const std::string& word : c.named) {
      if (text.find(word) == std::string::npos) return name + "the message does not name " + word + ": " + text;
    }
    return {};
  }
  // Must come before the std::get below, which throws when the variant holds a UsageError.
  if (const auto* usage = std::get_if<UsageError>(&resolved)) return name + "refused: " + usage->text;
  const LinkPlan& plan = std::get<LinkPlan>(resolved);
  // The comparison of the whole plan would fail on a wrong kind as well; testing it first lets the
  // message name the link that was chosen.
  if (plan.kind != c.plan->kind) return name + "another link: " + std::string(LinkKindName(plan.kind));
  if (!(plan == *c.plan)) return name + "the link's settings differ";
  return {};
}

}  // namespace kaldor::test
