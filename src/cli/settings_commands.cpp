// settings show, settings set: the settings page without the window.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/command.h"
#include "core/settings/port_settings.h"

namespace kaldor::cli {
namespace {

class SettingsShow final : public Command {
 public:
  SettingsShow() : Command("settings", "show", "what the settings file puts in force") {}

  int Run(Session& session) override {
    const StartSettings& s = session.editor().startSettings();
    if (session.options().json) {
      nlohmann::ordered_json j;
      j["choice"] = s.choice;
      j["dataPort"] = s.ports.dataPort;
      j["statusPort"] = s.ports.statusPort;
      j["retry"] = s.ports.retryLimit;
      j["spinner"] = s.spinner;
      j["status"] = s.status;
      j["file"] = session.editor().iniPath();
      session.PrintJson(j);
      return kExitOk;
    }
    char text[256];
    std::snprintf(text, sizeof text,
                  "choice: %d\ndataPort: $%03X\nstatusPort: $%03X\nretry: %d\nspinner: %d\nstatus: %s\n", s.choice,
                  s.ports.dataPort, s.ports.statusPort, s.ports.retryLimit, s.spinner, s.status.c_str());
    session.Print(text + std::string("file: ") + session.editor().iniPath() + "\n");
    return kExitOk;
  }
};

class SettingsSet final : public Command {
 public:
  SettingsSet() : Command("settings", "set", "apply and save, as the settings button does") {}

  void Define(CLI::App& app) override {
    app.add_option_function<int>("--port", [this](const int& v) { port_ = v; }, "port choice -1..4")
        ->check(CLI::Range(-1, 4));
    app.add_option_function<int>("--retry", [this](const int& v) { retry_ = v; }, "retry count 0..32767")
        ->check(CLI::Range(0, kRetrySpinnerMax));
  }

  // An option not given takes what the page's control holds after start.
  int Run(Session& session) override {
    Editor& editor = session.editor();
    const StartSettings& start = editor.startSettings();
    session.ConfirmationsAreOutput();
    return session.Exit(editor.SaveSettings(port_.value_or(start.choice), retry_.value_or(start.spinner)));
  }

 private:
  std::optional<int> port_;
  std::optional<int> retry_;
};

}  // namespace

void AddSettingsCommands(Commands& commands) {
  commands.push_back(std::make_unique<SettingsShow>());
  commands.push_back(std::make_unique<SettingsSet>());
}

}  // namespace kaldor::cli
