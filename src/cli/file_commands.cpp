// file show, sim init: horse data files and RAM images, no console used.

#include <string>

#include "cli/command.h"
#include "cli/horse_view.h"
#include "core/console/main_ram.h"
#include "core/link/ram_image.h"
#include "core/game/demo_game.h"

namespace kaldor::cli {
namespace {

class FileShow final : public Command {
 public:
  FileShow() : Command("file", "show", KT("cli", "FILEか馬コードを新しい馬に読み込んで表示します")) {}

  void Define(CLI::App& app) override { AddHorseSource(app, source_); }

  int Run(Session& session) override {
    Editor& editor = session.editor();
    // A refused source ends the command here, so the editor's horse and shown page are read only
    // once the load has gone through.
    if (!session.Told(source_.Load(editor))) return kExitFailed;
    // A horse from a file or code has no slot, so no place is passed, and number, address and
    // nameAddress stay out of the output.
    PrintHorse(session, editor.horse(), editor.ShownHorse(), std::nullopt);
    return kExitOk;
  }

 private:
  HorseSource source_;
};

class SimInit final : public Command {
 public:
  SimInit() : Command("sim", "init", KT("cli", "RAMイメージを作ります: 全部0か、デモのゲーム")) {}

  void Define(CLI::App& app) override {
    TextArgument(app, "FILE", file_, KT("cli", "RAMイメージ"), KT("cli", "作るRAMイメージのファイル（2 MiB）"))
        ->required();
    app.add_flag("--demo", demo_, Help(KT("cli", "内蔵のデモのゲームの状態")));
    app.add_flag("--force", force_, Help(KT("cli", "FILEがあれば置き換えます")));
  }

  int Run(Session& session) override {
    // Asked before the image is built, so a refusal leaves without the save being tried.
    if (!session.MayCreate(file_, force_)) return kExitFailed;
    const std::vector<std::uint8_t> ram = demo_ ? DemoGameRam() : std::vector<std::uint8_t>(kMainRamSize, 0);
    Messages said;
    const Status saved = SaveRamImage(file_, ram, said);
    // The save's messages are passed on whether it succeeded or not; only then does its status
    // become the exit code.
    session.Tell(said.list());
    return Session::Exit(saved);
  }

 private:
  std::string file_;
  bool demo_ = false;
  bool force_ = false;
};

}  // namespace

void AddFileCommands(Commands& commands) {
  commands.push_back(std::make_unique<FileShow>());
  commands.push_back(std::make_unique<SimInit>());
}

}  // namespace kaldor::cli
