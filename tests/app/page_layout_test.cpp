// Every page's texts fit their controls, stay inside their group's frame and
// clear of their neighbours, at the window's own font and at the size it
// opens with, in Japanese and in English; the list's columns show their
// entries whole; the stop button leaves the status line whole. With the
// fonts of the machine the test runs on, and with each font a player's
// system gives the window, under either locale.

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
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
#include <vector>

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

// Runs the window's first two tests below, in one language, in a program of
// its own with the environment of a player's system; fails with what failed
// there.
void RunAsPlayer(const QProcessEnvironment& environment, LanguageChoice language) {
  const QString tag = LanguageTag(language);
  // Its report in a file: under Wine a program's standard output reaches no
  // pipe.
  QTemporaryDir folder;
  QVERIFY(folder.isValid());
  const QString file = folder.filePath(QStringLiteral("report.txt"));
  QProcess child;
  child.setProcessEnvironment(environment);
  child.start(
      QCoreApplication::applicationFilePath(),
      {QStringLiteral("everyTextFitsItsPlace:") + tag, QStringLiteral("theStopButtonLeavesTheStatusLineWhole:") + tag,
       QStringLiteral("-o"), QDir::toNativeSeparators(file) + QStringLiteral(",txt")});
  QVERIFY(child.waitForFinished(-1));
  QFile reportFile(file);
  const QString report = reportFile.open(QIODevice::ReadOnly) ? QString::fromUtf8(reportFile.readAll()) : QString();
  const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 &&
                      report.contains(QStringLiteral("Totals: 4 passed, 0 failed"));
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

  // The two tests above in a program of their own for each font a player's
  // system gives the window, under either locale. On Linux fontconfig knows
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
        for (const LanguageChoice language : {LanguageChoice::ja, LanguageChoice::en}) {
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
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::PageLayoutTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "page_layout_test.moc"
