// Every page's texts fit their controls, stay inside their group's frame and
// clear of their neighbours, at the window's own font and at the size it
// opens with, in Japanese and in English; the list's columns show their
// entries whole; the stop button leaves the status line whole. kaldor's own
// pages and dialogs (the list, the journal, the share dialog, the manual,
// the message boxes) fit in the pseudo-language too, whose texts are some
// 40 % longer; on the original's pages, whose pixel layout cannot grow so,
// what clips there is counted (scripts/pseudo-clips). With the fonts of the
// machine the test runs on, and with each font a player's system gives the
// window, under either locale.

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QLabel>
#include <QMap>
#include <QTabBar>
#include <QTextBoundaryFinder>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "app/clickable_label.h"
#include "app/file_dialog.h"
#include "app/share_dialog.h"
#include "core/retroarch/udp_peers.h"
#include "layout_check.h"
#include "window_fixture.h"

#ifdef Q_OS_LINUX
#include <locale.h>
#endif

namespace kaldor::test {

namespace {

// Set for a run under a player's fonts: the family the window must have
// been given, by any of its names.
constexpr char kWindowFontVariable[] = "KALDOR_TEST_WINDOW_FONT";

QString LanguageTag(LanguageChoice language) {
  if (language == LanguageChoice::pseudo) return QStringLiteral("pseudo");
  return language == LanguageChoice::en ? QStringLiteral("en") : QStringLiteral("ja");
}

// The other of the two.
LanguageChoice Other(LanguageChoice language) {
  return language == LanguageChoice::en ? LanguageChoice::ja : LanguageChoice::en;
}

void Choose(QComboBox* list, LanguageChoice choice) { list->setCurrentIndex(list->findData(static_cast<int>(choice))); }

// The demo's horses in the list, so that its columns hold entries.
void ReadTheList(TForm1& w) {
  QTest::mouseClick(w.List_R_Button, Qt::LeftButton);
  QVERIFY(TakeMessages().isEmpty());
  QVERIFY(w.List_Table->rowCount() > 0);
}

// Every page, each as it shows when its tab is chosen, the tabs and the
// line below them.
QStringList WindowFaults(TForm1& w) {
  QStringList faults;
  for (int page = 0; page < w.TabbedNotebook1->count(); ++page) {
    w.TabbedNotebook1->setCurrentIndex(page);
    for (const QString& fault : LayoutFaults(*w.TabbedNotebook1->widget(page))) {
      faults << w.TabbedNotebook1->tabText(page) + QStringLiteral(": ") + fault;
    }
  }
  w.TabbedNotebook1->setCurrentIndex(0);
  // The tabs side by side, none scrolled out of view.
  const auto* tabs = w.TabbedNotebook1->findChild<QTabBar*>();
  if (tabs->sizeHint().width() > w.TabbedNotebook1->width()) {
    faults << QStringLiteral("the tabs need %1 pixels of %2")
                  .arg(tabs->sizeHint().width())
                  .arg(w.TabbedNotebook1->width());
  }
  faults << FaultsBeside(w);
  return faults;
}

// A message box's faults. Its text lets the user select it, so its label
// lays it out as a document of its own, not as the page's labels are
// measured: the label is as tall as it says it needs at its width, and no
// word of the text (what lies between two places a line may break) is
// wider than that.
QStringList BoxFaults(const QMessageBox& box) {
  QStringList faults = LayoutFaults(box);
  const auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
  if (label == nullptr) return faults << QStringLiteral("the box has no text");
  faults.removeIf([](const QString& fault) { return fault.startsWith(QStringLiteral("qt_msgbox_label: its text (")); });
  const QRect room = label->contentsRect();
  if (label->heightForWidth(room.width()) > room.height()) {
    faults << QStringLiteral("its text needs %1 px of height, and has %2")
                  .arg(label->heightForWidth(room.width()))
                  .arg(room.height());
  }
  // Between two places a line may break (in Japanese almost anywhere).
  const QString text = label->text();
  QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
  for (qsizetype start = 0, end = breaks.toNextBoundary(); end >= 0; start = end, end = breaks.toNextBoundary()) {
    const QString word = text.mid(start, end - start).trimmed();
    if (label->fontMetrics().horizontalAdvance(word) > room.width()) {
      faults << QStringLiteral("its word 「%1」 is wider than its %2 px").arg(word).arg(room.width());
    }
  }
  return faults;
}

// What of kaldor's own grows to its texts, in the language in force: the
// list's and the journal's pages (the journal unused and with an entry),
// the share dialog, the manual and the licence, and the message boxes of a
// few buttons, the longest texts among them.
QStringList OwnPartsFaults(TForm1& w, const WindowRun& run) {
  QStringList faults;
  auto add = [&faults](const QString& where, const QStringList& found) {
    for (const QString& fault : found) faults << where + QStringLiteral(": ") + fault;
  };
  ReadTheList(w);
  w.TabbedNotebook1->setCurrentWidget(w.List_Table->parentWidget());
  add(QStringLiteral("list page"), LayoutFaults(*w.List_Table->parentWidget()));
  w.TabbedNotebook1->setCurrentWidget(w.Journal_Table->parentWidget());
  add(QStringLiteral("journal page"), LayoutFaults(*w.Journal_Table->parentWidget()));
  w.Journal_CheckBox->setChecked(true);
  w.Sikin_Edit->setText(QStringLiteral("5"));
  QTest::mouseClick(w.Sikin_W_Button, Qt::LeftButton);
  w.ShowJournal();
  add(QStringLiteral("journal page, an entry"), LayoutFaults(*w.Journal_Table->parentWidget()));

  w.TabbedNotebook1->setCurrentWidget(w.GroupBox4->parentWidget());
  QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
  QTest::mouseClick(w.F_Dat_Share_Button, Qt::LeftButton);
  if (auto* share = w.findChild<ShareDialog*>(); share != nullptr && share->isVisible()) {
    // The code's box shows the start of a code of some two hundred letters
    // and scrolls: the code is copied whole, by its button.
    QStringList found = LayoutFaults(*share);
    found.removeIf([](const QString& fault) { return fault.startsWith(QStringLiteral("Share_Code_Edit")); });
    add(QStringLiteral("share dialog"), found);
    share->accept();
  } else {
    faults << QStringLiteral("the share dialog did not open");
  }
  QTest::mouseClick(static_cast<QWidget*>(w.URL_Label), Qt::LeftButton);
  QTest::mouseClick(static_cast<QWidget*>(w.Email_Label), Qt::LeftButton);
  for (const char* name : {"Manual_Window", "Licence_Window"}) {
    if (auto* window = w.findChild<QDialog*>(QString::fromLatin1(name))) {
      add(QString::fromLatin1(name), LayoutFaults(*window));
      window->close();
    } else {
      faults << QString::fromLatin1(name) + QStringLiteral(" did not open");
    }
  }

  // Boxes: writing over another horse, a file that is not there, a number
  // that cannot be read, and each emulator's help.
  TakeMessages();
  w.F_No_UpDown->setValue(1);
  QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
  FileDialog::setNextFileName(run.path(QStringLiteral("a folder that is not there/horse.horse")));
  QTest::mouseClick(w.F_Dat_FR_Button, Qt::LeftButton);
  w.Mon_UpDown->findChild<QLineEdit*>()->setText(QStringLiteral("13"));
  QTest::mouseClick(w.Days_W_Button, Qt::LeftButton);
  for (int i = 0; i < w.Link_ComboBox->count(); ++i) {
    w.Link_ComboBox->setCurrentIndex(i);
    if (w.Link_Help_Button->isEnabled()) QTest::mouseClick(w.Link_Help_Button, Qt::LeftButton);
  }
  const QList<MessageBoxes::Shown> shown = TakeMessages();
  if (shown.size() < 6) faults << QStringLiteral("only %1 boxes were shown").arg(shown.size());
  for (const MessageBoxes::Shown& told : shown) {
    QMessageBox box(told.icon, told.caption, told.text, QMessageBox::Ok, &w);
    box.show();
    add(QStringLiteral("the box 「%1」").arg(told.text.left(24)), BoxFaults(box));
  }
  return faults;
}

// Fails with every fault, one line each (a test's message alone would be
// cut short).
void VerifyNone(const QStringList& faults) {
  for (const QString& fault : faults) qWarning().noquote() << fault;
  QVERIFY2(faults.isEmpty(), qPrintable(QStringLiteral("%1 faults, each above").arg(faults.size())));
}

#ifdef Q_OS_LINUX
const char* const kLocales[] = {"C.UTF-8", "ja_JP.UTF-8"};

// A system's fonts as fontconfig is given them: the Debian packages'
// folders, less the files such a system lacks, and the system's own rules
// for its locale; nothing of the user's.
struct FontSystem {
  const char* name;      // the family the window gets
  const char* packages;  // what installs it here (scripts/setup)
  QStringList folders;
  QStringList rejected;  // file names
};

const QString kDejaVu = QStringLiteral("/usr/share/fonts/truetype/dejavu");  // every Debian system's Latin font
const QString kIpa = QStringLiteral("/usr/share/fonts/opentype/ipafont-gothic");
const QString kNotoCjk = QStringLiteral("/usr/share/fonts/opentype/noto");

const FontSystem kFontSystems[] = {
    // Debian's Japanese font: both IPA Gothics.
    {"IPAPGothic", "fonts-ipafont-gothic", {kDejaVu, kIpa}, {}},
    // A system with the fixed-pitch IPA Gothic alone (as other
    // distributions package it apart).
    {"IPAGothic", "fonts-ipafont-gothic", {kDejaVu, kIpa}, {QStringLiteral("ipagp.ttf")}},
    // Ubuntu's Japanese font.
    {"Noto Sans CJK JP", "fonts-noto-cjk", {kDejaVu, kNotoCjk}, {}},
};

QByteArray FontconfigFile(const FontSystem& fonts, const QString& cache) {
  QByteArray text =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n";
  for (const QString& folder : fonts.folders) text += "  <dir>" + folder.toUtf8() + "</dir>\n";
  for (const QString& file : fonts.rejected) {
    text += "  <selectfont><rejectfont><glob>*/" + file.toUtf8() + "</glob></rejectfont></selectfont>\n";
  }
  // The caches the packages made, and where to write one for a folder
  // that has none.
  text += "  <cachedir>/var/cache/fontconfig</cachedir>\n  <cachedir>" + cache.toUtf8() + "</cachedir>\n";
  text += "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n</fontconfig>\n";
  return text;
}
#endif

// Runs the window's tests below in one language, in a program of its own
// with the environment of a player's system; fails with what failed there.
// In English and Japanese every page's texts fit, the stop button's line too,
// and kaldor's own pages and dialogs; in the pseudo-language those of
// kaldor's own (the original's pages clip there, and are counted apart).
void RunAsPlayer(const QProcessEnvironment& environment, LanguageChoice language) {
  const QString tag = LanguageTag(language);
  QStringList tests = {QStringLiteral("kaldorsOwnPartsFit")};
  if (language != LanguageChoice::pseudo) {
    tests =
        QStringList{QStringLiteral("everyTextFitsItsPlace"), QStringLiteral("theStopButtonLeavesTheStatusLineWhole")} +
        tests;
  }
  QStringList arguments;
  for (const QString& test : tests) arguments << test + QLatin1Char(':') + tag;
  // Its report in a file: under Wine a program's standard output reaches no
  // pipe.
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("report.txt"));
  QProcess child;
  child.setProcessEnvironment(environment);
  child.start(QCoreApplication::applicationFilePath(),
              arguments << QStringLiteral("-o") << QDir::toNativeSeparators(file) + QStringLiteral(",txt"));
  QVERIFY(child.waitForFinished(-1));
  QFile reportFile(file);
  const QString report = reportFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(reportFile.readAll()) : QString();
  const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                      report.contains(QStringLiteral("Totals: %1 passed, 0 failed").arg(tests.size() + 2));
  if (!passed) {
    // Its faults and failures, without its passes and its banner.
    static const QRegularExpression noise(QStringLiteral("^(PASS|\\*\\*\\*|Config:|QStandardPaths:|Totals:|\\s*$)"));
    for (const QString& line : report.split(QLatin1Char('\n'))) {
      if (!line.contains(noise)) qWarning().noquote() << line.trimmed();
    }
    QFAIL(qPrintable(QStringLiteral("the window under this font, above (status %1)").arg(child.exitCode())));
  }
}

}  // namespace

class PageLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  // Started in a language, and switched to it from the other after the list
  // was read there: the texts set again, the labels sized again, the list's
  // entries in the new language.
  void everyTextFitsItsPlace_data() {
    QTest::addColumn<LanguageChoice>("language");
    QTest::newRow("ja") << LanguageChoice::ja;
    QTest::newRow("en") << LanguageChoice::en;
  }

  void everyTextFitsItsPlace() {
    QFETCH(LanguageChoice, language);
    QStringList faults;
    {
      WindowRun run;
      TForm1& w = run.Start(DemoLink(), language);
      const QString expected = qEnvironmentVariable(kWindowFontVariable);
      if (!expected.isEmpty()) {
        QVERIFY2(QFontDatabase::hasFamily(expected), qPrintable(expected + QStringLiteral(" is not installed")));
        QVERIFY2(w.windowHandle() != nullptr && w.windowHandle()->isExposed(), "the window was not shown");
        const QString given = QFontInfo(w.font()).family();
        if (given != QFontInfo(QFont(expected)).family()) {
          faults << QStringLiteral("the window was given %1, not %2").arg(given, expected);
        }
      }
      ReadTheList(w);
      faults << WindowFaults(w);
      // The process link's list and start button in the address box's place.
      w.Link_ComboBox->setCurrentIndex(w.Link_ComboBox->findData(static_cast<int>(LinkKind::process)));
      for (const QString& fault : WindowFaults(w)) faults << QStringLiteral("process link: ") + fault;
    }
    {
      WindowRun run;
      TForm1& w = run.Start(DemoLink(), Other(language));
      ReadTheList(w);
      Choose(w.Language_ComboBox, language);
      for (const QString& fault : WindowFaults(w)) faults << QStringLiteral("switched: ") + fault;
    }
    VerifyNone(faults);
  }

  // While an emulator is waited for, the stop button stands at the status
  // line's end and the line's text keeps clear of it; after the wait the
  // line shows what it showed before. A long address fills the line.
  void theStopButtonLeavesTheStatusLineWhole_data() { everyTextFitsItsPlace_data(); }

  void theStopButtonLeavesTheStatusLineWhole() {
    QFETCH(LanguageChoice, language);
    const UdpPeer silent([](const std::string&) { return std::vector<std::string>(); });
    LinkWords words;
    words.retroarch = "localhost:" + std::to_string(silent.port());
    words.journal = false;
    WindowRun run;
    TForm1& w = run.Start(words, language);
    const QString before = w.PAR_info_Edit->text();
    QStringList faults;
    WhileWorking probe([&] {
      if (!w.Stop_Button->isVisible()) return false;
      faults = FaultsBeside(w);
      QTest::mouseClick(w.Stop_Button, Qt::LeftButton);
      return true;
    });
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
    QVERIFY(probe.done());
    QCOMPARE(TakeMessages().size(), 1);  // stopped
    VerifyNone(faults);
    QCOMPARE(w.PAR_info_Edit->text(), before);
    QVERIFY(FaultsBeside(w).isEmpty());
  }

  // The tests below in a program of their own for each font a player's
  // system gives the window, under either locale, in each language
  // (RunAsPlayer). On Linux fontconfig knows
  // only that system's fonts, and names them as it does for the locale; on
  // Windows the window takes a Japanese Windows' MS PGothic, on Qt's windows
  // platform, under the system's locale (Wine takes it from the environment
  // it starts in: tests/windows/wine_check.sh runs this test under each, in
  // a prefix that gives the names of a Japanese Windows' fonts to the widest
  // font here).
  void everyTextFitsUnderEachPlayersFont_data() {
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("locale");
    QTest::addColumn<LanguageChoice>("language");
#ifdef Q_OS_LINUX
    QStringList fonts;
    for (const FontSystem& system : kFontSystems) fonts << QString::fromLatin1(system.name);
    QStringList locales;
    for (const char* locale : kLocales) locales << QString::fromLatin1(locale);
#else
    const QStringList fonts = {QStringLiteral("MS PGothic")};
    const QStringList locales = {QLocale::system().name()};
#endif
    for (const QString& font : fonts) {
      for (const QString& locale : locales) {
        for (const LanguageChoice language : {LanguageChoice::ja, LanguageChoice::en, LanguageChoice::pseudo}) {
          QTest::addRow("%s, %s, %s", qPrintable(font), qPrintable(locale), qPrintable(LanguageTag(language)))
              << font << locale << language;
        }
      }
    }
  }

  void everyTextFitsUnderEachPlayersFont() {
    QFETCH(QString, font);
    QFETCH(QString, locale);
    QFETCH(LanguageChoice, language);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kWindowFontVariable), font);
