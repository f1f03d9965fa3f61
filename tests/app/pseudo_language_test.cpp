// The window in the pseudo-language: every text it shows comes from the
// catalogue, so stands inside brackets ("[Šþééđ ····]"), on every page, in
// every dialog of kaldor's own and in every message box its buttons open.
// Outside the brackets stand only (and a word of plain letters inside them
// is an argument, which must be one of these too, or what the user typed,
// quoted back):
//   - numbers, addresses and times ("1,234,567", "800F1370", "$320",
//     "12:34:56", "90/120", "#1"), and the address difference's two
//     choices, "a-0x960" and "a+0x78";
//   - paths, URLs, e-mail addresses and network addresses
//     ("localhost:55355"), and a file type's patterns ("*.horse");
//   - game data: the demo game's horse names, and horse codes;
//   - names that are the same in every language: the emulators' as the
//     cheat dialog's file types, and the links' tags of the status line and
//     the journal ("PORT:$320", "RETRY:2000", "SIM:x.ram", "DEMO", "RA:...");
// and whole texts that are the same in every language:
//   - the program's name and version (the window's title, the about block,
//     the caption of a plain message box);
//   - the languages' own names in the language list;
//   - the running programs in the process link's list;
//   - Qt's own texts (the tab bar's scroll buttons, the file dialog's own
//     controls), and the manual and the licence, shipped as they are.
// Nothing else holds Japanese: the pseudo-language is made from English.

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/clickable_label.h"
#include "app/command_line.h"
#include "app/file_dialog.h"
#include "app/share_dialog.h"
#include "core/cheats/cheat_formats.h"
#include "core/console/main_ram.h"
#include "core/game/demo_game.h"
#include "core/game/horse_name.h"
#include "core/game/horse_transfer.h"
#include "core/link/link_table.h"
#include "core/retroarch/udp_peers.h"
#include "core/support/version.h"
#include "support/pseudo_text.h"
#include "window_fixture.h"

namespace kaldor::test {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// The demo game's horse names, as the core reads them from its RAM.
QStringList DemoHorseNames() {
  const std::vector<std::uint8_t> ram = DemoGameRam();
  QStringList names;
  for (std::int16_t index = 0; index < 64; ++index) {
    HorseNameRecord name{};
    const std::uint32_t at = HorseNameAddress(index) - kMainRamMirrors[1];
    std::copy_n(ram.begin() + at, name.size(), name.begin());
    if (name[0] != 0) names << QString::fromStdString(DecodeHorseNameUtf8(name));
  }
  return names;
}

// Collects what fails the rules above, place by place.
class Texts {
 public:
  explicit Texts(const WindowRun& run) : run_(run), names_(DemoHorseNames()) {
    same_ = {QString::fromUtf8(kApplicationTitle), U("PSカルドレア リアルタイムエディタ"),
             QStringLiteral("ver 0.02b 1999/11/30"),
             QStringLiteral("kaldor ") + QString::fromStdString(ProgramVersion())};
    for (const LanguageRow& row : kLanguageRows) same_ << FromView(row.name);
    for (const CheatFileType& type : CheatFileTypes()) {
      if (!type.emulator.empty()) names_ << FromView(type.emulator);
    }
    tagPrefixes_ = {QStringLiteral("PORT:"), QStringLiteral("RETRY:")};
    for (const LinkRow& row : LinkTable()) {
      if (!row.statusPrefix.empty()) tagPrefixes_ << FromView(row.statusPrefix);
      if (!row.statusAlone.empty()) tags_ << FromView(row.statusAlone);
    }
  }

