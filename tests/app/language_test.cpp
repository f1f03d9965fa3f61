// The window in English and in Japanese: every text of its own, the core's
// and Qt's in the language in force; the settings page's choice switches them
// all at once and is stored by the settings button.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include "app/command_line.h"
#include "core/game/horse_fields.h"
#include "window_fixture.h"

namespace kaldor::test {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The codes of translations/languages.txt, joined.
QString Codes(const char* separator) {
  QStringList codes;
  for (const LanguageRow& row : kLanguageRows) codes << QString::fromUtf8(row.code.data(), qsizetype(row.code.size()));
  return codes.join(U(separator));
}

// Kana, kanji and the full-width forms.
bool HasJapanese(const QString& text) {
  static const QRegularExpression japanese(
      QStringLiteral("[\\x{3000}-\\x{30FF}\\x{4E00}-\\x{9FFF}\\x{FF00}-\\x{FFEF}]"));
  return text.contains(japanese);
}

// Every text the window shows or tells (captions, titles, list entries,
// headers, tips, the names of its boxes), one line each, with the size of a
// label, which follows its text; the run's folder as <dir>.
QStringList WindowTexts(QWidget& window, const WindowRun& run) {
  QStringList texts;
  auto add = [&](const QObject* object, const char* role, QString text) {
    if (!text.isEmpty()) {
      texts << object->objectName() + QLatin1Char('.') + QLatin1String(role) + QStringLiteral(": ") +
                   text.replace(run.path(QString()), QStringLiteral("<dir>/"));
    }
  };
  QList<QWidget*> widgets = window.findChildren<QWidget*>();
  widgets.prepend(&window);
  for (QWidget* widget : widgets) {
    add(widget, "toolTip", widget->toolTip());
    add(widget, "name", widget->accessibleName());
    if (auto* label = qobject_cast<QLabel*>(widget)) {
      add(label, "text", label->text() + QStringLiteral(" @%1x%2").arg(label->width()).arg(label->height()));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      add(button, "text", button->text());
    } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
      add(group, "title", group->title());
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      for (int i = 0; i < list->count(); ++i) add(list, "item", list->itemText(i));
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
      for (int i = 0; i < tabs->count(); ++i) add(tabs, "tab", tabs->tabText(i));
    } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
      for (int i = 0; i < table->columnCount(); ++i) add(table, "header", table->horizontalHeaderItem(i)->text());
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr && edit->isReadOnly()) {
      add(edit, "text", edit->text());
    }
  }
  add(&window, "title", window.windowTitle());
  return texts;
}

// The texts that stay Japanese in English: the program's name, and the
// language's own name in the language list.
QStringList JapaneseTexts(const QStringList& texts) {
  QStringList japanese;
  for (const QString& text : texts) {
    if (HasJapanese(text) && !text.startsWith(QStringLiteral("App_Name_Label.text: ")) &&
        !text.startsWith(QStringLiteral("Form1.title: ")) && text != U("Language_ComboBox.item: 日本語")) {
      japanese << text;
    }
  }
  return japanese;
}

void Choose(QComboBox* list, LanguageChoice choice) { list->setCurrentIndex(list->findData(static_cast<int>(choice))); }

}  // namespace

class LanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // English throughout, but for the program's name and the game's horse names.
  void theWindowInEnglish() {
    WindowRun run;
    TForm1& w = run.Start(DemoLink(), LanguageChoice::en);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);  // the demo's horse 0
    QVERIFY(TakeMessages().isEmpty());
    QStringList texts = WindowTexts(w, run);
    texts.removeIf([](const QString& text) { return text.startsWith(QStringLiteral("F_Name_Edit.text: ")); });
    const QStringList japanese = JapaneseTexts(texts);
    QVERIFY2(japanese.isEmpty(), qPrintable(japanese.join(QLatin1Char('\n'))));

    QStringList tabs;
    for (int i = 0; i < w.TabbedNotebook1->count(); ++i) tabs << w.TabbedNotebook1->tabText(i);
    QCOMPARE(tabs, (QStringList{QStringLiteral("Ranch"), QStringLiteral("Racehorse"), QStringLiteral("Horses"),
                                QStringLiteral("Journal"), QStringLiteral("Settings")}));
    QCOMPARE(w.Sikin_R_Button->text(), QStringLiteral("Read from PS"));
    QCOMPARE(w.F_Sei_ComboBox->itemText(0), QStringLiteral("Male"));
    QCOMPARE(w.Link_ComboBox->currentText(), QStringLiteral("Demo (built-in console)"));
    QCOMPARE(w.List_Table->horizontalHeaderItem(4)->text(), QStringLiteral("Colour"));
    QCOMPARE(w.Mon_UpDown->accessibleName(), QStringLiteral("Month"));
    QCOMPARE(w.Language_ComboBox->currentText(), QStringLiteral("English"));
    // Automatic, then each language of the list by its own name.
    QStringList languages;
    for (int i = 0; i < w.Language_ComboBox->count(); ++i) languages << w.Language_ComboBox->itemText(i);
    QStringList expected{QStringLiteral("Auto")};
    for (const LanguageRow& row : kLanguageRows)
      expected << QString::fromUtf8(row.name.data(), qsizetype(row.name.size()));
    QCOMPARE(languages, expected);

    // The core's messages too.
    w.Mon_UpDown->findChild<QLineEdit*>()->setText(QStringLiteral("13"));
    QTest::mouseClick(w.Days_W_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text,
             QStringLiteral("The Month box cannot be read as a whole number from 1 to 12, so nothing was done."));
  }

  // The settings page's choice changes every text at once, to exactly what
  // a window started in that language shows, and back to the original's.
  void switchingChangesEveryTextAtOnce() {
    WindowRun english;
    const QStringList startedInEnglish = WindowTexts(english.Start(DemoLink(), LanguageChoice::en), english);

    WindowRun run;
    TForm1& w = run.Start();
    const QStringList japanese = WindowTexts(w, run);
    QVERIFY(japanese.contains(U("Sikin_R_Button.text: PSから読込")));

    Choose(w.Language_ComboBox, LanguageChoice::en);
    QCOMPARE(WindowTexts(w, run), startedInEnglish);
    Choose(w.Language_ComboBox, LanguageChoice::ja);
    QCOMPARE(WindowTexts(w, run), japanese);
    QCOMPARE(IniText(run), QStringLiteral("<no file>"));  // chosen, not yet stored
  }

  // A list's selection, and text typed over it, stay through a switch.
  void aListKeepsItsSelection() {
    WindowRun run;
    TForm1& w = run.Start();
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    const int sex = w.F_Sei_ComboBox->currentIndex();
    QVERIFY(sex >= 0);
    w.F_Col_ComboBox->setEditText(QStringLiteral("typed"));
    Choose(w.Language_ComboBox, LanguageChoice::en);
    QCOMPARE(w.F_Sei_ComboBox->currentIndex(), sex);
    QCOMPARE(w.F_Sei_ComboBox->currentText(),
             QString::fromStdString(ChoiceTexts(*FindHorseField("sex"))[static_cast<std::size_t>(sex)]));
    QCOMPARE(w.F_Col_ComboBox->currentText(), QStringLiteral("typed"));
  }

  // Stored by the settings button once chosen, and taken by the next start
  // that asks no language.
  void theChoiceIsStoredWithTheSettings() {
    WindowRun run;
    WriteIni(run, "[Window]\nLanguage=en\n");
    TForm1& w = run.Start(DemoLink(), std::nullopt);
    QCOMPARE(w.Sikin_R_Button->text(), QStringLiteral("Read from PS"));
    QCOMPARE(w.Language_ComboBox->currentData().toInt(), static_cast<int>(LanguageChoice::en));

    Choose(w.Language_ComboBox, LanguageChoice::ja);
    QTest::mouseClick(w.Config_OK_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    // The file held no link (the cartridge) and now holds the demo in force.
    QCOMPARE(shown[0].text, U("接続先を「デモ（内蔵の模擬コンソール）」にしました。\n言語を「日本語」にしました。"));
    QCOMPARE(IniText(run),
             QStringLiteral(
                 "[Window]\nLanguage=ja\n[Port]\nPort=2\nRetry=2000\n"
                 "[Link]\nKind=sim\nGdb=127.0.0.1:2345\nRetroArch=127.0.0.1:55355\nProcess=\nVerify=0\nResume=auto\n"));
  }

  // --help in the language in force, Qt's frame too.
  void helpInEitherLanguage() {
    StartOptions options;
    QString japanese;
    QCOMPARE(
        ParseCommandLine({QStringLiteral("/usr/bin/kaldor"), QStringLiteral("--help")}, QString(), options, japanese),
        CommandLineResult::help);
    QVERIFY2(
        japanese.startsWith(U(
            "使い方: kaldor [オプション]\n動いているゲームのリアルタイムエディタ: 牧場の資金、年月週、馬。\n\nオプション:\n")),
        qPrintable(japanese));
    QVERIFY2(japanese.contains(U("  --lang <auto|") + Codes("|") + U(">")), qPrintable(japanese));
    QVERIFY(japanese.contains(U("エミュレータのGDBサーバー")));  // a link word's help

    SetLanguage(Language::en);
    QString english;
    QCOMPARE(
        ParseCommandLine({QStringLiteral("/usr/bin/kaldor"), QStringLiteral("--help")}, QString(), options, english),
        CommandLineResult::help);
    SetLanguage(Language::ja);
    QVERIFY2(english.startsWith(QStringLiteral("Usage: kaldor [options]\n"
                                               "Live editor for a running game: ranch funds, calendar and horses.\n\n"
                                               "Options:\n  -h, --help ")),
             qPrintable(english));
    QVERIFY2(!HasJapanese(english), qPrintable(english));
  }

  // The command line's refusals in the language in force.
  void commandLineInEnglish() {
    SetLanguage(Language::en);
    StartOptions options;
    QString message;
    QCOMPARE(ParseCommandLine({QStringLiteral("kaldor"), QStringLiteral("--lang"), QStringLiteral("xx")},
                              QStringLiteral("/opt/kaldor/kaldor"), options, message),
             CommandLineResult::error);
    QCOMPARE(message, U("--lang takes one of auto, ") + Codes(", ") + U(" (\"xx\" cannot be used)."));
    QCOMPARE(ParseCommandLine({QStringLiteral("kaldor"), QStringLiteral("extra")}, QStringLiteral("/opt/kaldor/kaldor"),
                              options, message),
             CommandLineResult::error);
    QCOMPARE(message, QStringLiteral("Unexpected argument: extra"));
    SetLanguage(Language::ja);
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::LanguageTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "language_test.moc"
