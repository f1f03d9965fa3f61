// The settings page's link choice: which link the window opens on, the
// switch to another link by "設定(&O)", the status line that names it, and
// the read-back check box.

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QComboBox>
#include <QTabWidget>
#include <QTest>

#include <array>

#ifndef Q_OS_WIN
#include <signal.h>
#endif

#include "app/process_list_box.h"
#include "window_fixture.h"

namespace kaldor::test {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr std::uint32_t kFunds = 0x800EE8E4;
const QString kDemoFunds = QStringLiteral("1234567");

// The link chosen on the page, by the name of its kind.
QString ChosenLink(const TForm1& w) {
  const auto kind = static_cast<LinkKind>(w.Link_ComboBox->currentData().toInt());
  return QString::fromUtf8(LinkKindName(kind).data());
}

void ChooseLink(TForm1& w, LinkKind kind) {
  w.Link_ComboBox->setCurrentIndex(w.Link_ComboBox->findData(static_cast<int>(kind)));
}

QString ReadFundsOnThePage(TForm1& w) {
  w.Sikin_Edit->setText(QStringLiteral("0"));
  QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
  return w.Sikin_Edit->text();
}

void PressSettings(TForm1& w) {
  w.TabbedNotebook1->setCurrentIndex(4);
  QTest::mouseClick(w.Config_OK_Button, Qt::LeftButton);
}

}  // namespace

class LinkChoiceTest : public QObject {
  Q_OBJECT