  // One text at a place ("Sikin_R_Button.text").
  void Check(const QString& place, const QString& text) {
    if (text.isEmpty() || same_.contains(text)) return;
    ++checked_;
    QString rest = text;
    for (const QString& name : names_) rest.replace(name, QStringLiteral(" "));
    static const QRegularExpression allowed(QStringLiteral(
        "^(?:[-+#$]?[0-9][0-9.,:/-]*|(?:0x)?[0-9A-Fa-f]*[0-9][0-9A-Fa-f]*|a[-+]0x[0-9A-Fa-f]+|KALDOR1-\\S*|"
        ".*[/\\\\@].*|[A-Za-z0-9.-]+:[0-9]+|\\*(?:\\.[A-Za-z0-9]+)?)$"));
    const std::string utf8 = rest.toStdString();
    QStringList wrong;
    if (HasJapanese(utf8)) wrong << QStringLiteral("Japanese");
    if (const auto words = PseudoWords(utf8)) {
      for (const PseudoWord& word : *words) {
        const std::string_view trimmed = Trimmed(word.text);
        // Inside the brackets only an argument's word of plain letters.
        if (word.bracketed && (!PlainWord(trimmed) || Quoted(word.text))) continue;
        const QString bare = QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
        if (bare.isEmpty() || allowed.match(bare).hasMatch() || IsTag(bare)) continue;
        wrong << (word.bracketed ? QStringLiteral("argument \"%1\"") : QStringLiteral("\"%1\"")).arg(bare);
      }
    } else {
      wrong << QStringLiteral("brackets that do not pair up");
    }
    if (!wrong.isEmpty()) {
      faults_ << QStringLiteral("%1: %2 (%3)")
                     .arg(place, QString(text).replace(run_.path(QString()), QStringLiteral("<dir>/")),
                          wrong.join(QStringLiteral(", ")));
    }
  }

  // Every visible text of a window and what stands in it.
  void CheckWindow(QWidget& window) {
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* widget : widgets) {
      if (!widget->isVisible()) continue;
      const QString name = widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                                          : widget->objectName();
      auto at = [&](const char* role) { return name + QLatin1Char('.') + QLatin1String(role); };
      // Qt's own: the names Qt gives the tab bar's scroll buttons.
      if (name == QLatin1String("ScrollLeftButton") || name == QLatin1String("ScrollRightButton")) continue;
      if (widget->isWindow()) Check(at("title"), widget->windowTitle());
      Check(at("toolTip"), widget->toolTip());
      Check(at("name"), widget->accessibleName());
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        Check(at("text"), label->text());
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        Check(at("text"), button->text());
      } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
        Check(at("title"), group->title());
      } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
        // The running programs after "auto" are the system's.
        const int own = name == QLatin1String("Link_Process_ComboBox") ? 1 : list->count();
        for (int i = 0; i < own; ++i) Check(at("item"), list->itemText(i));
      } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        for (int i = 0; i < tabs->count(); ++i) Check(at("tab"), tabs->tabText(i));
      } else if (auto* table = qobject_cast<QTableWidget*>(widget)) {
        for (int column = 0; column < table->columnCount(); ++column) {
          if (const QTableWidgetItem* header = table->horizontalHeaderItem(column)) Check(at("header"), header->text());
          for (int row = 0; row < table->rowCount(); ++row) {
            if (const QTableWidgetItem* cell = table->item(row, column)) {
              Check(at("cell"), cell->text());
              Check(at("cell.toolTip"), cell->toolTip());
            }
          }
        }
      } else if (auto* edit = qobject_cast<QLineEdit*>(widget); edit != nullptr && edit->isReadOnly()) {
        Check(at("text"), edit->text());
      } else if (auto* bar = qobject_cast<QProgressBar*>(widget); bar != nullptr && bar->isTextVisible()) {
        Check(at("text"), bar->text());
      }
    }
  }

  // Each page of the window as it shows when its tab is chosen, and the
  // line below them.
  void CheckPages(TForm1& w) {
    const int current = w.TabbedNotebook1->currentIndex();
    for (int page = 0; page < w.TabbedNotebook1->count(); ++page) {
      w.TabbedNotebook1->setCurrentIndex(page);
      CheckWindow(w);
    }
    w.TabbedNotebook1->setCurrentIndex(current);
  }

  // The boxes shown since the last call, each its text and caption; how
  // many there were.
  qsizetype CheckMessages(const QString& after) {
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    for (const MessageBoxes::Shown& box : shown) {
      Check(after + QStringLiteral(": box"), box.text);
      Check(after + QStringLiteral(": caption"), box.caption);
    }
    return shown.size();
  }

  const QStringList& faults() const { return faults_; }
  int checked() const { return checked_; }

 private:
  static QString FromView(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
  }
  bool IsTag(const QString& word) const {
    return tags_.contains(word) || std::any_of(tagPrefixes_.begin(), tagPrefixes_.end(),
                                               [&word](const QString& prefix) { return word.startsWith(prefix); });
  }

  const WindowRun& run_;
  QStringList names_;  // game data and the emulators' names, wherever they stand
  QStringList tags_;
  QStringList tagPrefixes_;
  QStringList same_;
  QStringList faults_;
  int checked_ = 0;
};

