#include "app/command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/link/link_table.h"
#include "core/settings/port_settings.h"
#include "core/settings/settings_file.h"
#include "core/support/version.h"

namespace kaldor {
namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Help(const Text& text) { return FromUtf8(text.In(CurrentLanguage())); }

// Why the parser refused the command line, in our words: Qt's own reason
// is in English, or in Japanese once its translation is loaded, and never
// names the word the way the user typed it.
std::string ParseErrorText(const QCommandLineParser& parser, const QStringList& arguments) {
  if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
    const QString& name = unknown.constFirst();
    return Phrase(KT("link", "%1 は使えない引数です。"), {(name.size() == 1 ? "-" : "--") + name.toStdString()})
        .Render();
  }
  // Only the last word can lack its value; a switch given one has "=".
  for (const QString& argument : arguments.mid(1)) {
    if (argument.startsWith(QStringLiteral("--")) && argument.contains(QLatin1Char('='))) {
      return Phrase(KT("link", "%1 は値を取りません。"), {argument.section(QLatin1Char('='), 0, 0).toStdString()})
          .Render();
    }
  }
  if (arguments.size() > 1 && arguments.constLast().startsWith(QLatin1Char('-'))) {
    return Phrase(KT("link", "%1 に付ける値がありません。"), {arguments.constLast().toStdString()}).Render();
  }
  return Phrase(KT("link", "コマンドラインを読めません。")).Render();
}

}  // namespace

CommandLineResult ParseCommandLine(const QStringList& arguments, const QString& executablePath, StartOptions& options,
                                   QString& message) {
  // Help in the language in force: every text ours, Qt's frame relabelled.
  QCommandLineParser parser;
  parser.setApplicationDescription(
      Help(KT("kaldor", "動いているゲームのリアルタイムエディタ: 牧場の資金、年月週、馬。")));
  const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                      Help(KT("kaldor", "この使い方を表示して終わります")));
  const QCommandLineOption versionOption({QStringLiteral("v"), QStringLiteral("version")},
                                         Help(KT("kaldor", "版を表示して終わります")));
  parser.addOptions({helpOption, versionOption});
  // The link words, as kaldor-cli declares them too.
  std::vector<std::pair<const LinkWord*, QCommandLineOption>> linkOptions;
  for (const LinkWord* word : CommandLineLinkWords()) {
    linkOptions.emplace_back(word, QCommandLineOption(FromUtf8(word->name.substr(2)), FromUtf8(WordHelp(*word)),
                                                      FromUtf8(WordValueName(*word))));
    parser.addOption(linkOptions.back().second);
  }
#ifdef _WIN32
  const Text& iniHelp = KT(
      "kaldor",
      "kaldor.ini の代わりに使う設定ファイル（既定はプログラムの隣、インストールしたものでは %APPDATA%\\kaldor のもの）");
#else
  const Text& iniHelp =
      KT("kaldor",
         "kaldor.ini の代わりに使う設定ファイル（既定は ~/.config/kaldor、ビルドツリーではプログラムの隣のもの）");
#endif
  const QCommandLineOption iniOption(QStringLiteral("ini"), Help(iniHelp), QStringLiteral("FILE"));
  // auto, or any language of translations/languages.txt.
  std::vector<Phrase> codes;
  std::string langValues = "auto";
  for (const LanguageRow& row : kLanguageRows) {
    codes.emplace_back(std::string(row.code));
    langValues += "|" + std::string(row.code);
  }
  const QCommandLineOption langOption(
      QStringLiteral("lang"),
      FromUtf8(Phrase(KT("kaldor", "画面の言語: auto（システムの言語）、%1（既定は設定のページで選んだもの）"),
                      {OrListPhrase(std::move(codes))})
                   .Render()),
      FromUtf8(langValues));
  QCommandLineOption quitOption(QStringLiteral("quit-when-shown"),
                                QStringLiteral("Close the window as soon as it has been shown."));
  quitOption.setFlags(QCommandLineOption::HiddenFromHelp);  // for tests of a package
  QCommandLineOption screenshotOption(QStringLiteral("screenshot-dir"), QString(), QStringLiteral("DIR"));
  screenshotOption.setFlags(QCommandLineOption::HiddenFromHelp);
  parser.addOptions({langOption, iniOption, quitOption, screenshotOption});

  if (!parser.parse(arguments)) {
    message = FromUtf8(ParseErrorText(parser, arguments));
    return CommandLineResult::error;
  }
  if (parser.isSet(helpOption)) {
    // Qt's frame (in Qt's language, English before there is an
    // application): its first line and the options' heading in our words.
    message = parser.helpText();
    const std::string program = QFileInfo(arguments.value(0)).fileName().toStdString();
    message.replace(0, message.indexOf(QLatin1Char('\n')),
                    FromUtf8(Phrase(KT("kaldor", "使い方: %1 [オプション]"), {program}).Render()));
    const char* const qtHeading = "Options:";  // Qt's own text, in Qt's translation
    const QString heading = QCoreApplication::translate("QCommandLineParser", qtHeading);
    message.replace(QLatin1Char('\n') + heading + QLatin1Char('\n'),
                    QLatin1Char('\n') + Help(KT("kaldor", "オプション:")) + QLatin1Char('\n'));
    return CommandLineResult::help;
  }
  if (parser.isSet(versionOption)) {
    message = QStringLiteral("kaldor ") + QString::fromStdString(ProgramVersion());
    return CommandLineResult::version;
  }
  if (!parser.positionalArguments().isEmpty()) {
    message = FromUtf8(
        Phrase(KT("link", "余分な引数があります: %1"), {parser.positionalArguments().constFirst().toStdString()})
            .Render());
    return CommandLineResult::error;
  }

  StartOptions result;
  for (const auto& [word, option] : linkOptions) {
    if (!parser.isSet(option)) {
      continue;
    }
    // Two switches that set one choice their own ways are refused together,
    // as kaldor-cli refuses them.
    if (!word->excludes.empty() && parser.isSet(FromUtf8(word->excludes.substr(2)))) {
      message = FromUtf8(
          Phrase(KT("link", "%1 と %2 は一緒に使えません。"), {std::string(word->excludes), std::string(word->name)})
              .Render());
      return CommandLineResult::error;
    }
    GiveWord(result.link, *word, parser.value(option).toStdString());
  }
  // Paths reach the core as UTF-8 on every system.
  if (parser.isSet(iniOption)) {
    result.iniPath = parser.value(iniOption).toStdString();
  } else if (!executablePath.isEmpty()) {
    result.iniPath = ChooseSettingsFile(executablePath.toStdString());
  }
  if (parser.isSet(langOption)) {
    const std::string word = parser.value(langOption).toStdString();
    result.language = ParseLanguageChoice(word);
    if (!result.language) {
      std::vector<Phrase> words = {"auto"};
      for (const LanguageRow& row : kLanguageRows) words.emplace_back(std::string(row.code));
      const Phrase choices(KT("link", " %1 のどれか"), {ListPhrase(std::move(words))});
      message =
          FromUtf8(Phrase(KT("link", "%1 には%2を指定してください（「%3」は使えません）。"), {"--lang", choices, word})
                       .Render());
      return CommandLineResult::error;
    }
  }
  result.quitWhenShown = parser.isSet(quitOption);
  result.screenshotDir = parser.value(screenshotOption);
  options = std::move(result);
  return CommandLineResult::run;
}

}  // namespace kaldor