 private slots:
  void pageStartsOnTheCartridge() {
    WindowRun run;
    TForm1& w = run.Start(SavedLinkWords());
    QCOMPARE(w.Link_GroupBox->title(), U("接続先（「設定(O)」で切り替わります）"));
    QStringList links;
    for (int i = 0; i < w.Link_ComboBox->count(); ++i) {
      links.append(w.Link_ComboBox->itemText(i));
    }
    QCOMPARE(links, (QStringList{U("カートリッジ（ポート）"), U("エミュレータ（GDB）"), U("エミュレータ（RetroArch）"),
                                 U("エミュレータ（プロセス）"), U("デモ（内蔵の模擬コンソール）")}));
    QCOMPARE(w.Verify_CheckBox->text(), U("読み戻し確認"));
    QStringList rules;
    for (int i = 0; i < w.Resume_ComboBox->count(); ++i) {
      rules.append(w.Resume_ComboBox->itemText(i));
    }
    QCOMPARE(rules, (QStringList{U("自動で再開"), U("いつも再開"), U("再開しない")}));
    for (QWidget* control :
         std::initializer_list<QWidget*>{w.Link_ComboBox, w.Link_Address_Edit, w.Verify_CheckBox, w.Resume_ComboBox}) {
      QVERIFY2(!control->toolTip().isEmpty(), qPrintable(control->objectName()));
      QVERIFY2(w.Link_GroupBox->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
    QVERIFY(w.Link_GroupBox->rect().contains(w.Resume_Label->geometry()));
    // The cartridge has no address and never pauses a game.
    QCOMPARE(ChosenLink(w), QStringLiteral("port"));
    QVERIFY(!w.Link_Address_Edit->isEnabled());
    QVERIFY(!w.Resume_ComboBox->isEnabled());
    QVERIFY(!w.Verify_CheckBox->isChecked());
    ChooseLink(w, LinkKind::gdb);
    QCOMPARE(w.Link_Address_Edit->text(), QStringLiteral("127.0.0.1:2345"));
    QVERIFY(w.Link_Address_Edit->isEnabled());
    QVERIFY(w.Resume_ComboBox->isEnabled());
    // Below the port settings, within the page, at the window's original size.
    QVERIFY(w.Link_GroupBox->geometry().top() >= w.GroupBox1->geometry().bottom());
    QVERIFY(w.Link_GroupBox->parentWidget()->rect().contains(w.Link_GroupBox->geometry()));
    QCOMPARE(w.size(), QSize(489, 429));
  }

  // What the page shows at start: the file's link, unless the command line
  // named one; the read-back box always as the file says.
  void pageShowsTheLinkInForce_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("ticked");
    QTest::addColumn<QString>("gdb");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<QString>("status");
    const QByteArray savedGdb("[Link]\nKind=gdb\nGdb=127.0.0.1:1\nVerify=1\nResume=auto\n");
    QTest::newRow("the file's emulator") << "saved" << savedGdb << "gdb"
                                         << "127.0.0.1:1" << true << "GDB:127.0.0.1:1";
    QTest::newRow("the file's demo") << "saved" << QByteArray("[link]\nkind=SIM\n") << "sim"
                                     << "" << false << "DEMO";
    QTest::newRow("--demo over the file's emulator") << "demo" << savedGdb << "sim"
                                                     << "" << true << "DEMO";
    QTest::newRow("--ram over the file's emulator") << "ram" << savedGdb << "sim"
                                                    << "" << true << "SIM:console.ram";
    QTest::newRow("--link port over the file's emulator") << "port" << savedGdb << "port"
                                                          << "" << true << U("RETRY:2000回  PORT:$320");
    QTest::newRow("--gdb over the file's emulator") << "gdb 127.0.0.1:2" << savedGdb << "gdb"
                                                    << "127.0.0.1:2" << true << "GDB:127.0.0.1:2";
    QTest::newRow("--link gdb takes the file's address") << "gdb" << savedGdb << "gdb"
                                                         << "127.0.0.1:1" << true << "GDB:127.0.0.1:1";
  }

  void pageShowsTheLinkInForce() {
    QFETCH(QString, start);
    QFETCH(QByteArray, ini);
    QFETCH(QString, ticked);
    QFETCH(QString, gdb);
    QFETCH(bool, verify);
    QFETCH(QString, status);
    WindowRun run;
    WriteIni(run, ini);
    WriteFile(run.path(QStringLiteral("console.ram")), ZeroRam());
    LinkWords words;
    if (start == QStringLiteral("port")) {
      words = PortLink();
    } else if (start == QStringLiteral("demo")) {
      words = DemoLink();
    } else if (start == QStringLiteral("ram")) {
      words = RamFileLink(run.path(QStringLiteral("console.ram")));
    } else if (start == QStringLiteral("gdb")) {
      words.link = "gdb";
    } else if (start.startsWith(QStringLiteral("gdb "))) {
      words.gdb = start.mid(4).toStdString();
    }
    TForm1& w = run.Start(words);
    QCOMPARE(ChosenLink(w), ticked);
    QCOMPARE(w.Link_Address_Edit->text(), gdb);
    QCOMPARE(w.Verify_CheckBox->isChecked(), verify);
    QCOMPARE(w.PAR_info_Edit->text(), status);
    QVERIFY(w.editor().linkReady());
    QVERIFY(TakeMessages().isEmpty());
  }

  void fromTheEmulatorToTheDemo() {
    WindowRun run;
    WriteIni(run, "[Port]\nPort=2\nRetry=2000\n[Link]\nKind=gdb\nGdb=127.0.0.1:1\n");
    TForm1& w = run.Start(SavedLinkWords());
    QCOMPARE(ChosenLink(w), QStringLiteral("gdb"));
    QCOMPARE(w.Link_Address_Edit->text(), QStringLiteral("127.0.0.1:1"));
    QCOMPARE(w.PAR_info_Edit->text(), QStringLiteral("GDB:127.0.0.1:1"));
    QVERIFY(TakeMessages().isEmpty());

    // No server there: the read fails with the reason and changes nothing.
    QCOMPARE(ReadFundsOnThePage(w), QStringLiteral("0"));
    QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.startsWith(U("エミュレータのGDBサーバー 127.0.0.1:1 に接続できません")),
             qPrintable(shown[0].text));
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    QCOMPARE(ChosenLink(w), QStringLiteral("gdb"));
    QCOMPARE(w.Link_Address_Edit->text(), QStringLiteral("127.0.0.1:1"));
    QCOMPARE(w.PAR_info_Edit->text(), QStringLiteral("GDB:127.0.0.1:1"));

    // Choosing alone changes nothing in force: the group's title says that
    // the settings button does.
    ChooseLink(w, LinkKind::sim);
    QCOMPARE(w.editor().link().kind, LinkKind::gdb);
    QCOMPARE(w.Link_GroupBox->title(), U("接続先（「設定(O)」で切り替わります）"));

    // The link changed, and with it the journal (the emulator's is on by
    // default, the demo's off): the message names both; the journal box was
    // not touched, so no choice of it is stored.
    PressSettings(w);
    shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text,
             U("接続先を「デモ（内蔵の模擬コンソール）」にしました。\n書込履歴を残さないようにしました。"));
    QCOMPARE(shown[0].caption, U("設定"));
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    QCOMPARE(
        IniText(run),
        QStringLiteral(
            "[Port]\nPort=2\nRetry=2000\n[Link]\nKind=sim\nGdb=127.0.0.1:1\nRetroArch=127.0.0.1:55355\nProcess=\nVerify=0\nResume=auto\n"));
    QCOMPARE(w.PAR_info_Edit->text(), QStringLiteral("DEMO"));
    QCOMPARE(w.editor().link().kind, LinkKind::sim);
    QCOMPARE(ReadFundsOnThePage(w), kDemoFunds);
    QVERIFY(TakeMessages().isEmpty());

