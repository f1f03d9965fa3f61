#pragma once
// What kaldor-cli itself says to the user, beside what the editor says.

#include <string_view>

#include "core/support/message.h"

namespace kaldor::cli {

inline constexpr Text kCliTexts[] = {
    // {0}: the trace file.
    {"cli.cannot-trace", "トレースファイル「{0}」を開けません。", "The trace file \"{0}\" cannot be opened."},
    // {0}: a file the command would create.
    {"cli.file-exists",
     "「{0}」はすでにあります。置き換えるには --force を付けてください。何も書き込んでいません。",
     "\"{0}\" already exists. Add --force to replace it. Nothing was written."},
    // A number in an argument. {0}: the text given, {1} and {2}: the range.
    {"cli.not-a-number-in",
     "「{0}」は数として読めません。{1} から {2} までの整数を指定してください。",
     "\"{0}\" cannot be read as a number. Give a whole number from {1} to {2}."},
    {"cli.not-a-number-from",
     "「{0}」は数として読めません。{1} 以上の整数を指定してください。",
     "\"{0}\" cannot be read as a number. Give a whole number of {1} or more."},
    {"cli.out-of-range",
     "{0} は範囲の外です。{1} から {2} までの整数を指定してください。",
     "{0} is out of range. Give a whole number from {1} to {2}."},
    {"cli.below-range",
     "{0} は範囲の外です。{1} 以上の整数を指定してください。",
     "{0} is out of range. Give a whole number of {1} or more."},
    // A choice given as a value. {0}: the value, {1}: the words it can be.
    {"cli.usage.choice",
     "「{0}」は使えません。{1} のどれかを指定してください。",
     "\"{0}\" cannot be used. Give one of {1}."},
    // --cheat beside a command that writes nothing.
    {"cli.usage.cheat-needs-write",
     "--cheat は書き込むコマンド（funds set, funds max, calendar set, horse set, horse import, journal undo）にだけ使えます。",
     "--cheat can only be used with a command that writes "
     "(funds set, funds max, calendar set, horse set, horse import, journal undo)."},
    // A horse edit that cannot be read. {0}: the edit as given.
    {"cli.edit.unreadable", "編集は KEY=VALUE、max、normal のどれかで書いてください（「{0}」）。",
     "Write an edit as KEY=VALUE, max or normal (\"{0}\")."},
    // {0}: a key no horse field has.
    {"cli.edit.no-field", "馬の項目に「{0}」はありません。", "A horse has no field \"{0}\"."},
    // {0}: the value given, {1}: the field's key.
    {"cli.edit.bad-value", "「{0}」は {1} に入れられる値ではありません。", "\"{0}\" is not a value that {1} can take."},
    // A command line that cannot be run. {0}: an argument or option's name.
    {"cli.usage.required", "{0} を指定してください。", "{0} is required."},
    // {0}: an argument, as called below.
    {"cli.usage.argument-required", "{0}を指定してください。", "{0} is required."},
    {"cli.usage.command-required", "コマンドを指定してください。", "A command is required."},
    {"cli.usage.value-count", "{0} に付ける値の数が合いません。", "{0} has the wrong number of values."},
    // {0} needs {1}.
    {"cli.usage.requires", "{0} は {1} と一緒に使ってください。", "{0} must be used with {1}."},
    // {0}: the argument or option, {1}: why its value is refused.
    {"cli.usage.invalid", "{0}: {1}", "{0}: {1}"},
    // settings show, when an installed program finds a kaldor.ini beside it
    // (one made where it once kept its settings). {0}: that file, {1}: the
    // file in force.
    {"cli.settings.unused-beside",
     "プログラムの横の「{0}」は使われていません。設定は「{1}」に保存されます。要らなければ消してください。",
     "\"{0}\" beside the program is not used: the settings are kept in \"{1}\". Delete it if you no longer need it."},
    // The commands' arguments, as usage errors call them.
    {"cli.arg.funds", "資金", "Funds"},
    {"cli.arg.month", "月", "Month"},
    {"cli.arg.week", "週", "Week"},
    {"cli.arg.horse-number", "馬の番号", "Horse number"},
    {"cli.arg.edit", "編集", "Edit"},
    {"cli.arg.horse-file", "馬データファイル", "Horse data file"},
    {"cli.arg.ram-image", "RAMイメージ", "RAM image"},
    {"cli.arg.entry", "書込履歴の記録", "Journal entry"},
    // After every usage error.
    {"cli.usage.see-help", "使い方は --help で表示されます。", "See --help for usage."},
};
consteval const Text& CliText(std::string_view key) { return FindText(kCliTexts, key); }

}  // namespace kaldor::cli
