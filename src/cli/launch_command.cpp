// launch -- COMMAND [ARGS...]: starts an emulator that the process link can
// reach under Yama's ptrace scope 1, and prints its process id.

#include <string>
#include <vector>

#include "cli/command.h"

#ifndef _WIN32
#include "core/process/launch.h"
#endif

namespace kaldor::cli {

#ifdef _WIN32
void AddLaunchCommand(Commands&) {}
#else
namespace {

class Launch final : public Command {
 public:
  Launch()
      : Command(
            "", "launch",
            KT("cli",
               "エミュレータを起動してプロセスIDを表示（Yama（kernel.yama.ptrace_scope = 1）のもとでも --link process で読めるよう、kaldorから切り離して動かし、このユーザーのプロセスに読むことを許す）")) {
  }

  void Define(CLI::App& app) override {
    TextArgument(app, "COMMAND", command_, KT("cli", "エミュレータのコマンド"),
                 KT("cli", "-- のあとに、エミュレータのプログラムとその引数"))
        ->required();
  }

  int Run(Session& session) override {
    Messages messages;
    const std::optional<std::int64_t> pid = LaunchReachable(command_, messages);
    session.Tell(messages.Take());
    if (!pid) return kExitFailed;
    session.Print(std::to_string(*pid) + "\n");
    return kExitOk;
  }

 private:
  std::vector<std::string> command_;
};

}  // namespace

void AddLaunchCommand(Commands& commands) { commands.push_back(std::make_unique<Launch>()); }
#endif

}  // namespace kaldor::cli