#ifdef Q_OS_LINUX
    for (const char* name : {"LANGUAGE", "LC_MESSAGES", "LC_CTYPE", "FONTCONFIG_PATH"}) {
      environment.remove(QString::fromLatin1(name));
    }
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("LC_ALL"), locale);
    const FontSystem& fonts =
        *std::find_if(std::begin(kFontSystems), std::end(kFontSystems),
                      [&](const FontSystem& system) { return font == QLatin1String(system.name); });
    for (const QString& folder : fonts.folders) {
      QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder + QStringLiteral(" is missing: scripts/setup installs ") +
                                                     QString::fromLatin1(fonts.packages)));
    }
    const locale_t installed = newlocale(LC_ALL_MASK, locale.toLatin1().constData(), locale_t{});
    QVERIFY2(installed != locale_t{}, qPrintable(locale + QStringLiteral(" is not installed: scripts/setup makes it")));
    freelocale(installed);

    QTemporaryDir home;
    QVERIFY(home.isValid());
    QFile config(home.filePath(QStringLiteral("fonts.conf")));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(FontconfigFile(fonts, home.filePath(QStringLiteral("fontconfig-cache"))));
    config.close();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config.fileName());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME"}) {
      environment.insert(QString::fromLatin1(name), home.path());
    }
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
#else
    static_cast<void>(locale);  // the system's, which the row names
    // Windows draws with its own fonts, not the files offscreen is given.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("windows"));
    environment.remove(QStringLiteral("QT_QPA_FONTDIR"));