// Fails with every fault, one line each.
void VerifyNone(const QStringList& faults) {
  for (const QString& fault : faults) qWarning().noquote() << fault;
  QVERIFY2(faults.isEmpty(),
           qPrintable(QStringLiteral("%1 texts outside the catalogue, each above").arg(faults.size())));
}

void Click(QWidget* button) { QTest::mouseClick(button, Qt::LeftButton); }

void Type(QSpinBox* box, const QString& text) { box->findChild<QLineEdit*>()->setText(text); }

// A file dialog's types, each with the patterns Qt reads from the
// parentheses at its end: a translation that held them would hide them.
void CheckFileTypes(Texts& texts, const QString& place, QDialog& dialog) {
  auto* files = qobject_cast<QFileDialog*>(&dialog);
  QVERIFY(files != nullptr);
  static const QRegularExpression patterns(QStringLiteral(" \\(\\*(\\.[a-z]+)?( \\*\\.[a-z]+)*\\)$"));
  for (const QString& filter : files->nameFilters()) {
    QVERIFY2(filter.contains(patterns), qPrintable(place + QStringLiteral(": ") + filter));
    texts.Check(place + QStringLiteral(".type"), filter);
  }
}

// Runs look on the modal dialog that the next call opens, once it is open,
// then closes it.
void OnNextDialog(std::function<void(QDialog&)> look) {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [timer, look = std::move(look)] {
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      timer->stop();
      timer->deleteLater();
      look(*dialog);
      dialog->reject();
    }
  });
  timer->start(5);
}

}  // namespace

class PseudoLanguageTest : public QObject {
  Q_OBJECT

 private slots:
  // The rules themselves: texts of the catalogue with data in and around
  // them pass; a text of none, one beside it, Japanese inside it, a bracket
  // left open and a system's words as an argument do not.
  void theRulesTellACatalogueTextFromAnother() {
    WindowRun run;
    Texts texts(run);
    for (const QString& text : {QStringLiteral("[Šþééđ ····]"), QStringLiteral("[Ŕéáđ ··] 12:34:56"),
                                QStringLiteral("[Ţĥé ƒíĺé \"/tmp/x\" ·· [ñóţ ƒóúñđ ·]]."), QStringLiteral("800F1370"),
                                QStringLiteral("a-0x960"), U("[Ĥóŕšé 3 ショウリ！ ···]"), U("日本語"),
                                QStringLiteral("RetroArch (*.cht)"), QStringLiteral("PORT:$320  [ñó ĺíñķ ·]")}) {
      texts.Check(QStringLiteral("good"), text);
    }
    QCOMPARE(texts.faults(), QStringList());
    for (const QString& text :
         {QStringLiteral("Speed"), QStringLiteral("[Šþééđ ····] Max"), U("[Šþééđ: 馬 ··]"),
          QStringLiteral("[Šþééđ ····"), U("スピード"), QStringLiteral("[Çáññóţ (No such) ··]")}) {
      texts.Check(QStringLiteral("bad"), text);
    }
    QCOMPARE(texts.faults().size(), 6);
  }

