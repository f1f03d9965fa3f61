/*
 * Holds the table of links that the command line, the settings page and the opening of a link all
 * draw on. Each row joins a link's kind, name, words, page texts and plan address with the
 * function that opens it. The words are descriptions that point at members of LinkWords: GiveWord
 * stores through those pointers and WordGiven reads back through them. Lists of names, words and
 * page rows are derived from the table, so a new row shows up in them by itself. The pointers and
 * spans handed out refer to constants that last as long as the program.
 */
#include "core/link/link_table.h"

#include <algorithm>
#include <array>

#include "core/link/console_link.h"
#include "core/gdb/gdb_console.h"
#include "core/game/game_check.h"
#include "core/process/process_console.h"
#include "core/retroarch/retroarch_console.h"

namespace kaldor {
namespace {

// Stands in a value's name until WithKinds puts in the names from the table, so the text for
// --link need not be edited when a row is added.
constexpr std::string_view kKinds = "{kinds}";

// Fits OpenCartridgeLink to the signature of a row's open function. The port and sim rows share
// it, because plan.kind tells the two apart further on.
std::unique_ptr<ConsoleLink> OpenCartridge(const LinkRow&, const LinkPlan& plan, const PortSettings& inForce,
                                           LinkProgress& progress, Messages& messages) {
  return OpenCartridgeLink(plan, inForce, progress, messages);
}

// A word with a value; the link's own words choose it unless told otherwise.
constexpr LinkWord ValueWord(std::string_view name, std::string_view valueName, const Text& help,
                             std::optional<std::string> LinkWords::*value, bool choosesLink = true) {
  LinkWord word;
  word.name = name;
  word.valueName = valueName;
  word.help = help;
  word.value = value;
  word.choosesLink = choosesLink;
  return word;
}

// Each word sets just one of value, flag and choice, here the flag. GiveWord and WordGiven rely on
// that to know where the word is kept.
constexpr LinkWord SwitchWord(std::string_view name, const Text& help, bool LinkWords::*flag) {
  LinkWord word;
  word.name = name;
  word.help = help;
  word.flag = flag;
  return word;
}

// One of two switches that set the same choice, each its own way.
constexpr LinkWord ChoiceWord(std::string_view name, const Text& help, std::optional<bool> LinkWords::*choice,
                              bool value, std::string_view excludes = {}) {
  // The choice is an optional, so a choice nobody made stays distinct from one made as false.
  LinkWord word;
  word.name = name;
  word.help = help;
  word.choice = choice;
  word.choiceValue = value;
  word.excludes = excludes;
  return word;
}

constexpr std::array kSimWords = {
    SwitchWord("--demo", KT("link", "デモのゲームを持つ模擬コンソール"), &LinkWords::demo),
    ValueWord("--ram", "FILE", KT("link", "この2 MiBのRAMイメージの上の模擬コンソール"), &LinkWords::ram),
    ValueWord("--sim-polls", "K", KT("link", "模擬カートリッジは各バイトのK回目の状態読込で答える"),
              &LinkWords::simPolls),
    ValueWord("--sim-fault", "FAULT",
              KT("link", "模擬カートリッジをわざと誤動作させる: busy=N、greet、greet-fail、magic、checksum、no-ok"),
              &LinkWords::simFault),
};

// --resume passes false for choosesLink: it tunes the GDB link but does not select it, as --gdb
// does.
constexpr std::array kGdbWords = {
    ValueWord("--gdb", "HOST:PORT", KT("link", "エミュレータのGDBサーバー"), &LinkWords::gdb),
    ValueWord("--resume", "auto|always|never", KT("link", "編集のあとゲームを動かすか（GDB）: auto、always、never"),
              &LinkWords::resume, false),
};

constexpr std::array kRetroArchWords = {
    ValueWord("--retroarch", "HOST:PORT", KT("link", "RetroArchのネットワークコマンドのポート"), &LinkWords::retroarch),
};

constexpr std::array kProcessWords = {
    ValueWord(
        "--process", "NAME|PID",
        KT("link",
           "ゲームを動かしているエミュレータのプロセス: プロセスIDか、プログラム名の始め（省略時は動いているエミュレータすべてから探す）"),
        &LinkWords::process),
};

// The game in an emulator's memory, found by the game's own check.
std::unique_ptr<ConsoleLink> OpenProcess(const LinkRow&, const LinkPlan& plan, const PortSettings&,
                                         LinkProgress& progress, Messages& messages) {
  // The plan's text goes to the console as it is, a program name or process ID, so LinkPeer and
  // its HOST:PORT parsing are not used for this link.
  return std::make_unique<EmulatorLink<ProcessConsole>>(progress, plan.process, GameRamCheck(), messages);
}

// The order of rows counts: LinkRowOf falls back to the first one, and the lists of names follow
// it. The settings page goes by pagePlace instead. A row opened with OpenEmulatorLink needs
// defaultPeer and planAddress, which LinkPeer uses unchecked; the process row can leave
// defaultPeer null because OpenProcess does not go that way.
const std::array kLinks = {
    LinkRow{.kind = LinkKind::port,
            .name = "port",
            .words = {},
            .pageText = KT("link", "カートリッジ（ポート）"),
            .pagePlace = 0,
            .journalByDefault = false,
            .resumes = false,
            .defaultPeer = nullptr,
            .addressKey = std::nullopt,
            .savedAddress = nullptr,
            .planAddress = nullptr,
            .listener = {},
            .door = {},
            .statusPrefix = {},
            .statusAlone = {},
            .stoppable = false,
            .open = OpenCartridge},
    LinkRow{.kind = LinkKind::sim,
            .name = "sim",
            .words = kSimWords,
            .pageText = KT("link", "デモ（内蔵の模擬コンソール）"),
            .pagePlace = 4,
            .journalByDefault = false,
            .resumes = false,
            .defaultPeer = nullptr,
            .addressKey = std::nullopt,
            .savedAddress = nullptr,
            .planAddress = nullptr,
            .listener = {},
            .door = {},
            .statusPrefix = "SIM:",
            .statusAlone = "DEMO",
            .stoppable = false,
            .open = OpenCartridge},
    LinkRow{
        .kind = LinkKind::gdb,
        .name = "gdb",
        .words = kGdbWords,
        .pageText = KT("link", "エミュレータ（GDB）"),
        .pagePlace = 1,
        .journalByDefault = true,
        .resumes = true,
        .defaultPeer = DefaultGdbPeer,
        .addressKey = SettingsKey::gdb,
        .savedAddress = &SavedLink::gdb,
        .planAddress = &LinkPlan::gdbAddress,
        .listener = KT("link", "エミュレータのGDBサーバー"),
        .door = KT(
            "link",
            "エミュレータのGDBサーバーを有効にしてください。\n\nDuckStation: 設定の「詳細」(Advanced) のデバッグ項目で「GDBサーバーを有効にする」(Enable GDB Server) をオンにし、その横のポート番号（既定 2345）を確かめます。\nPCSX-Redux: 設定の「エミュレーション」(Emulation) で「GDBサーバーを有効にする」(Enable GDB Server) をオンにします（ポート 3333。デバッガも有効にする必要があることがあります）。\n\nこの欄のアドレスは 127.0.0.1:ポート番号 の形で入れます（例 127.0.0.1:2345）。"),
        .statusPrefix = "GDB:",
        .statusAlone = {},
        .stoppable = true,
        .open =
            [](const LinkRow& row, const LinkPlan& plan, const PortSettings&, LinkProgress& progress,
               Messages& messages) {
              // The plan's resume choice is the extra argument that OpenEmulatorLink forwards to
              // GdbConsole, after the peer and the messages.
              return OpenEmulatorLink<GdbConsole>(row, plan, progress, messages, plan.resume);
            }},
    LinkRow{
        .kind = LinkKind::retroarch,
        .name = "retroarch",
        .words = kRetroArchWords,
        .pageText = KT("link", "エミュレータ（RetroArch）"),
        .pagePlace = 2,
        .journalByDefault = true,
        .resumes = false,
        .defaultPeer = DefaultRetroArchPeer,
        .addressKey = SettingsKey::retroarch,
        .savedAddress = &SavedLink::retroarch,
        .planAddress = &LinkPlan::retroarchAddress,
        .listener = KT("link", "RetroArchのコマンドポート"),
        .door = KT(
            "link",
            "RetroArchのネットワークコマンドを有効にしてください。\n\n設定 → ネットワーク で「ネットワークコマンド」(Network Commands) をオンにし、「ネットワークコマンドのポート」（既定 55355）を確かめます（retroarch.cfg では network_cmd_enable = \"true\"）。コアは PCSX ReARMed（2024年以降）か Beetle PSX（2026年以降）を使います。\n\nこの欄のアドレスは 127.0.0.1:ポート番号 の形で入れます（例 127.0.0.1:55355）。\nネットワークコマンドはパスワードなしで誰でも使えるので、信頼できるネットワークでだけオンにしてください。"),
        .statusPrefix = "RA:",
        .statusAlone = {},
        .stoppable = true,
        .open = [](const LinkRow& row, const LinkPlan& plan, const PortSettings&, LinkProgress& progress,
                   Messages& messages) { return OpenEmulatorLink<RetroArchConsole>(row, plan, progress, messages); }},
    LinkRow{
        .kind = LinkKind::process,
        .name = "process",
        .words = kProcessWords,
        .pageText = KT("link", "エミュレータ（プロセス）"),
        .pagePlace = 3,
        .journalByDefault = true,
        .resumes = false,
        .defaultPeer = nullptr,
        .addressKey = SettingsKey::process,
        .savedAddress = &SavedLink::process,
        .planAddress = &LinkPlan::process,
        .listener = {},
        .door = KT(
            "link",
            "エミュレータはそのままで使えます。kaldorはエミュレータのメモリからゲームを探し、操作のあいだだけエミュレータを止めて読み書きします。\n\nこの欄にはエミュレータのプログラム名（例 pcsxr、duckstation）かプロセスIDを入れます。空のままなら、動いているエミュレータすべてから探します。\n\nLinux で kernel.yama.ptrace_scope が 1 のとき（Ubuntu など）は、エミュレータを kaldor-cli launch -- エミュレータのコマンド で起動するか、sudo sysctl kernel.yama.ptrace_scope=0 で次の再起動まで制限をゆるめます。エミュレータとkaldorは同じユーザーで動かしてください。"),
        .statusPrefix = "PROC:",
        .statusAlone = "auto",
        .stoppable = true,
        .open = OpenProcess,
        .namedByPeer = true},
};

// Kept apart from the rows because it names any of them. Its value is stored as plain text, and
// nothing here checks that it is the name of a row.
constexpr LinkWord kLinkWord = ValueWord(
    "--link", kKinds, KT("link", "接続先: %1（省略時は設定ファイルのもの、なければ port）"), &LinkWords::link);

// --journal and --no-journal write the same optional, so if both were stored the later would win;
// the second therefore names the first as excluded.
constexpr std::array kCommonWords = {
    SwitchWord("--verify", KT("link", "書込みをすべて読み戻し、違いがあれば知らせる"), &LinkWords::verify),
    ChoiceWord("--journal", KT("link", "書込みをすべて書込履歴に記録し、元に戻せるようにする"), &LinkWords::journal,
               true),
    ChoiceWord("--no-journal", KT("link", "書込履歴に記録しない"), &LinkWords::journal, false, "--journal"),
    ValueWord("--journal-file", "FILE", KT("link", "設定ファイルの横の kaldor-journal.jsonl の代わりに使う書込履歴"),
              &LinkWords::journalFile),
};

// A value's name with "{kinds}" standing for every link's name.
std::string WithKinds(std::string_view text, std::string_view separator, std::string_view lastSeparator) {
  std::string result(text);
  // Only the first placeholder is replaced, and a text without one comes back unchanged.
  if (const auto at = result.find(kKinds); at != std::string::npos) {
    result.replace(at, kKinds.size(), LinkKindList(separator, lastSeparator));
  }
  return result;
}

// Every link's name as a list in words: "port、sim、…、process", "port, sim,
// … or process".
Phrase LinkKindPhrase() {
  std::vector<Phrase> names;
  for (const LinkRow& row : kLinks) names.emplace_back(std::string(row.name));
  return OrListPhrase(std::move(names));
}

}  // namespace

std::span<const LinkRow> LinkTable() { return kLinks; }

// A kind without a row gets the first row, port, so the returned reference is valid for any value.
const LinkRow& LinkRowOf(LinkKind kind) {
  const auto row = std::find_if(kLinks.begin(), kLinks.end(), [kind](const LinkRow& r) { return r.kind == kind; });
  return row != kLinks.end() ? *row : kLinks.front();
}

std::vector<const LinkRow*> SettingsPageLinks() {
  std::vector<const LinkRow*> rows;
  for (const LinkRow& row : kLinks) rows.push_back(&row);
  // The places 0, 4, 1, 2, 3 in table order give port, gdb, retroarch, process, sim. Places must
  // differ between rows, since std::sort promises no order for equal ones.
  std::sort(rows.begin(), rows.end(), [](const LinkRow* a, const LinkRow* b) { return a->pagePlace < b->pagePlace; });
  return rows;
}

const LinkWord& LinkChoiceWord() { return kLinkWord; }

std::span<const LinkWord> CommonLinkWords() { return kCommonWords; }

// Two passes over the rows put the words that choose a link before those that only tune one:
// --retroarch and --process come ahead of --resume, though --resume stands in an earlier row.
// --link leads the list and the common words close it.
std::vector<const LinkWord*> CommandLineLinkWords() {
  std::vector<const LinkWord*> words = {&kLinkWord};
  for (const bool choosing : {true, false}) {
    for (const LinkRow& row : kLinks) {
      for (const LinkWord& word : row.words) {
        if (word.choosesLink == choosing) words.push_back(&word);
      }
    }
  }
  for (const LinkWord& word : kCommonWords) words.push_back(&word);
  return words;
}

// Both separators are the same here, so --link shows port|sim|gdb|retroarch|process.
std::string WordValueName(const LinkWord& word) { return WithKinds(word.valueName, "|", "|"); }

// The phrase with the link names goes along with every word's help, for the %1 in the text of
// --link.
std::string WordHelp(const LinkWord& word, Language language) {
  return Phrase(word.help, {LinkKindPhrase()}).Render(language);
}

// The value matters only to a word that takes one; a switch or a choice ignores it. A word given
// twice overwrites what it stored before, so the last value stays.
void GiveWord(LinkWords& words, const LinkWord& word, std::string_view value) {
  if (word.value != nullptr) words.*word.value = std::string(value);
  if (word.flag != nullptr) words.*word.flag = true;
  if (word.choice != nullptr) words.*word.choice = word.choiceValue;
}

// A value counts as given even when it is the empty text. For a choice, an unset optional equals
// neither true nor false, so with no journal word given both --journal and --no-journal report
// false; after --no-journal only that one reports true.
bool WordGiven(const LinkWords& words, const LinkWord& word) {
  if (word.value != nullptr) return (words.*word.value).has_value();
  if (word.flag != nullptr) return words.*word.flag;
  if (word.choice != nullptr) return words.*word.choice == word.choiceValue;
  return false;
}

// The last separator is used only before the final name: with ", " and " or " the five rows give
// "port, sim, gdb, retroarch or process".
std::string LinkKindList(std::string_view separator, std::string_view lastSeparator) {
  std::string list;
  for (std::size_t i = 0; i < kLinks.size(); ++i) {
    if (i > 0) list += i + 1 == kLinks.size() ? lastSeparator : separator;
    list += kLinks[i].name;
  }
  return list;
}

}  // namespace kaldor
