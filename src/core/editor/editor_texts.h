#pragma once
// What the editor, its links, RAM images and the write journal say to the
// user.

#include <string_view>

#include "core/support/message.h"

namespace kaldor {

inline constexpr Text kEditorTexts[] = {
    // Each link's line in the settings page's list of links.
    {"link.page.port", "カートリッジ（ポート）", "Cartridge (port)"},
    {"link.page.sim", "デモ（内蔵の模擬コンソール）", "Demo (built-in console)"},
    {"link.page.gdb", "エミュレータ（GDB）", "Emulator (GDB)"},
    {"link.page.retroarch", "エミュレータ（RetroArch）", "Emulator (RetroArch)"},
    // Who listens at an emulator link's address.
    {"link.gdb.listener", "エミュレータのGDBサーバー", "the emulator's GDB server"},
    {"link.retroarch.listener", "RetroArchのコマンドポート", "RetroArch's command port"},
    // After the message that the cartridge cannot be reached, when the
    // window starts. {0}: that message.
    {"link.try-demo",
     "{0}\n\nカートリッジがなくても試せます。「設定＆ver情報」ページの「接続先」で"
     "「デモ（内蔵の模擬コンソール）」を選んでください。エミュレータもそこで選べます。",
     "{0}\n\nYou can try kaldor without a cartridge: on the \"Settings\" page, choose "
     "\"Demo (built-in console)\" under \"Link\". Emulators are chosen there too."},
    // How to switch on what an emulator link talks to.
    {"link.gdb.door",
     "エミュレータのGDBサーバーを有効にしてください。\n\n"
     "DuckStation: 設定の「詳細」(Advanced) のデバッグ項目で「GDBサーバーを有効にする」(Enable GDB Server) "
     "をオンにし、その横のポート番号（既定 2345）を確かめます。\n"
     "PCSX-Redux: 設定の「エミュレーション」(Emulation) で「GDBサーバーを有効にする」(Enable GDB Server) "
     "をオンにします（ポート 3333。デバッガも有効にする必要があることがあります）。\n\n"
     "この欄のアドレスは 127.0.0.1:ポート番号 の形で入れます（例 127.0.0.1:2345）。",
     "Switch on the emulator's GDB server.\n\n"
     "DuckStation: in its Advanced settings, under debugging, turn on \"Enable GDB Server\" and note the "
     "port beside it (2345 by default).\n"
     "PCSX-Redux: in its Emulation configuration turn on \"Enable GDB Server\" (port 3333; its debugger may "
     "have to be enabled too).\n\n"
     "Give the address here as 127.0.0.1:port (for example 127.0.0.1:2345)."},
    {"link.retroarch.door",
     "RetroArchのネットワークコマンドを有効にしてください。\n\n"
     "設定 → ネットワーク で「ネットワークコマンド」(Network Commands) をオンにし、"
     "「ネットワークコマンドのポート」（既定 55355）を確かめます（retroarch.cfg では "
     "network_cmd_enable = \"true\"）。コアは PCSX ReARMed（2024年以降）か Beetle PSX（2026年以降）を使います。\n\n"
     "この欄のアドレスは 127.0.0.1:ポート番号 の形で入れます（例 127.0.0.1:55355）。\n"
     "ネットワークコマンドはパスワードなしで誰でも使えるので、信頼できるネットワークでだけオンにしてください。",
     "Switch on RetroArch's network commands.\n\n"
     "In Settings → Network turn on \"Network Commands\" and note the \"Network Command Port\" (55355 by "
     "default; in retroarch.cfg: network_cmd_enable = \"true\"). Use the PCSX ReARMed core (2024 or later) "
     "or Beetle PSX (2026 or later).\n\n"
     "Give the address here as 127.0.0.1:port (for example 127.0.0.1:55355).\n"
     "The network commands take no password: turn them on only on a network you trust."},
    // {0}: who listens there, {1}: the address as given, {2}: an example.
    // Two switches that set one choice their own ways. {0}, {1}: the two.
    {"link.excludes", "{0} と {1} は一緒に使えません。", "{0} and {1} cannot be used together."},
    // A command line either program cannot read. {0}: the word as given.
    {"words.unknown", "{0} は使えない引数です。", "{0} is not a valid argument."},
    {"words.value-missing", "{0} に付ける値がありません。", "{0} needs a value."},
    {"words.value-unexpected", "{0} は値を取りません。", "{0} takes no value."},
    // A value the word cannot take. {0}: the word, {1}: what it takes (one of
    // the pieces below), {2}: what was given.
    {"words.expected", "{0} には{1}を指定してください（「{2}」は使えません）。", "{0} takes {1} (\"{2}\" cannot be used)."},
    // {0}: the words, each after the separator below.
    {"words.one-of", " {0} のどれか", "one of {0}"},
    {"words.separator", "、", ", "},
    {"words.positive", " 1 以上の整数", "a whole number from 1 up"},
    // {0}: an address for example.
    {"words.host-port", " HOST:PORT（例 {0}）", "HOST:PORT (for example {0})"},
    {"words.ram-and-demo", "--ram と --demo は一緒には使えません。", "--ram and --demo cannot be used together."},
    // {0}, {1}: words (or the settings file's link) that choose two links.
    {"words.two-links", "{0} と {1} は別々の接続先の指定なので、一緒には使えません。",
     "{0} and {1} choose different links and cannot be used together."},
    // {0}: the link's name (gdb).
    {"words.saved-link", "設定ファイルの接続先（{0}）", "the settings file's link ({0})"},
    {"words.unreadable", "コマンドラインを読めません。", "The command line cannot be read."},
    {"words.extra", "余分な引数があります: {0}", "Unexpected argument: {0}"},
    {"link.bad-address",
     "{0}「{1}」を HOST:PORT（例 {2}）として読めません。",
     "The address of {0}, \"{1}\", cannot be read as HOST:PORT (for example {2})."},
    // {0}: the RAM image file.
    {"ram.missing", "RAMイメージ「{0}」が見つかりません。", "The RAM image \"{0}\" cannot be found."},
    {"ram.unreadable", "RAMイメージ「{0}」を読み込めません。", "The RAM image \"{0}\" cannot be read."},
    // {1}: its size, {2}: the size of main RAM.
    {"ram.wrong-size",
     "RAMイメージ「{0}」は {1} バイトです。PSのメインRAMのイメージは {2} バイトちょうどでなければなりません。",
     "The RAM image \"{0}\" is {1} bytes. An image of the PlayStation's main RAM must be exactly {2} bytes."},
    // {1}: why (FileErrorReason).
    {"ram.cannot-save",
     "RAMイメージ「{0}」に書き込めませんでした。元のファイルはそのまま残っています。\n{0}: {1}",
     "The RAM image \"{0}\" could not be written. The original file is left as it was.\n{0}: {1}"},
    // The question before the horse page writes over another horse than the
    // one it shows. {0}: the page's horse, {1}: the horse written over (each
    // one of the names below).
    {"horse.overwrite", "{0} のデータで {1} を上書きします。よろしいですか？",
     "This writes the data of {0} over {1}. Go ahead?"},
    // {0}: a horse's number, {1}: its name.
    {"horse.numbered", "馬{0} {1}", "horse {0} {1}"},
    {"horse.numbered-nameless", "馬{0}", "horse {0}"},
    // {0}: a horse file, {1}: the name of its horse.
    {"horse.of-file", "「{0}」の {1}", "{1} of \"{0}\""},
    {"horse.on-page", "この画面の馬", "the horse on this page"},
    // {0}: the horse's number, {1} and {2}: the numbers that can be used.
    {"horse.outside",
     "馬 {0} の記録は、このベースアドレスと間隔ではPSのメインRAM(2MB)の外になります。"
     "馬の番号は {1} から {2} までです。何も送信していません。",
     "With this base address and stride, the record of horse {0} lies outside the PlayStation's main RAM (2 MB). "
     "Horse numbers go from {1} to {2}. Nothing was sent."},
    {"horse.none-inside",
     "このベースアドレスと間隔では、どの番号の馬もPSのメインRAM(2MB)の外になります。"
     "ベースアドレスを確かめてください。何も送信していません。",
     "With this base address and stride, every horse lies outside the PlayStation's main RAM (2 MB). "
     "Check the base address. Nothing was sent."},
    {"journal.caption", "書込履歴", "Write journal"},
    // The status line's state after the link's name when the link could not
    // be bound.
    {"status.no-link", "リンクなし", "no link"},
    // After the settings button, when the link changed. {0}: the link as
    // the settings page lists it.
    {"settings.link-chosen", "接続先を「{0}」にしました。", "The link is now \"{0}\"."},
    // The lines for the other boxes of the page, when they changed.
    {"settings.journal-on", "書込履歴を残すようにしました。", "Writes are now kept in the write journal."},
    {"settings.journal-off", "書込履歴を残さないようにしました。", "Writes are no longer kept in the write journal."},
    {"settings.verify-on", "書き込みを読み戻して確かめるようにしました。", "Writes are now read back and checked."},
    {"settings.verify-off", "書き込みを読み戻さないようにしました。", "Writes are no longer read back."},
    // {0}: the choice as the page lists it.
    {"settings.resume", "ゲームの再開を「{0}」にしました。", "Resuming the game is now \"{0}\"."},
    {"settings.language", "言語を「{0}」にしました。", "The language is now \"{0}\"."},
    // The choices' names. The languages are named in their own words.
    {"resume.automatic", "自動で再開", "Resume as it was"},
    {"resume.always", "いつも再開", "Always resume"},
    {"resume.never", "再開しない", "Never resume"},
    {"language.automatic", "自動", "Automatic"},
    {"language.ja", "日本語", "日本語"},
    {"language.en", "English", "English"},
    // One line after the other. {0}: the lines so far, {1}: the next.
    {"settings.lines", "{0}\n{1}", "{0}\n{1}"},
    // {0}: the journal file, {1}: the line numbers ("3、7", "3, 7").
    // What a journal entry did. {0}: the horse's number, {1}: its name (the
    // game's) or the horse data file.
    {"journal.funds", "資金", "Funds"},
    // The calendar as a journal entry shows it. {0}: month, {1}: week.
    {"journal.month-week", "{0}月{1}週", "month {0} week {1}"},
    {"journal.calendar", "年月週", "Calendar"},
    {"journal.horse", "馬 {0}", "Horse {0}"},
    {"journal.horse-named", "馬 {0} {1}", "Horse {0} {1}"},
    {"journal.horse-file", "馬データファイル {1} → 馬 {0}", "Horse data file {1} → horse {0}"},
    // {0}: the entry undone, as described above.
    {"journal.undo", "元に戻す: {0}", "Undo: {0}"},
    // A write kept as a cheat. {0}: the funds, grouped by thousands.
    {"cheat.funds", "資金 {0}", "Funds {0}"},
    // {0}: the month, {1}: the week.
    {"cheat.calendar", "年月週 {0}月{1}週", "Calendar: month {0}, week {1}"},
    // {0}: the horse's number, {1}: its name and the changes made on the
    // page, each after a space (either may be missing).
    {"cheat.horse", "馬{0}{1}", "Horse {0}{1}"},
    // {0}: the horse's number, {1}: its file.
    {"cheat.horse-file", "馬{0} ← {1}", "Horse {0} ← {1}"},
    // {0}: the journal entry's id, {1}: what it did.
    {"cheat.undo", "元に戻す 書込履歴{0} {1}", "Undo journal entry {0} {1}"},
    {"journal.lines-skipped",
     "書込履歴「{0}」の {1} 行目は読めないため、飛ばしました。",
     "These lines of the write journal \"{0}\" cannot be read and were skipped: {1}."},
    // {1}: why (FileErrorReason).
    {"journal.cannot-append",
     "書込履歴「{0}」に書き込めないため、PSへは何も書き込みませんでした。\n{0}: {1}",
     "The write journal \"{0}\" cannot be written, so nothing was written to the PlayStation.\n{0}: {1}"},
    // {0}: an entry's id.
    {"undo.no-such-entry", "書込履歴に {0} 番はありません。", "The write journal has no entry {0}."},
    {"undo.nothing-left", "元に戻せる書込みが書込履歴にありません。", "The write journal has no write left to undo."},
    // {0}: the entry (undo.entry), {1}: the link it was written over.
    {"undo.other-link", "{0}は別の接続（{1}）での書込みなので、この接続では元に戻せません。",
     "{0} was written over another link ({1}), so it cannot be undone over this one."},
    // After an entry of another link, in the journal's list and page.
    {"journal.other-link", "（別の接続）", " (another link)"},
    // {0}: the entry's id, {1}: what it wrote.
    {"undo.entry", "書込履歴 {0} 番（{1}）", "write journal entry {0} ({1})"},
    // {0}: the entry (undo.entry), {1}: an address.
    {"undo.unusable",
     "{0}は、アドレス {1} の記録が壊れているか、PSのメインRAM(2MB)の外を指しているため、元に戻せません。",
     "Undoing {0} is not possible: its record at address {1} is damaged "
     "or points outside the PlayStation's main RAM (2 MB)."},
    {"undo.done", "{0}を元に戻しました。", "Undid {0}."},
    {"undo.already",
     "{0}の書込みは、すでに元に戻っています。何も変えていません。",
     "What {0} wrote has already been undone. Nothing was changed."},
    // {0}: the first address that changed, {1}: the entry (undo.entry).
    {"undo.changed-since",
     "アドレス {0} の内容が{1}のあとで書き換えられているため、元に戻しませんでした。何も変えていません。",
     "The memory at address {0} was rewritten after {1}, so the write was not undone. Nothing was changed."},
    {"cheats.caption", "チートコード", "Cheat codes"},
    {"cheats.no-change",
     "PSのメモリはすでにこの内容のため、チートコードにする変更がありません。何も出力していません。",
     "The PlayStation's memory already holds these values, so there is no change to make into cheat codes. "
     "Nothing was written out."},
    // {0}: the cheat file, {1}: why (FileErrorReason).
    {"cheats.cannot-create",
     "ファイル {0} を作れません。フォルダがあり、書き込めるか確かめてください。\n{0}: {1}",
     "The file {0} cannot be created. Check that its folder exists and can be written to.\n{0}: {1}"},
    {"cheats.cannot-write",
     "ファイル {0} に書き込めませんでした。元のファイルはそのままです。\n{0}: {1}",
     "The file {0} could not be written. The original file is unchanged.\n{0}: {1}"},
    // {1}: where the emulator looks for such a file.
    {"cheats.saved", "チートコードを {0} に保存しました。\n{1}", "Cheat codes saved to {0}.\n{1}"},
};
// The link words' help, by their help ids: "{kinds}" stands for every link's
// name.
inline constexpr Text kLinkWordTexts[] = {
    {"link.link", "接続先: {kinds}（省略時は設定ファイルのもの、なければ port）。",
     "Console link: {kinds} (default: the settings file's, else port)."},
    {"link.demo", "デモのゲームを持つ模擬コンソール。", "Simulated console holding the demo game."},
    {"link.ram", "この2 MiBのRAMイメージの上の模擬コンソール。", "Simulated console over this 2 MiB RAM image."},
    {"link.sim-polls", "模擬カートリッジは各バイトのK回目の状態読込で答えます。",
     "The simulated cartridge answers on the K-th status read of each byte."},
    {"link.sim-fault", "模擬カートリッジをわざと誤動作させます: busy=N、greet、greet-fail、magic、checksum、no-ok。",
     "Make the simulated cartridge misbehave: busy=N, greet, greet-fail, magic, checksum or no-ok."},
    {"link.gdb", "エミュレータのGDBサーバー。", "The emulator's GDB server."},
    {"link.resume", "編集のあとゲームを動かすか（GDB）: auto、always、never。",
     "Whether the game runs on after an edit (GDB link): auto, always or never."},
    {"link.retroarch", "RetroArchのネットワークコマンドのポート。", "RetroArch's network command port."},
    {"link.verify", "書込みをすべて読み戻し、違いがあれば知らせます。", "Read every write back and report a difference."},
    {"link.journal", "書込みをすべて書込履歴に記録し、元に戻せるようにします。",
     "Journal every write so that it can be undone."},
    {"link.no-journal", "書込履歴に記録しません。", "Journal no write."},
    {"link.journal-file", "設定ファイルの横の kaldor-journal.jsonl の代わりに使う書込履歴。",
     "The journal instead of kaldor-journal.jsonl beside the settings file."},
};

consteval const Text& EditorText(std::string_view key) { return FindText(kEditorTexts, key); }

}  // namespace kaldor