#endif
    RunAsPlayer(environment, language);
  }

  // kaldor's own pages and dialogs grow to their texts in every language,
  // the pseudo-language's too, whose texts are some 40 % longer than
  // English.
  void kaldorsOwnPartsFit_data() {
    QTest::addColumn<LanguageChoice>("language");
    QTest::newRow("ja") << LanguageChoice::ja;
    QTest::newRow("en") << LanguageChoice::en;
    QTest::newRow("pseudo") << LanguageChoice::pseudo;
  }

  void kaldorsOwnPartsFit() {
    QFETCH(LanguageChoice, language);
    WindowRun run;
    TForm1& w = run.Start(DemoLink(), language);
    VerifyNone(OwnPartsFaults(w, run));
  }

  // The original's pages keep the original's pixel layout, which cannot
  // grow by 40 %: in the pseudo-language what clips on them is counted, not
  // failed (scripts/pseudo-clips prints the count and the list), each text
  // once with what is wrong with it.
  void pseudoLanguageClipsOnTheOriginalsPagesAreCounted() {
    WindowRun run;
    TForm1& w = run.Start(DemoLink(), LanguageChoice::pseudo);
    ReadTheList(w);
    const std::pair<const char*, QWidget*> original[] = {{"ranch page", w.GroupBox2->parentWidget()},
                                                         {"horse page", w.GroupBox4->parentWidget()},
                                                         {"settings page", w.GroupBox1->parentWidget()}};
    QStringList faults;
    for (const bool process : {false, true}) {
      if (process) w.Link_ComboBox->setCurrentIndex(w.Link_ComboBox->findData(static_cast<int>(LinkKind::process)));
      for (const auto& [name, page] : original) {
        w.TabbedNotebook1->setCurrentWidget(page);
        for (const QString& fault : LayoutFaults(*page)) faults << QLatin1String(name) + QStringLiteral(": ") + fault;
      }
    }
    const auto* tabs = w.TabbedNotebook1->findChild<QTabBar*>();
    if (tabs->sizeHint().width() > w.TabbedNotebook1->width()) {
      faults << QStringLiteral("tabs: the tab captions: they need %1 pixels of %2")
                    .arg(tabs->sizeHint().width())
                    .arg(w.TabbedNotebook1->width());
    }
    for (const QString& fault : FaultsBeside(w)) faults << QStringLiteral("under the pages: ") + fault;
    faults.removeDuplicates();
    // Each text once: "page: name: what" and "page: a and b: their texts
    // overlap" name their texts before the second colon.
    QMap<QString, QStringList> texts;
    static const QRegularExpression named(QStringLiteral("^([^:]+): (.+?): (.+)$"));
    for (const QString& fault : faults) {
      const QRegularExpressionMatch m = named.match(fault);
      QVERIFY2(m.hasMatch(), qPrintable(fault));
      const QString page = m.captured(1) + QStringLiteral(": ");
      if (m.captured(3) == QLatin1String("their texts overlap")) {
        const QStringList both = m.captured(2).split(QStringLiteral(" and "));
        QVERIFY2(both.size() == 2, qPrintable(fault));
        texts[page + both[0]] << QStringLiteral("its text and that of %1 overlap").arg(both[1]);
        texts[page + both[1]] << QStringLiteral("its text and that of %1 overlap").arg(both[0]);
      } else {
        texts[page + m.captured(2)] << m.captured(3);
      }
    }
    qInfo().noquote() << QStringLiteral("pseudo clips: %1 texts clip on the original's pages in the pseudo-language")
                             .arg(texts.size());
    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
      QStringList faultsOfText = text.value();
      faultsOfText.removeDuplicates();
      qInfo().noquote()
          << QStringLiteral("pseudo clip: %1: %2").arg(text.key(), faultsOfText.join(QStringLiteral("; ")));
    }
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::PageLayoutTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "page_layout_test.moc"