  // Every page, every dialog of kaldor's own and every box a button opens,
  // in the pseudo-language.
  void everyTextOfTheWindowComesFromTheCatalogue() {
    WindowRun run;
    TForm1& w = run.Start(DemoLink(), LanguageChoice::pseudo);
    Texts texts(run);
    texts.CheckMessages(QStringLiteral("start"));
    texts.CheckPages(w);

    // The ranch page: reads, writes, a funds text and a month that cannot
    // be read, cheat files saved and nothing to save.
    Click(w.Sikin_R_Button);
    Click(w.Days_R_Button);
    Click(w.Sikin_W_Button);
    texts.CheckMessages(QStringLiteral("ranch"));
    texts.CheckWindow(w);  // the progress bar says when it was written
    w.Sikin_Edit->setText(QStringLiteral("abc"));
    Click(w.Sikin_W_Button);
    texts.CheckMessages(QStringLiteral("funds abc"));
    Click(w.Sikin_MAX_Button);
    Type(w.Mon_UpDown, QStringLiteral("13"));
    Click(w.Days_W_Button);
    texts.CheckMessages(QStringLiteral("month 13"));
    w.Mon_UpDown->setValue(5);
    for (const CheatFileType& type : CheatFileTypes()) {
      FileDialog::setNextCheatChoice(
          CheatChoice{run.path(QStringLiteral("funds-") +
                               QString::fromUtf8(type.key.data(), static_cast<qsizetype>(type.key.size()))),
                      type.format, CheatMode::once});
      Click(w.Sikin_Cheat_Button);
      texts.CheckMessages(QStringLiteral("funds cheat"));
    }
    Click(w.Days_R_Button);
    FileDialog::setNextCheatChoice(
        CheatChoice{run.path(QStringLiteral("same.cht")), CheatFormat::retroarch, CheatMode::once});
    Click(w.Days_Cheat_Button);
    texts.CheckMessages(QStringLiteral("calendar cheat"));
    // The cheat dialog itself: its title, the file types and the once or
    // held choice are ours, the rest of it Qt's.
    bool seen = false;
    OnNextDialog([&](QDialog& dialog) {
      seen = true;
      texts.Check(QStringLiteral("cheat dialog.title"), dialog.windowTitle());
      CheckFileTypes(texts, QStringLiteral("cheat dialog"), dialog);
      auto* mode = dialog.findChild<QComboBox*>(QStringLiteral("Cheat_Mode_ComboBox"));
      QVERIFY(mode != nullptr);
      for (int i = 0; i < mode->count(); ++i) texts.Check(QStringLiteral("cheat dialog.mode"), mode->itemText(i));
      for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy() == mode) texts.Check(QStringLiteral("cheat dialog.mode label"), label->text());
      }
    });
    static_cast<void>(FileDialog::getSaveCheatFile(&w, QStringLiteral("kaldor-funds")));
    QVERIFY(seen);

    // The horse page: a horse read, written over another, saved to a file
    // and again over it, a file that is no horse, a missing one, a number
    // that cannot be read, a base address that is none.
    w.TabbedNotebook1->setCurrentWidget(w.GroupBox4->parentWidget());
    Click(w.F_Dat_R_Button);
    texts.CheckMessages(QStringLiteral("horse read"));
    texts.CheckWindow(w);
    w.F_No_UpDown->setValue(1);
    Click(w.F_Dat_W_Button);  // over horse 1: asked, and answered no
    QCOMPARE(texts.CheckMessages(QStringLiteral("horse over another")), 1);
    FileDialog::setNextCheatChoice(
        CheatChoice{run.path(QStringLiteral("horse.cht")), CheatFormat::codes, CheatMode::hold});
    MessageBoxes::setNextAnswer(QMessageBox::Yes);
    Click(w.F_Dat_Cheat_Button);
    texts.CheckMessages(QStringLiteral("horse cheat"));
    const QString horseFile = run.path(QStringLiteral("a.horse"));
    for (int time = 0; time < 2; ++time) {
      FileDialog::setNextFileName(horseFile);
      Click(w.F_Dat_FW_Button);
      texts.CheckMessages(QStringLiteral("horse saved"));
    }
    WriteFile(run.path(QStringLiteral("no.horse")), std::vector<std::uint8_t>(7, 1));
    for (const QString& name : {QStringLiteral("no.horse"), QStringLiteral("missing.horse")}) {
      FileDialog::setNextFileName(run.path(name));
      Click(w.F_Dat_FR_Button);
      texts.CheckMessages(QStringLiteral("horse loaded"));
    }
    // The horse file dialog: its file types are ours (its title Qt's).
    seen = false;
    OnNextDialog([&](QDialog& dialog) {
      seen = true;
      CheckFileTypes(texts, QStringLiteral("horse dialog"), dialog);
    });
    static_cast<void>(FileDialog::getOpenFileName(&w));
    QVERIFY(seen);
    Type(w.F_Age_UpDown, QStringLiteral("999"));
    Click(w.F_Dat_W_Button);
    texts.CheckMessages(QStringLiteral("age 999"));
    w.F_Age_UpDown->setValue(4);
    w.F_NO_BADR_Edit->setText(QStringLiteral("zz"));
    Click(w.F_Dat_R_Button);
    texts.CheckMessages(QStringLiteral("base zz"));
    w.F_NO_BADR_Edit->setText(QStringLiteral("800F1370"));

    // The share dialog: its card saved and again over it, a paste of a text
    // without a code.
    Click(w.F_Dat_Share_Button);
    auto* share = w.findChild<ShareDialog*>();
    QVERIFY(share != nullptr && share->isVisible());
    texts.CheckWindow(*share);
    const QString card = run.path(QStringLiteral("card.png"));
    for (int time = 0; time < 2; ++time) {
      FileDialog::setNextFileName(card);
      Click(share->Share_Save_Button);
      texts.CheckMessages(QStringLiteral("card saved"));
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("no code in this message"));
    Click(share->Share_Paste_Button);
    QCOMPARE(texts.CheckMessages(QStringLiteral("card pasted")), 1);
    Click(share->Share_Close_Button);

    // The list page, with empty slots after the demo's horses, and a list
    // that would leave the console's memory.
    w.TabbedNotebook1->setCurrentWidget(w.List_Table->parentWidget());
    w.List_Count_UpDown->setValue(12);
    Click(w.List_R_Button);
    texts.CheckMessages(QStringLiteral("list"));
    texts.CheckWindow(w);
    w.List_From_UpDown->setValue(32767);
    Click(w.List_R_Button);
    QCOMPARE(texts.CheckMessages(QStringLiteral("list past the memory")), 1);

    // The journal page: journaled writes, an undo, nothing left to undo.
    w.TabbedNotebook1->setCurrentWidget(w.Journal_Table->parentWidget());
    texts.CheckWindow(w);
    w.Journal_CheckBox->setChecked(true);
    w.TabbedNotebook1->setCurrentIndex(0);
    w.Sikin_Edit->setText(QStringLiteral("5"));
    Click(w.Sikin_W_Button);
    w.TabbedNotebook1->setCurrentWidget(w.Journal_Table->parentWidget());
    Click(w.Journal_Undo_Button);
    Click(w.Journal_Undo_Button);
    texts.CheckMessages(QStringLiteral("journal"));
    texts.CheckWindow(w);

    // The settings page: saved, each link's own controls and its help,
    // the process link's start of an emulator, the manual and the licence.
    w.TabbedNotebook1->setCurrentWidget(w.GroupBox1->parentWidget());
    Click(w.Config_OK_Button);
    texts.CheckMessages(QStringLiteral("settings saved"));
    for (int i = 0; i < w.Link_ComboBox->count(); ++i) {
      w.Link_ComboBox->setCurrentIndex(i);
      texts.CheckWindow(w);
      if (w.Link_Help_Button->isEnabled()) Click(w.Link_Help_Button);
      texts.CheckMessages(QStringLiteral("link help"));
    }
    w.Link_ComboBox->setCurrentIndex(w.Link_ComboBox->findData(static_cast<int>(LinkKind::process)));
    if (w.Link_Launch_Button->isVisible()) {
      Click(w.Link_Launch_Button);  // asked, and cancelled
      MessageBoxes::setNextText(QStringLiteral("/nonexistent/emulator"));
      Click(w.Link_Launch_Button);
      texts.CheckMessages(QStringLiteral("launch"));
    }
    w.Link_ComboBox->setCurrentIndex(w.Link_ComboBox->findData(static_cast<int>(LinkKind::sim)));
    Click(w.URL_Label);
    Click(w.Email_Label);
    for (const char* name : {"Manual_Window", "Licence_Window"}) {
      auto* window = w.findChild<QDialog*>(QString::fromLatin1(name));
      QVERIFY(window != nullptr && window->isVisible());
      texts.Check(QString::fromLatin1(name) + QStringLiteral(".title"), window->windowTitle());
      window->close();
    }
    texts.CheckPages(w);

    VerifyNone(texts.faults());
    QVERIFY(texts.checked() > 300);
  }

  // The window's start on a cartridge the system refuses, and on a RAM
  // image that is not there; the stop button and the status line while an
  // emulator is waited for, and the box after it was stopped.
  void theStartAndTheWaitComeFromTheCatalogue() {
    QStringList faults;
    {
      WindowRun run;
      SetPortsGranted(false);
      TForm1& w = run.Start(PortLink(), LanguageChoice::pseudo);
      Texts texts(run);
      QCOMPARE(texts.CheckMessages(QStringLiteral("refused port")), 1);
      texts.CheckWindow(w);
      faults << texts.faults();
    }
    {
      WindowRun run;
      TForm1& w = run.Start(RamFileLink(run.path(QStringLiteral("missing.ram"))), LanguageChoice::pseudo);
      Texts texts(run);
      texts.CheckMessages(QStringLiteral("missing RAM image"));
      texts.CheckWindow(w);
      faults << texts.faults();
    }
    {
      const UdpPeer silent([](const std::string&) { return std::vector<std::string>(); });
      LinkWords words;
      words.retroarch = "localhost:" + std::to_string(silent.port());
      words.journal = false;
      WindowRun run;
      TForm1& w = run.Start(words, LanguageChoice::pseudo);
      Texts texts(run);
      texts.CheckWindow(w);
      WhileWorking probe([&] {
        if (!w.Stop_Button->isVisible()) return false;
        texts.CheckWindow(w);
        Click(w.Stop_Button);
        return true;
      });
      Click(w.Sikin_R_Button);
      QVERIFY(probe.done());
      QCOMPARE(texts.CheckMessages(QStringLiteral("stopped")), 1);
      faults << texts.faults();
    }
    VerifyNone(faults);
  }

  // The window's own command line: --help and every refusal. Outside the
  // brackets stand only the options' names and their values' placeholders
  // ("<FILE>", "<auto|ja|en>"); inside them, as arguments, the program's
  // name, the placeholders' words and what was typed.
  void theCommandLineComesFromTheCatalogue() {
    SetLanguage(Language::pseudo);
    const QString program = QStringLiteral("/usr/bin/kaldor");
    StartOptions options;
    QString help;
    QCOMPARE(ParseCommandLine({program, QStringLiteral("--help")}, QString(), options, help), CommandLineResult::help);
    QStringList words = {QStringLiteral("kaldor")};
    static const QRegularExpression placeholder(QStringLiteral("^<([^>]+)>$"));
    for (const QString& word : help.split(QRegularExpression(QStringLiteral("\\s+")))) {
      if (const QRegularExpressionMatch m = placeholder.match(word); m.hasMatch()) {
        words << m.captured(1).split(QRegularExpression(QStringLiteral("[|:]")));
      }
    }
    QVERIFY(words.contains(QStringLiteral("retroarch")) && words.contains(QStringLiteral("FILE")));
    const QList<QStringList> refused = {
        {QStringLiteral("--bogus")},
        {QStringLiteral("extra")},
        {QStringLiteral("--lang"), QStringLiteral("fr")},
        {QStringLiteral("--ram")},
        {QStringLiteral("--demo=1")},
        {QStringLiteral("--journal"), QStringLiteral("--no-journal")},
    };
    QList<QPair<QString, QString>> texts = {{QStringLiteral("--help"), help}};
    for (const QStringList& args : refused) {
      QString message;
      QCOMPARE(ParseCommandLine(QStringList{program} + args, QString(), options, message), CommandLineResult::error);
      texts.append({args.join(QLatin1Char(' ')), message});
      words << args;
    }
    SetLanguage(Language::ja);
    QStringList faults;
    static const QRegularExpression option(QStringLiteral("^--?[a-z][a-z-]*$"));
    for (const auto& [args, text] : texts) {
      const auto all = PseudoWords(text.toStdString());
      QVERIFY2(all.has_value() && !HasJapanese(text.toStdString()), qPrintable(text));
      for (const PseudoWord& word : *all) {
        const std::string_view trimmed = Trimmed(word.text);
        const QString bare = QString::fromUtf8(trimmed.data(), static_cast<qsizetype>(trimmed.size()));
        if (bare.isEmpty() || option.match(bare).hasMatch()) continue;
        if (word.bracketed ? (!PlainWord(trimmed) || Quoted(word.text) || words.contains(bare))
                           : placeholder.match(bare).hasMatch()) {
          continue;
        }
        faults << QStringLiteral("%1: \"%2\" in %3").arg(args, bare, text);
      }
    }
    VerifyNone(faults);
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::PseudoLanguageTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "pseudo_language_test.moc"
