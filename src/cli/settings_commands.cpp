// settings show, settings set: the settings page without the window.

#include <cstdio>
#include <optional>
#include <string>

#include "cli/command.h"
#include "cli/number_option.h"
#include "core/link/link_table.h"
#include "core/settings/port_settings.h"
#include "core/support/file_replacement.h"

namespace kaldor::cli {
namespace {

class SettingsShow final : public Command {
 public:
  SettingsShow() : Command("settings", "show", KT("cli", "設定ファイルとオプションで決まった設定")) {}

  int Run(Session& session) override {
    const StartSettings& s = session.editor().startSettings();
    const LinkPlan& link = session.editor().link();
    const std::string_view linkName = LinkRowOf(link.kind).name;
    const char* stride = session.options().stride == Stride::up ? "up" : "down";
    const std::string file = ShownPath(session.editor().iniPath());
    // Said here only, where the user looks for the file in force, and not
    // when --ini chose the file: then the one beside the program is no leftover.
    if (session.options().ini.empty()) {
      if (const std::string unused = UnusedSettingsFile(session.editor().iniPath()); !unused.empty()) {
        session.Tell({ErrorMessage(
            KT("support", "警告"),
            {KT("cli",
                "プログラムの横の「%1」は使われていません。設定は「%2」に保存されます。要らなければ消してください。"),
             {unused, file}})});
      }
    }
    if (session.options().json) {
      nlohmann::ordered_json j;
      j["file"] = file;  // as shown: on Windows with backslashes, however it was given
      j["choice"] = s.choice;
      j["dataPort"] = s.ports.dataPort;
      j["statusPort"] = s.ports.statusPort;
      j["retry"] = s.ports.retryLimit;
      j["spinner"] = s.spinner;
      j["status"] = ShowLinkStatus(s.ports, Language::ja);  // the same in every language
      j["link"] = linkName;
      j["journal"] = link.journal;
      j["base"] = session.options().base;
      j["stride"] = stride;
      session.PrintJson(j);
      return kExitOk;
    }
    const std::string status = ShowLinkStatus(s.ports);
    char text[256];
    std::snprintf(text, sizeof text,
                  "choice: %d\ndataPort: $%03X\nstatusPort: $%03X\nretry: %d\nspinner: %d\nstatus: %s\n", s.choice,
                  s.ports.dataPort, s.ports.statusPort, s.ports.retryLimit, s.spinner, status.c_str());
    session.Print(text + std::string("file: ") + file + "\nlink: " + std::string(linkName) + "\njournal: " +
                  (link.journal ? "on" : "off") + "\nbase: " + session.options().base + "\nstride: " + stride + "\n");
    return kExitOk;
  }
};

class SettingsSet final : public Command {
 public:
  SettingsSet() : Command("settings", "set", KT("cli", "設定ボタンと同じく、設定して保存します")) {}

  void Define(CLI::App& app) override {
    AddNumber(
        app, "--port", {-1, 4}, [this](std::int64_t v) { port_ = static_cast<int>(v); },
        Help(KT("cli", "ポートの選択 -1..4")));
    AddNumber(
        app, "--retry", {0, kRetrySpinnerMax}, [this](std::int64_t v) { retry_ = static_cast<int>(v); },
        Help(KT("cli", "リトライ回数 0..32767")));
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
