// horse get|set|export|import: the horse page's buttons, one horse at a time.

#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/number_option.h"
#include "cli/horse_view.h"
#include "core/files/horse_card.h"
#include "core/files/horse_code.h"
#include "core/game/horse_list.h"
#include "core/game/horse_page.h"

namespace kaldor::cli {
namespace {

// The horse number every horse command takes first.
class HorseCommand : public Command {
 public:
  using Command::Command;

  // Subclasses that take more arguments call this first, because CLI11 fills positionals in the
  // order they are declared: N has to come before EDIT or FILE.
  void Define(CLI::App& app) override {
    Argument(AddNumber(app, "N", number_, {0, range::kHorseNumber.max}), KT3("cli", "馬の番号", "cli.arg.horse-number"),
             KT3("cli", "馬の番号", "help.horse.number"))
        ->required();
  }

 protected:
  // The read button: horse N into the editor. nullopt when it failed (the
  // user was told).
  std::optional<HorseSlot> Read(Session& session) {
    // The slot is returned as well as the horse being read, so that set and import can write back
    // to the very slot they read.
    const auto slot = session.HorseAt(number_);
    if (!slot || !session.Told(session.editor().GetHorse(*slot))) return std::nullopt;
    return slot;
  }

  std::uint32_t number_ = 0;
};

class HorseGet final : public HorseCommand {
 public:
  HorseGet() : HorseCommand("horse", "get", KT("cli", "馬Nを読んで表示します")) {}

  int Run(Session& session) override {
    const auto slot = Read(session);
    if (!slot) return kExitFailed;
    PrintHorse(session, session.editor().horse(), session.editor().ShownHorse(), HorsePlace{number_, slot->address});
    return kExitOk;
  }
};

// A read, edit and write back in one run: the edits apply to the page shown for the horse just
// read, so what no edit touches keeps the value it was read with.
class HorseSet final : public HorseCommand {
 public:
  HorseSet() : HorseCommand("horse", "set", KT("cli", "馬Nを読み、ページと同じように編集して書き戻します")) {}
  bool Writes() const override { return true; }

  void Define(CLI::App& app) override {
    HorseCommand::Define(app);
    // Each EDIT is parsed once while the command line is checked, and that result is dropped.
    // CLI11 takes a non-empty string from the validator as an error, so one bad edit stops the
    // command before Run and nothing is read or written.
    TextArgument(app, "EDIT", texts_, KT("cli", "編集"), KT("cli", "KEY=VALUE、max、normal のどれか"))
        ->required()
        ->check(CLI::Validator(
            [](const std::string& text) {
              const auto edit = ParseHorseEdit(text);
              const auto* error = std::get_if<UsageError>(&edit);
              return error != nullptr ? error->text : std::string();
            },
            std::string()));
    app.footer(HorseEditKeysHelp());
  }

  int Run(Session& session) override {
    const auto slot = Read(session);
    if (!slot) return kExitFailed;
    // A copy of the page, so the edits build up here and reach the editor in a single SetHorse.
    HorsePage page = session.editor().ShownHorse();
    // Edits apply in the order typed, so of two for the same key the later wins: KEY=3 KEY=4
    // leaves 4. std::get finds a HorseEdit because the validator has already accepted the same
    // text.
    for (const std::string& text : texts_) ApplyHorseEdit(std::get<HorseEdit>(ParseHorseEdit(text)), page);
    return session.Exit(session.editor().SetHorse(*slot, page));
  }

 private:
  std::vector<std::string> texts_;
};

class HorseExport final : public HorseCommand {
 public:
  HorseExport() : HorseCommand("horse", "export", KT("cli", "馬Nを読んで馬データファイルに保存します")) {}

  void Define(CLI::App& app) override {
    HorseCommand::Define(app);
    TextArgument(app, "FILE", file_, KT3("cli", "馬データファイル", "cli.arg.horse-file"),
                 KT("cli", "保存先の馬データファイル"))
        ->required();
    app.add_flag("--force", force_, Help(KT("cli", "FILEがあれば置き換えます")));
  }

  int Run(Session& session) override {
    // The order matters: when the file may not be created, the short circuit skips Read and the
    // horse is not fetched at all.
    if (!session.MayCreate(file_, force_) || !Read(session)) return kExitFailed;
    return session.Exit(session.editor().SaveHorse(file_, session.editor().ShownHorse()));
  }

 private:
  std::string file_;
  bool force_ = false;
};

class HorseImport final : public HorseCommand {
 public:
  HorseImport() : HorseCommand("horse", "import", KT("cli", "馬Nを読み、FILEか馬コードを読み込んで書き戻します")) {}
  bool Writes() const override { return true; }

  void Define(CLI::App& app) override {
    HorseCommand::Define(app);
    AddHorseSource(app, source_);
  }

  int Run(Session& session) override {
    Editor& editor = session.editor();
    // A code that cannot be read is refused before anything is sent; the
    // load, refused, says why and changes nothing.
    if (source_.code && FindHorseCode(*source_.code).fault != HorseCodeFault::none) {
      static_cast<void>(session.Told(editor.LoadHorseCode(*source_.code)));
      return kExitFailed;
    }
    // So is a file that is neither a horse file nor a card that can be read:
    // it is loaded once before the read, and again into the horse read.
    if (!source_.code) {
      Result<Status> tried = source_.Load(editor);
      if (!tried.value) {
        static_cast<void>(session.Told(std::move(tried)));
        return kExitFailed;
      }
    }
    const auto slot = Read(session);
    if (!slot || !session.Told(source_.Load(editor))) return kExitFailed;
    return session.Exit(editor.SetHorse(*slot, editor.ShownHorse()));
  }