    // Reading writes back takes no button; on a healthy console it is silent.
    w.Verify_CheckBox->click();
    w.Sikin_Edit->setText(QStringLiteral("42"));
    QTest::mouseClick(w.Sikin_W_Button, Qt::LeftButton);
    QVERIFY(TakeMessages().isEmpty());
    QCOMPARE(Peek(Ram(w), kFunds, 4), (std::vector<std::uint8_t>{42, 0, 0, 0}));
    QCOMPARE(ReadFundsOnThePage(w), QStringLiteral("42"));
  }

  // The settings button's box names what changed in the settings file, a
  // line each; with nothing changed, the original's words about the pair.
  void settingsConfirmationNamesWhatChanged_data() {
    QTest::addColumn<int>("port");
    QTest::addColumn<bool>("journal");
    QTest::addColumn<bool>("verify");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("expected");
    const QString ports = U("ポートを$320、リトライ回数を2000回に設定しました。");
    QTest::newRow("nothing") << 2 << false << false << false << ports;
    QTest::newRow("journal box") << 2 << true << false << false << U("書込履歴を残すようにしました。");
    QTest::newRow("read-back box") << 2 << false << true << false << U("書き込みを読み戻して確かめるようにしました。");
    // The box speaks the language in force when it opens: the one chosen.
    QTest::newRow("language") << 2 << false << false << true << QStringLiteral("The language is now \"English\".");
    QTest::newRow("pair and journal")
        << 4 << true << false << false
        << U("ポートを$378、リトライ回数を2000回に設定しました。\n書込履歴を残すようにしました。");
  }

  void settingsConfirmationNamesWhatChanged() {
    QFETCH(int, port);
    QFETCH(bool, journal);
    QFETCH(bool, verify);
    QFETCH(bool, english);
    QFETCH(QString, expected);
    WindowRun run;
    WriteIni(run, "[Port]\nPort=2\nRetry=2000\n[Link]\nKind=sim\n");
    TForm1& w = run.Start(SavedLinkWords());
    w.Port_Buttons->button(port)->click();
    if (journal) w.Journal_CheckBox->click();
    if (verify) w.Verify_CheckBox->click();
    if (english) {
      w.Language_ComboBox->setCurrentIndex(w.Language_ComboBox->findData(static_cast<int>(LanguageChoice::en)));
    }
    PressSettings(w);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, expected);
  }

  // Each emulator link's "?" says how to switch the emulator's side on; the
  // cartridge and the demo have nothing to switch on.
  void theQuestionMarkSaysHowToSwitchTheEmulatorOn() {
    WindowRun run;
    TForm1& w = run.Start(DemoLink());
    QVERIFY(!w.Link_Help_Button->isEnabled());
    ChooseLink(w, LinkKind::gdb);
    QVERIFY(w.Link_Help_Button->isEnabled());
    QTest::mouseClick(w.Link_Help_Button, Qt::LeftButton);
    ChooseLink(w, LinkKind::retroarch);
    QTest::mouseClick(w.Link_Help_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].text.startsWith(U("エミュレータのGDBサーバーを有効にしてください。")), qPrintable(shown[0].text));
    QVERIFY(shown[0].text.contains(QStringLiteral("DuckStation")) &&
            shown[0].text.contains(QStringLiteral("PCSX-Redux")));
    QCOMPARE(shown[0].caption, U("エミュレータ（GDB）"));
    QVERIFY2(shown[1].text.startsWith(U("RetroArchのネットワークコマンドを有効にしてください。")),
             qPrintable(shown[1].text));
    QCOMPARE(shown[1].icon, QMessageBox::Information);
    ChooseLink(w, LinkKind::port);
    QVERIFY(!w.Link_Help_Button->isEnabled());
    QCOMPARE(w.editor().link().kind, LinkKind::sim);  // looking is no choosing
  }

  void backToTheCartridgeOnThePairInForce() {
    WindowRun run;
    TForm1& w = run.Start(DemoLink());
    QCOMPARE(w.PAR_info_Edit->text(), QStringLiteral("DEMO"));
    w.Port_Buttons->button(4)->click();
    ChooseLink(w, LinkKind::port);
    PressSettings(w);
    // The pair and the link changed: one box says both.
    QCOMPARE(TakeMessages().value(0).text,
             U("ポートを$378、リトライ回数を2000回に設定しました。\n接続先を「カートリッジ（ポート）」にしました。"));
    QCOMPARE(w.editor().link().kind, LinkKind::port);
    QCOMPARE(w.PAR_info_Edit->text(), U("RETRY:2000回  PORT:$378"));
    QVERIFY(IniText(run).endsWith(QStringLiteral(
        "[Link]\nKind=port\nGdb=127.0.0.1:2345\nRetroArch=127.0.0.1:55355\nProcess=\nVerify=0\nResume=auto\n")));
    // The cartridge answers only on the pair it sits on: $378/$379.
    QCOMPARE(ReadFundsOnThePage(w), kDemoFunds);
    QVERIFY(TakeMessages().isEmpty());
  }

  // The same link stays as it is: what was written to the console is still there.
  void theSameLinkIsKept() {
    WindowRun run;
    TForm1& w = run.Start(DemoLink());
    const ConsoleLink* before = w.editor().consoleLink();
    w.Sikin_Edit->setText(QStringLiteral("5"));
    QTest::mouseClick(w.Sikin_W_Button, Qt::LeftButton);
    ChooseLink(w, LinkKind::gdb);
    w.Link_Address_Edit->setText(QStringLiteral("10.0.0.9:1"));  // only counts with its link chosen
    ChooseLink(w, LinkKind::sim);
    PressSettings(w);
    TakeMessages();
    QCOMPARE(w.editor().consoleLink(), before);
    QCOMPARE(ReadFundsOnThePage(w), QStringLiteral("5"));
    QCOMPARE(w.PAR_info_Edit->text(), QStringLiteral("DEMO"));
  }

  void emulatorAddressThatCannotBeUsed() {
    WindowRun run;
    TForm1& w = run.Start(DemoLink());
    ChooseLink(w, LinkKind::gdb);
    w.Link_Address_Edit->setText(QStringLiteral("localhost:"));
    PressSettings(w);
    QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].caption, U("設定"));
    // Told as a link that cannot be set up at start is.
    QCOMPARE(shown[1].caption, U("カルドレアエディタ"));
    QCOMPARE(shown[1].icon, QMessageBox::NoIcon);
    QCOMPARE(shown[1].text,
             U("エミュレータのGDBサーバー「localhost:」を HOST:PORT（例 127.0.0.1:2345）として読めません。"));
    QCOMPARE(w.PAR_info_Edit->text(), U("GDB:localhost:  リンクなし"));
    QVERIFY(!w.editor().linkReady());

    QCOMPARE(ReadFundsOnThePage(w), QStringLiteral("0"));
    shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(U("コンソールにつながっていないため、操作できません。\n")));

    // A box left empty means the default address.
    w.Link_Address_Edit->clear();
    PressSettings(w);
    TakeMessages();
    QCOMPARE(w.PAR_info_Edit->text(), QStringLiteral("GDB:127.0.0.1:2345"));
    QVERIFY(w.editor().linkReady());

    ChooseLink(w, LinkKind::sim);
    PressSettings(w);
    TakeMessages();
    QCOMPARE(w.PAR_info_Edit->text(), QStringLiteral("DEMO"));
    QCOMPARE(ReadFundsOnThePage(w), kDemoFunds);
    QVERIFY(TakeMessages().isEmpty());
  }

  // A console that garbles every read: only a write that is read back finds out.
  void verifyReadsEveryWriteBack_data() {
    QTest::addColumn<bool>("verify");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("off") << false << QStringList();
    QTest::newRow("on") << true << QStringList{QStringLiteral("error in checksum")};
  }

  void verifyReadsEveryWriteBack() {
    QFETCH(bool, verify);
    QFETCH(QStringList, messages);
    WindowRun run;
    LinkWords words = DemoLink();
    words.simFault = "checksum";
    TForm1& w = run.Start(words);
    w.Verify_CheckBox->setChecked(verify);
    w.Sikin_Edit->setText(QStringLiteral("77"));
    QTest::mouseClick(w.Sikin_W_Button, Qt::LeftButton);
    QStringList shown;
    for (const MessageBoxes::Shown& box : TakeMessages()) {
      shown.append(box.text);
    }
    QCOMPARE(shown, messages);
    QCOMPARE(Peek(Ram(w), kFunds, 4), (std::vector<std::uint8_t>{77, 0, 0, 0}));
  }

  // The resume choice counts for the emulator in force once the button is
  // pressed, and is saved.
  void resumeChoiceIsPutInForceAndSaved() {
    WindowRun run;
    WriteIni(run, "[Link]\nKind=gdb\nGdb=127.0.0.1:1\n");
    TForm1& w = run.Start(SavedLinkWords());
    QCOMPARE(w.Resume_ComboBox->currentText(), U("自動で再開"));
    QCOMPARE(w.editor().link().resume, ResumeRule::automatic);
    w.Resume_ComboBox->setCurrentIndex(w.Resume_ComboBox->findData(static_cast<int>(ResumeRule::never)));
    PressSettings(w);
    TakeMessages();
    QCOMPARE(w.editor().link().resume, ResumeRule::never);
    QVERIFY(IniText(run).startsWith(QStringLiteral(
        "[Link]\nKind=gdb\nGdb=127.0.0.1:1\nRetroArch=127.0.0.1:55355\nProcess=\nVerify=0\nResume=never\n")));
  }

  // The address box is each emulator's own: switching keeps what was typed
  // for the other, and both are saved.
  void eachEmulatorKeepsItsAddress() {
    WindowRun run;
    TForm1& w = run.Start(DemoLink());
    ChooseLink(w, LinkKind::gdb);
    w.Link_Address_Edit->setText(QStringLiteral("10.0.0.2:2345"));
    ChooseLink(w, LinkKind::retroarch);
    QCOMPARE(w.Link_Address_Edit->text(), QStringLiteral("127.0.0.1:55355"));
    QVERIFY(!w.Resume_ComboBox->isEnabled());  // RetroArch never pauses the game
    w.Link_Address_Edit->setText(QStringLiteral("10.0.0.3:55400"));
    ChooseLink(w, LinkKind::gdb);
    QCOMPARE(w.Link_Address_Edit->text(), QStringLiteral("10.0.0.2:2345"));
    ChooseLink(w, LinkKind::retroarch);
    PressSettings(w);
    TakeMessages();
    QCOMPARE(w.editor().link().kind, LinkKind::retroarch);
    QCOMPARE(w.PAR_info_Edit->text(), QStringLiteral("RA:10.0.0.3:55400"));
    QVERIFY(IniText(run).endsWith(QStringLiteral(
        "[Link]\nKind=retroarch\nGdb=10.0.0.2:2345\nRetroArch=10.0.0.3:55400\nProcess=\nVerify=0\nResume=auto\n")));
  }

  // The journal box the user ticked keeps that through a change of link, and
  // is stored; until then it shows each link's default.
  void aJournalChoiceOfTheUserStaysAndIsStored() {
    WindowRun run;
    TForm1& w = run.Start(DemoLink());
    ChooseLink(w, LinkKind::gdb);
    QVERIFY(w.Journal_CheckBox->isChecked());
    ChooseLink(w, LinkKind::sim);
    QVERIFY(!w.Journal_CheckBox->isChecked());
    w.Journal_CheckBox->click();
    ChooseLink(w, LinkKind::port);
    QVERIFY(w.Journal_CheckBox->isChecked());
    ChooseLink(w, LinkKind::sim);
    QVERIFY(w.Journal_CheckBox->isChecked());
    PressSettings(w);
    TakeMessages();
    QVERIFY2(IniText(run).endsWith(QStringLiteral("Resume=auto\nJournal=1\n")), qPrintable(IniText(run)));
    QVERIFY(w.editor().link().journal);
  }

  void verifyBoxIsSaved() {
    WindowRun run;
    TForm1& w = run.Start(DemoLink());
    w.Verify_CheckBox->click();
    PressSettings(w);
    QVERIFY(IniText(run).endsWith(QStringLiteral(
        "[Link]\nKind=sim\nGdb=127.0.0.1:2345\nRetroArch=127.0.0.1:55355\nProcess=\nVerify=1\nResume=auto\n")));
  }

  // The process link: a list of the user's running programs in the address
  // box's place, "自動" first; the settings keep a program's name, never an
  // id, however it was chosen.
  void processLinkChoosesARunningProgramByName() {
    // A program that waits: for a minute, or for a key that never comes.
    QProcess program;
#ifdef Q_OS_WIN
    const QString name = QStringLiteral("cmd");
    program.start(name, {QStringLiteral("/c"), QStringLiteral("pause")});
#else
    const QString name = QStringLiteral("sleep");
    program.start(name, {QStringLiteral("60")});
#endif
    QVERIFY(program.waitForStarted());
    WindowRun run;
    TForm1& w = run.Start(DemoLink());
    ChooseLink(w, LinkKind::process);
    QVERIFY(w.Link_Address_Edit->isHidden());
    QVERIFY(!w.Link_Process_ComboBox->isHidden());
    QCOMPARE(!w.Link_Launch_Button->isHidden(), kCanLaunch);
    QCOMPARE(w.Link_Process_ComboBox->itemText(0), U("自動"));
    QCOMPARE(w.Link_Process_ComboBox->currentIndex(), 0);
    const QString entry = QStringLiteral("%1 (%2)").arg(name).arg(program.processId());
    const int index = w.Link_Process_ComboBox->findText(entry, Qt::MatchFixedString);
    QVERIFY2(index > 0, qPrintable(entry));
    w.Link_Process_ComboBox->setCurrentIndex(index);
    QCOMPARE(w.Link_Address_Edit->text().toLower(), name);
    w.Link_Process_ComboBox->setEditText(QString::number(program.processId()));
    QCOMPARE(w.Link_Address_Edit->text().toLower(), name);
    PressSettings(w);
    TakeMessages();
    QCOMPARE(w.editor().link().kind, LinkKind::process);
    QCOMPARE(w.PAR_info_Edit->text().toLower(), QStringLiteral("proc:") + name);
    QVERIFY2(IniText(run).contains(QStringLiteral("Kind=process\n")) &&
                 IniText(run).toLower().contains(QStringLiteral("process=") + name + QStringLiteral("\n")),
             qPrintable(IniText(run)));
    // Back on "自動": every emulator.
    w.Link_Process_ComboBox->setCurrentIndex(0);
    QCOMPARE(w.Link_Address_Edit->text(), QString());
    program.kill();
    program.waitForFinished();
  }

  // "起動…" starts a program the process link may read, says its id, and
  // chooses it; one that cannot start is said so.
  void startButtonStartsAnEmulator() {
#ifdef Q_OS_WIN
    QSKIP("only Linux's Yama needs it");
#else
    WindowRun run;
    TForm1& w = run.Start(DemoLink());
    ChooseLink(w, LinkKind::process);
    TakeMessages();
    MessageBoxes::setNextText(QStringLiteral("sleep 30"));
    QTest::mouseClick(w.Link_Launch_Button, Qt::LeftButton);
    QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, U("起動するエミュレータのコマンド（例 pcsxr）:"));
    const QRegularExpressionMatch started =
        QRegularExpression(
            U("^「sleep」を起動しました（プロセスID (\\d+)）。\nゲームを始めてから、「設定\\(O\\)」を押してください。$"))
            .match(shown[1].text);
    QVERIFY2(started.hasMatch(), qPrintable(shown[1].text));
    const pid_t pid = started.captured(1).toInt();
    QCOMPARE(kill(pid, 0), 0);
    QCOMPARE(w.Link_Address_Edit->text(), QStringLiteral("sleep"));
    kill(pid, SIGKILL);

    MessageBoxes::setNextText(QStringLiteral("no-such-emulator-here"));
    QTest::mouseClick(w.Link_Launch_Button, Qt::LeftButton);
    shown = TakeMessages();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[1].text, U("「no-such-emulator-here」を起動できません（見つかりません）。"));
    // Cancelled: nothing.
    QTest::mouseClick(w.Link_Launch_Button, Qt::LeftButton);
    QCOMPARE(TakeMessages().size(), 1);
#endif
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::LinkChoiceTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "link_choice_test.moc"
