#pragma once
// What every kaldor-cli command shares: the global options, the editor over
// the settings file and the link they name, and where messages and output go.

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/editor/editor.h"
#include "core/support/link_progress.h"
#include "core/support/message.h"

namespace kaldor::cli {

inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

struct GlobalOptions {
  std::string ini;  // empty: kaldor.ini beside the program
  LinkWords link;
  std::string trace;  // "-" for stderr
  bool json = false;
  std::string base{kDefaultHorseBaseText};
  Stride stride = Stride::down;
  std::optional<CheatFormat> cheat;  // the writes as cheat codes instead of sent
  CheatMode cheatMode = CheatMode::once;
  std::string cheatOut;  // empty: stdout
};

class Session {
 public:
  // The editor reads iniPath; the link is set by UseLink on editor(). The
  // command's output goes to out, its messages (and a trace to "-") to err.
  Session(GlobalOptions options, std::string iniPath, std::ostream& out, std::ostream& err);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  const GlobalOptions& options() const { return options_; }
  Editor& editor() { return editor_; }

  // What a call had to say: errors to stderr; confirmations (information)
  // to stdout only where they are the command's output, otherwise kept
  // quiet as a Unix tool should.
  void Tell(const std::vector<Message>& messages);
  // The value of an editor call, once what it had to say is out.
  template <typename T>
  T Told(Result<T> result) {
    Tell(result.messages);
    return std::move(result.value);
  }
  // The command's output is its confirmations.
  void ConfirmationsAreOutput() { informationToStdout_ = true; }

  // Opens the --trace file (appending) and hands the link its lines; false
  // after a message when the file cannot be opened.
  bool StartTrace();

  // False, after a message, when path exists and the command was not told
  // to replace it (--force).
  bool MayCreate(const std::string& path, bool force);

  // The horse at number, by --base and --stride; nullopt after a message.
  std::optional<HorseSlot> HorseAt(std::uint32_t number);

  // The cheats the command's writes became, printed or saved to --cheat-out.
  int WriteCheats();

  void Print(const std::string& text);
  void PrintJson(const nlohmann::ordered_json& json);

  // 0 for a status that is ok, else 1.
  static int Exit(Status status) { return status ? kExitOk : kExitFailed; }
  // The exit code of an editor call, once what it had to say is out.
  int Exit(Result<Status> result) { return Exit(Told(std::move(result))); }

 private:
  GlobalOptions options_;
  bool informationToStdout_ = false;
  NoProgress progress_;
  Editor editor_;
  std::ostream& out_;
  std::ostream& err_;
  std::ofstream traceFile_;
};

// The settings file in force for this program (see ChooseSettingsFile).
std::string SettingsInForce();
// A kaldor.ini beside this program that is not the file in force (see
// UnusedSettingsBeside); empty when there is none.
std::string UnusedSettingsFile(const std::string& inForce);

}  // namespace kaldor::cli