 private:
  HorseSource source_;
};

// The QR code for a terminal: two module rows to a line in half blocks,
// inside its quiet zone of four modules. The light modules are drawn (the
// glyphs take the text's colour) and the dark ones left as the terminal's
// background, as qrencode's terminal picture does: on the usual
// light-on-dark terminal that is a code as printed, dark on light, which
// every phone camera reads; on a dark-on-light terminal it comes out
// inverted, which not every reader takes (the help says which terminal it
// is for).
std::string TerminalQr(const QrCode& qr) {
  constexpr int kQuiet = 4;
  const int side = qr.size + 2 * kQuiet;
  const auto light = [&](int x, int y) {
    x -= kQuiet;
    y -= kQuiet;
    if (y >= qr.size + kQuiet) return false;  // below the quiet zone, on an odd side
    return x < 0 || y < 0 || x >= qr.size || y >= qr.size || !qr.At(x, y);
  };
  std::string text;
  for (int y = 0; y < side; y += 2) {
    for (int x = 0; x < side; ++x) {
      const bool top = light(x, y);
      const bool bottom = light(x, y + 1);
      text += top && bottom ? "█" : top ? "▀" : bottom ? "▄" : " ";
    }
    text += "\n";
  }
  return text;
}

// horse code: the horse as one line of text to pass on, or as a QR code.
class HorseCodeShow final : public HorseCommand {
 public:
  HorseCodeShow() : HorseCommand("horse", "code", KT("cli", "馬Nを読んで馬コードを表示します")) {}

  void Define(CLI::App& app) override {
    HorseCommand::Define(app);
    app.add_flag("--qr", qr_,
                 Help(KT("cli",
                         "馬コードをQRコードとして端末に描きます（白い部分を文字で描くので、暗い背景の端末向けです）。"
                         "--json では、QRコードのモジュールを行ごとに 1（黒）と 0（白）で出力します")));
  }

  int Run(Session& session) override {
    if (!Read(session)) return kExitFailed;
    const std::string code = session.editor().HorseCode(session.editor().ShownHorse());
    if (session.options().json) {
      nlohmann::ordered_json json = {{"number", number_}, {"code", code}};
      if (qr_) {
        const QrCode qr = EncodeQr(code);
        nlohmann::ordered_json rows = nlohmann::ordered_json::array();
        for (int y = 0; y < qr.size; ++y) {
          std::string row;
          for (int x = 0; x < qr.size; ++x) row += qr.At(x, y) ? '1' : '0';
          rows.push_back(std::move(row));
        }
        json["qr"] = std::move(rows);
      }
      session.PrintJson(json);
    } else {
      session.Print(qr_ ? TerminalQr(EncodeQr(code)) : code + "\n");
    }
    return kExitOk;
  }

 private:
  bool qr_ = false;
};

// horse list: every horse at a glance, a line each.
class HorseList final : public Command {
 public:
  HorseList() : Command("horse", "list", KT("cli", "馬N .. N+C-1 を読んで1行ずつ一覧にします")) {}

  void Define(CLI::App& app) override {
    AddNumber(app, "--from", from_, {0, range::kHorseNumber.max}, Help(KT("cli", "最初の馬の番号（既定 0）")));
    AddNumber(app, "--count", count_, {1, kLargestList}, Help(KT("cli", "馬の頭数（既定 32）")));
  }

  int Run(Session& session) override {
    std::vector<ListedHorse> horses;
    const GlobalOptions& options = session.options();
    // All horses are collected before anything is printed, so a failed read gives no partial list.
    // The base and stride come from the global options.
    if (!session.Told(session.editor().ReadHorses(options.base, from_, count_, options.stride, horses))) {
      return kExitFailed;
    }
    if (options.json) {
      nlohmann::ordered_json list = nlohmann::ordered_json::array();
      for (const ListedHorse& listed : horses) {
        // A new page for each horse, so no value of the previous one can carry over.
        HorsePage page;
        ShowHorse(listed.horse, page);
        nlohmann::ordered_json horse = HorseJson(listed.horse, page, HorsePlace{listed.number, listed.address});
        // JSON keeps an empty slot as a full object and marks it with this flag, whereas the text
        // list cuts its line short after the address (see HorseListLine).
        horse["empty"] = EmptyRecord(listed.horse.currentHorse);
        list.push_back(std::move(horse));
      }
      session.PrintJson({{"horses", std::move(list)}});
      return kExitOk;
    }
    std::string text = HorseListHeader() + "\n";
    for (const ListedHorse& listed : horses) text += HorseListLine(listed) + "\n";
    session.Print(text);
    return kExitOk;
  }

 private:
  std::uint32_t from_ = 0;
  std::uint32_t count_ = kDefaultListCount;
};

}  // namespace

void AddHorseCommands(Commands& commands) {
  commands.push_back(std::make_unique<HorseGet>());
  commands.push_back(std::make_unique<HorseSet>());
  commands.push_back(std::make_unique<HorseExport>());
  commands.push_back(std::make_unique<HorseImport>());
  commands.push_back(std::make_unique<HorseCodeShow>());
  commands.push_back(std::make_unique<HorseList>());
}

}  // namespace kaldor::cli
