#pragma once
// What kaldor-cli itself says to the user, beside what the editor says.

#include <string_view>

#include "core/support/message.h"

namespace kaldor::cli {

inline constexpr Text kCliTexts[] = {
    // {0}: the trace file.
    {"cli.cannot-trace", "トレースファイル「{0}」を開けません。"},
    // {0}: a file the command would create.
    {"cli.file-exists", "「{0}」はすでにあります。置き換えるには --force を付けてください。何も書き込んでいません。"},
    // A number in an argument. {0}: the text given, {1} and {2}: the range.
    {"cli.not-a-number-in", "「{0}」は数として読めません。{1} から {2} までの整数を指定してください。"},
    {"cli.not-a-number-from", "「{0}」は数として読めません。{1} 以上の整数を指定してください。"},
    {"cli.out-of-range", "{0} は範囲の外です。{1} から {2} までの整数を指定してください。"},
    {"cli.below-range", "{0} は範囲の外です。{1} 以上の整数を指定してください。"},
    // A choice given as a value. {0}: the value, {1}: the words it can be.
    {"cli.usage.choice", "「{0}」は使えません。{1} のどれかを指定してください。"},
    // --cheat beside a command that writes nothing.
    {"cli.usage.cheat-needs-write",
     "--cheat は書き込むコマンド（funds set, funds max, calendar set, horse set, horse import, journal undo）にだけ使えます。"},
    // A command line that cannot be run. {0}: an argument or option's name.
    {"cli.usage.required", "{0} を指定してください。"},
    {"cli.usage.command-required", "コマンドを指定してください。"},
    {"cli.usage.value-count", "{0} に付ける値の数が合いません。"},
    // {0} needs {1}.
    {"cli.usage.requires", "{0} は {1} と一緒に使ってください。"},
    // {0}: the argument or option, {1}: why its value is refused.
    {"cli.usage.invalid", "{0}: {1}"},
    // After every usage error.
    {"cli.usage.see-help", "使い方は --help で表示されます。"},
};
consteval const Text& CliText(std::string_view key) { return FindText(kCliTexts, key); }

}  // namespace kaldor::cli
