// The window as it opens: layout, start values, settings, the link that
// cannot be reached, the links of the settings page, the exception box and
// the command line.

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QComboBox>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QProgressBar>
#include <QTableWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTabWidget>
#include <QTabBar>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>

#include <memory>
#include <stdexcept>

#include "app/application.h"
#include "app/clickable_label.h"
#include "app/command_line.h"
#include "app/editor_program.h"
#include "app/file_dialog.h"
#include "support/link_word_cases.h"
#include "window_fixture.h"

namespace kaldor::test {

namespace {

// Decodes the Japanese literals explicitly as UTF-8, whatever the system's own 8-bit encoding is.
QString U(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// Takes the addresses that the window asks the desktop to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public:
  QList<QUrl> opened;

 public slots:
  // QDesktopServices finds this slot by the name "open" at run time, so renaming it or changing
  // its parameter breaks the recording without a compile error.
  void open(const QUrl& url) { opened.append(url); }
};

// QTest runs the private slots as separate tests, in the order of their declaration, and a slot
// ending in _data supplies the rows for its namesake. Tests that need a window build their own
// WindowRun, so settings files do not carry over, while the language, the URL handlers and the
// recorded boxes are shared by the whole program.
class WindowStartTest : public QObject {
  Q_OBJECT

 private slots:
  // Enlarged, the original pages stay where they are; the horse list and the
  // journal take the room, the line below the notebook stays at the bottom.
  void anEnlargedWindowGivesTheTablesTheRoom() {
    WindowRun run;
    TForm1& w = run.Start();
    // Taken before the resize, because the claim is that these two do not move at all.
    const QRect funds = w.GroupBox2->geometry();
    const QRect settings = w.Config_OK_Button->geometry();
    w.resize(800, 600);
    // The window grows from 489x429 to 800x600, which is 311 wider and 171 higher. The notebook
    // and both tables take the whole difference, while the progress bar just moves down by 171.
    QCOMPARE(w.TabbedNotebook1->geometry(), QRect(8, 6, 473 + 311, 379 + 171));
    QCOMPARE(w.List_Table->geometry(), QRect(6, 40, 455 + 311, 300 + 171));
    QCOMPARE(w.Journal_Table->geometry(), QRect(6, 40, 455 + 311, 300 + 171));
    QCOMPARE(w.PAR_ProgressBar->geometry().topLeft(), QPoint(176, 400 + 171));
    QCOMPARE(w.GroupBox2->geometry(), funds);
    QCOMPARE(w.Config_OK_Button->geometry(), settings);
    // A size below the minimum is raised to it by Qt, so asking for 300x200 gives 489x429.
    w.resize(300, 200);
    QCOMPARE(w.size(), QSize(489, 429));
  }

  void firstStartWithoutSettingsFile() {
    WindowRun run;
    // With neither link words nor a settings file the choice falls to the cartridge, which the
    // fixture's factory replaces by the simulated console. That is why the status line below shows
    // a port and a retry count and the link is ready.
    TForm1& w = run.Start(SavedLinkWords());

    QCOMPARE(w.windowTitle(), U("PSカルドレア リアルタイムエディタ"));
    QCOMPARE(w.size(), QSize(489, 429));
    QCOMPARE(w.minimumSize(), QSize(489, 429));  // the original's size, and no smaller
    QCOMPARE(w.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    QVERIFY(w.windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowMinimizeButtonHint);
    QVERIFY(w.windowFlags() & Qt::WindowCloseButtonHint);

    QCOMPARE(w.TabbedNotebook1->currentIndex(), 0);
    QCOMPARE(w.Sikin_Edit->text(), QStringLiteral("0"));
    for (QSpinBox* spinner : {w.Year_UpDown, w.Mon_UpDown, w.Week_UpDown}) {
      QCOMPARE(spinner->value(), 1);
      QCOMPARE(spinner->text(), QStringLiteral("1"));
    }
    QCOMPARE(w.PAR_info_Edit->text(), U("RETRY:2000回  PORT:$320"));
    QCOMPARE(w.PAR_ProgressBar->value(), 0);
    // The ids of the port buttons are what the settings file stores as Port: id 2 is $320, id 4 is
    // $378.
    QCOMPARE(w.Port_Buttons->checkedId(), 2);
    QCOMPARE(w.Port_Buttons->checkedButton()->text(), QStringLiteral("$320"));
    QCOMPARE(w.Ver_Label->text(), QStringLiteral("ver 0.02b 1999/11/30"));
    QCOMPARE(w.Busy_UpDown->value(), 2000);
    QCOMPARE(w.Busy_UpDown->text(), QStringLiteral("2000"));
    QVERIFY(w.editor().linkReady());

    // Start-up reads the settings file and never writes it.
    QVERIFY(!QFile::exists(run.path(QStringLiteral("kaldor.ini"))));
    QVERIFY(TakeMessages().isEmpty());
  }

  // Every control of the window has an object name, and no two share one:
  // an unnamed control, or a name given twice (a row copied in a table of
  // places), would send a look-up by name astray. Qt's own parts of a
  // control (a spinner's or a list's edit box, a table's header, the tab
  // bar's arrows) are no controls of their own, nor are a radio group's
  // buttons, which the group's ids name.
  void everyControlHasANameOfItsOwn() {
    WindowRun run;
    TForm1& w = run.Start();
    // Climbs from the widget's parent up to the window and looks for a composite control on the
    // way. It starts at the parent because a spinner or a table would otherwise match itself and
    // be left out. A group box does not count as composite, so controls inside one are still
    // checked.
    const auto partOfAControl = [&w](const QWidget* widget) {
      for (const QWidget* up = widget->parentWidget(); up != nullptr && up != &w; up = up->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox*>(up) != nullptr || qobject_cast<const QComboBox*>(up) != nullptr ||
            qobject_cast<const QAbstractItemView*>(up) != nullptr || qobject_cast<const QTabBar*>(up) != nullptr) {
          return true;
        }
      }
      return false;
    };
    QStringList unnamed;
    QMap<QString, int> uses;
    int controls = 0;
    for (const QWidget* widget : w.findChildren<QWidget*>()) {
      // A radio button is an abstract button too and has to be excluded by its own cast. Labels
      // and plain containers match none of these types and so need no name here.
      const bool control =
          (qobject_cast<const QAbstractButton*>(widget) != nullptr &&
           qobject_cast<const QRadioButton*>(widget) == nullptr) ||
          qobject_cast<const QAbstractSpinBox*>(widget) != nullptr ||
          qobject_cast<const QComboBox*>(widget) != nullptr || qobject_cast<const QLineEdit*>(widget) != nullptr ||
          qobject_cast<const QGroupBox*>(widget) != nullptr || qobject_cast<const QTableWidget*>(widget) != nullptr ||
          qobject_cast<const QProgressBar*>(widget) != nullptr || qobject_cast<const QTabWidget*>(widget) != nullptr;
      if (!control || partOfAControl(widget)) continue;
      ++controls;
      if (widget->objectName().isEmpty()) {
        // An unnamed widget can only be described by its class and by the name of its parent.
        unnamed << QString::fromLatin1(widget->metaObject()->className()) + QStringLiteral(" in ") +
                       widget->parentWidget()->objectName();
      } else {
        // The map creates a missing entry as 0, so the first use of a name makes 1 and a second
        // one makes 2, which the loop below reports.
        ++uses[widget->objectName()];
      }
    }
    QStringList twice;
    for (auto use = uses.cbegin(); use != uses.cend(); ++use) {
      if (use.value() > 1) twice << use.key();
    }
    // Without this check a search that matched nothing would pass, since both lists would be
    // empty.
    QVERIFY(controls > 0);
    QVERIFY2(unnamed.isEmpty(), qPrintable(QStringLiteral("unnamed: ") + unnamed.join(QStringLiteral(", "))));
    QVERIFY2(twice.isEmpty(), qPrintable(QStringLiteral("named twice: ") + twice.join(QStringLiteral(", "))));
  }

  void captionsAndTooltips() {
    WindowRun run;
    TForm1& w = run.Start();
    // The actual texts are read while the array is built, so the table shows the window as it
    // opened. The expected ones stay plain literals and are decoded in the loop.
    struct Caption {
      QString actual;
      const char* expected;
    };
    const Caption captions[] = {
        {w.TabbedNotebook1->tabText(0), "牧場関係"},
        {w.TabbedNotebook1->tabText(1), "競走馬関係"},
        {w.TabbedNotebook1->tabText(2), "馬一覧"},
        {w.TabbedNotebook1->tabText(3), "書込履歴"},
        {w.TabbedNotebook1->tabText(4), "設定＆ver情報"},
        {w.GroupBox2->title(), "資金"},
        {w.GroupBox3->title(), "年月週"},
        {w.GroupBox10->title(), "馬番号配置関係"},
        {w.F_No_M_RadioGroup->title(), "ｱﾄﾞﾚｽの差"},
        {w.F_No_M_Buttons->button(0)->text(), "a-0x960"},
        {w.F_No_M_Buttons->button(1)->text(), "a+0x78"},
        {w.GroupBox1->title(), "ポート設定"},
        {w.Port_RadioGroup->title(), "ポート番号"},
        {w.Port_Buttons->button(4)->text(), "$378(X-T in caetla)"},
        {w.Sikin_R_Button->text(), "PSから読込"},
        {w.Sikin_W_Button->text(), "PSへ書込"},
        {w.Sikin_MAX_Button->text(), "MAX"},
        {w.F_Dat_Max_Button->text(), "全てMAX"},
        {w.F_Dat_FR_Button->text(), "馬データファイル読込"},
        {w.F_Dat_FW_Button->text(), "馬データファイル書込"},
        {w.F_Jotai_CheckBox->text(), "馬を普通に戻す"},
        {w.Fdat_OldTo99_CheckBox->text(), "旧カルドレアのデータを読込む"},
        {w.Config_OK_Button->text(), "設定(&O)"},
        {w.Label1->text(), "リトライ回数"},
        {w.App_Name_Label->text(), "PSカルドレア リアルタイムエディタ"},
        {w.F_NO_BADR_Edit->text(), "800F1370"},
        {w.F_NO_BADR_now_Edit->text(), ""},
        {w.Image1->toolTip(), "馬～～(謎)"},
        {w.Image2->toolTip(), "クリックすると説明書を開きます"},
        {w.URL_Label->toolTip(), "kaldor の説明書を開きます"},
        {w.Email_Label->toolTip(), "kaldor のライセンスを開きます"},
        {w.Port_RadioGroup->toolTip(),
         "お使いのコムズリンクの設定に合わせてください。ゲームリンクのPC98は$310固定です。"},
        {w.Fdat_OldTo99_CheckBox->toolTip(),
         "旧PSカルドレアのエディタで保存した馬データを読込みたいときはここをチェックしてください。"},
    };
    // QCOMPARE returns from the test at the first difference, so a run reports one wrong caption
    // at a time.
    for (const Caption& caption : captions) {
      QCOMPARE(caption.actual, U(caption.expected));
    }
    QCOMPARE(w.F_No_M_Buttons->checkedId(), 0);
    QVERIFY(!w.F_Jotai_CheckBox->isChecked());
    QVERIFY(!w.Fdat_OldTo99_CheckBox->isChecked());
    QCOMPARE(w.Fdat_OldTo99_CheckBox->font().pixelSize(), 8);
    QCOMPARE(w.font().pixelSize(), 12);
    QCOMPARE(w.TabbedNotebook1->tabBar()->font().pixelSize(), 15);
    QVERIFY(w.PAR_info_Edit->isReadOnly());
    QVERIFY(w.F_Name_Edit->isReadOnly());
    // Of the two address boxes this one takes input, unlike the status line and the horse's name
    // above.
    QVERIFY(!w.F_NO_BADR_now_Edit->isReadOnly());
    QCOMPARE(w.Image1->pixmap().size(), QSize(32, 32));
    QCOMPARE(w.Image2->pixmap().size(), QSize(81, 30));
    QCOMPARE(w.Image2->geometry(), QRect(394, 394, 81, 30));
    QCOMPARE(w.windowIcon().pixmap(32, 32).size(), QSize(32, 32));
    // Both labels look like web links, although a click on them opens a window of the editor.
    for (ClickableLabel* link : {w.URL_Label, w.Email_Label}) {
      QCOMPARE(link->cursor().shape(), Qt::WhatsThisCursor);
      QVERIFY(link->font().underline());
      QCOMPARE(link->palette().color(QPalette::WindowText), QColor(Qt::blue));
    }
  }

  void spinnerRangesAndStartValues() {
    WindowRun run;
    TForm1& w = run.Start();
    // A row gives the lowest and highest value, the start, the step and whether thousands are
    // separated. The retry count's row, for example, reads 0 to 32767, starting at 2000, in steps
    // of 20, without a separator.
    struct Spinner {
      QSpinBox* spinner;
      int min, max, start, step;
      bool separator;
    };
    const Spinner spinners[] = {
        {w.Year_UpDown, 1, 32767, 1, 1, true},       {w.Mon_UpDown, 1, 12, 1, 1, true},
        {w.Week_UpDown, 1, 4, 1, 1, true},           {w.F_No_UpDown, 0, 32767, 0, 1, true},
        {w.F_Age_UpDown, 1, 64, 1, 1, true},         {w.F_KTaiju_UpDown, 256, 766, 256, 1, true},
        {w.F_GTaiju_UpDown, 129, 893, 129, 1, true}, {w.F_SP_N_UpDown, 0, 255, 0, 1, true},
        {w.F_SP_M_UpDown, 0, 255, 0, 1, true},       {w.F_ST_N_UpDown, 0, 255, 0, 1, true},
        {w.F_ST_M_UpDown, 0, 255, 0, 1, true},       {w.F_SK_N_UpDown, 0, 255, 0, 1, true},
        {w.F_SK_M_UpDown, 0, 255, 0, 1, true},       {w.F_KS_N_UpDown, 0, 255, 0, 1, true},
        {w.F_KS_M_UpDown, 0, 255, 0, 1, true},       {w.F_Con_UpDown, 0, 15, 0, 1, true},
        {w.F_Hiro_UpDown, 0, 100, 0, 1, true},       {w.F_Kai_UpDown, 0, 100, 0, 1, true},
        {w.F_Dato_UpDown, 1, 10, 1, 1, true},        {w.F_Ken_UpDown, 0, 10, 0, 1, true},
        {w.F_KisyuY_UpDown, 0, 100, 0, 1, true},     {w.F_Seityo_UpDown, 0, 255, 0, 1, true},
        {w.Busy_UpDown, 0, 32767, 2000, 20, false},
    };
    for (const Spinner& s : spinners) {
      // The name serves as the failure message, because the loop's line number alone would not
      // tell which spinner is wrong.
      const QByteArray name = s.spinner->objectName().toLatin1();
      QVERIFY2(s.spinner->minimum() == s.min && s.spinner->maximum() == s.max, name);
      QVERIFY2(s.spinner->value() == s.start, name);
      QVERIFY2(s.spinner->singleStep() == s.step, name);
      QVERIFY2(s.spinner->isGroupSeparatorShown() == s.separator, name);
      QVERIFY2(!s.spinner->wrapping(), name);
    }
    // The arrows stop at the ends.
    w.Week_UpDown->setValue(4);
    // Week 4 is the highest. With wrapping the step would lead to 1; without it the value stays at
    // 4.
    w.Week_UpDown->stepUp();
    QCOMPARE(w.Week_UpDown->value(), 4);
  }

  void listsStartWithoutSelection() {
    WindowRun run;
    TForm1& w = run.Start();
    const QStringList sexes = {U("牡"), U("牝"), U("騙"), U("法")};
    // The order counts, since the lists are compared entry by entry. The second eight colours
    // repeat the first eight in the same order with a prefix, so entry 8 belongs to entry 0 and
    // entry 15 to entry 7.
    const QStringList colours = {U("栗毛"),      U("鹿毛"),    U("黒鹿毛"),    U("栃栗毛"),
                                 U("青鹿毛"),    U("芦毛"),    U("青毛"),      U("白毛"),
                                 U("ﾒﾝｺ栗毛"),   U("ﾒﾝｺ鹿毛"), U("ﾒﾝｺ黒鹿毛"), U("ﾒﾝｺ栃栗毛"),
                                 U("ﾒﾝｺ青鹿毛"), U("ﾒﾝｺ芦毛"), U("ﾒﾝｺ青毛"),   U("ﾒﾝｺ白毛")};
    struct List {
      QComboBox* list;
      // Held by reference, so the two lists above have to outlive the array in the loop, as they
      // do by being locals of the test.
      const QStringList& entries;
    };
    for (const List& l : {List{w.F_Sei_ComboBox, sexes}, List{w.F_Col_ComboBox, colours}}) {
      QStringList items;
      for (int i = 0; i < l.list->count(); ++i) {
        items.append(l.list->itemText(i));
      }
      QCOMPARE(items, l.entries);
      QVERIFY(l.list->isEditable());
      // Index -1 means that no entry is chosen. Being editable, such a box shows its own edit
      // text, which has to be empty as well; a box that chose its first entry would show a value
      // nobody read from the console.
      QCOMPARE(l.list->currentIndex(), -1);
      QCOMPARE(l.list->currentText(), QString());
    }
  }

  // The comma comes from the Japanese locale that RunWindowTests makes the default before a window
  // exists. The retry count has its separator switched off and so shows 20000 unbroken.
  void thousandsSeparators() {
    WindowRun run;
    TForm1& w = run.Start();
    // The year box is read-only for the user, but setValue still changes it from code.
    w.Year_UpDown->setValue(1000);
    QCOMPARE(w.Year_UpDown->text(), QStringLiteral("1,000"));
    w.F_No_UpDown->setValue(32767);
    QCOMPARE(w.F_No_UpDown->text(), QStringLiteral("32,767"));
    w.Busy_UpDown->setValue(20000);
    QCOMPARE(w.Busy_UpDown->text(), QStringLiteral("20000"));
  }

  void settingsButtonAppliesAndSaves() {
    WindowRun run;
    TForm1& w = run.Start(PortLink());
    w.Port_Buttons->button(4)->click();
    // Choosing alone changes nothing in force.
    QCOMPARE(w.PAR_info_Edit->text(), U("RETRY:2000回  PORT:$320"));

    QString statusWhileShown;
    // The callback runs while the box counts as shown, which is how the test sees the status line
    // at that moment. It refers to locals of this test and remains installed until the next
    // WindowRun clears it, so no box may be shown between the two.
    MessageBoxes::setOnShown([&](const MessageBoxes::Shown&) { statusWhileShown = w.PAR_info_Edit->text(); });
    QTest::mouseClick(w.Config_OK_Button, Qt::LeftButton);

    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("ポートを$378、リトライ回数を2000回に設定しました。"));
    QCOMPARE(shown[0].caption, U("設定"));
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    // The status line follows once the box is closed.
    QCOMPARE(statusWhileShown, U("RETRY:2000回  PORT:$320"));
    QCOMPARE(w.PAR_info_Edit->text(), U("RETRY:2000回  PORT:$378"));
    QCOMPARE(w.editor().ports().dataPort, 0x378);
    // The second port of a pair is not at a fixed distance from the first: $378 goes with $379,
    // while $320 goes with $322.
    QCOMPARE(w.editor().ports().statusPort, 0x379);
    // The whole file is compared, so the order of the keys counts too, and so do the link settings
    // that the test left alone: a save writes them with their defaults.
    QCOMPARE(
        IniText(run),
        QStringLiteral(
            "[Port]\nPort=4\nRetry=2000\n"
            "[Link]\nKind=port\nGdb=127.0.0.1:2345\nRetroArch=127.0.0.1:55355\nProcess=\nVerify=0\nResume=auto\n"));
  }

  // An emptied retry box is refused, naming it, instead of silently taking
  // its last value; nothing is put in force or saved.
  void settingsButtonRefusesAnEmptiedSpinner() {
    WindowRun run;
    TForm1& w = run.Start(PortLink());
    // A value other than the 2000 in force is set first. If the emptied box fell back to its last
    // value, 140 would turn up in the retry limit below.
    w.Busy_UpDown->setValue(140);
    // The text is cleared in the spinner's inner edit box, as a user would do it.
    w.Busy_UpDown->findChild<QLineEdit*>()->clear();
    QTest::mouseClick(w.Config_OK_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("リトライ回数の欄を 0 から 32767 までの整数として読めないため、何もしませんでした。"));
    QCOMPARE(shown[0].caption, QStringLiteral("ERROR"));
    QCOMPARE(w.PAR_info_Edit->text(), U("RETRY:2000回  PORT:$320"));
    QCOMPARE(w.editor().ports().retryLimit, 2000);
    // No file at all is expected, because the refusal comes before anything is saved.
    QCOMPARE(IniText(run), QStringLiteral("<no file>"));
  }

  void altOPressesTheSettingsButtonOnItsPage() {
    WindowRun run;
    TForm1& w = run.Start();
    // Shortcuts such as Alt+O act in the active window, so the test waits for activation before it
    // sends keys.
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));

    // A pressed mnemonic holds its button down at once and clicks it a
    // moment later; a button not on the page in front is not even held.
    QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
    QVERIFY2(!w.Config_OK_Button->isDown(), "the button is not on the page in front");

    w.TabbedNotebook1->setCurrentIndex(4);
    QTest::keyClick(&w, Qt::Key_O, Qt::AltModifier);
    QVERIFY(w.Config_OK_Button->isDown());
    // The click follows the key press after a short delay, so the check is repeated while events
    // are processed until the box has been recorded.
    QTRY_COMPARE(MessageBoxes::shown().size(), 1);
    // value(0) yields an empty entry if the list is empty, so a missing box fails the comparison
    // instead of ending the program.
    QCOMPARE(TakeMessages().value(0).caption, U("設定"));
  }

  // The columns are the file's text, the button checked afterwards (-1 for none), the status line,
  // the retry count shown and the text of the box after pressing the settings button.
  void settingsFromTheFile_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("spinner");
    QTest::addColumn<QString>("confirmation");
    // The count may be hexadecimal: 0x64 is 100. This row also covers carriage returns at the line
    // ends.
    QTest::newRow("X-T") << QByteArray("[Port]\r\nPort=4\r\nRetry=0x64\r\n") << 4 << U("RETRY:100回  PORT:$378") << 100
                         << U("ポートを$378、リトライ回数を100回に設定しました。");
    // The lower-case section and key are recognised: had they been ignored, button 2 would be
    // checked, as it is without a file. A negative number checks no button, while the port in
    // force stays at $320.
    QTest::newRow("no item") << QByteArray("[port]\nport=-7\n") << -1 << U("RETRY:2000回  PORT:$320") << 2000
                             << U("ポートを$320、リトライ回数を2000回に設定しました。");
    // Numbers above the last button's id are brought down to it, so 9 becomes 4, which is $378.
    QTest::newRow("beyond the items") << QByteArray("[Port]\nPort=9\n") << 4 << U("RETRY:2000回  PORT:$378") << 2000
                                      << U("ポートを$378、リトライ回数を2000回に設定しました。");
  }

  void settingsFromTheFile() {
    QFETCH(QByteArray, ini);
    QFETCH(int, choice);
    QFETCH(QString, status);
    QFETCH(int, spinner);
    QFETCH(QString, confirmation);
    WindowRun run;
    // The file has to exist before Start, which reads it. Passing constData builds a new byte
    // array that ends at the first zero byte; the rows contain none.
    WriteIni(run, ini.constData());
    TForm1& w = run.Start(PortLink());
    QCOMPARE(w.Port_Buttons->checkedId(), choice);
    QCOMPARE(w.PAR_info_Edit->text(), status);
    QCOMPARE(w.Busy_UpDown->value(), spinner);

    // Pressed without a change, the button saves what the page holds:
    // -1 when no item is selected.
    QTest::mouseClick(w.Config_OK_Button, Qt::LeftButton);
    QCOMPARE(TakeMessages().value(0).text, confirmation);
    // After the lower-case row the file has to hold -1, although $320 is in force and named in the
    // box. Case is ignored because the file may keep its own spelling of the key. The line end in
    // the pattern makes the number match whole, so 4 would not be found in 40.
    QVERIFY(IniText(run).contains(QStringLiteral("Port=%1\n").arg(choice), Qt::CaseInsensitive));
  }

  void unreachableLinkStillOpensTheWindow() {
    WindowRun run;
    // The path lies in the run's own temporary folder, where nothing has created such a file.
    TForm1& w = run.Start(RamFileLink(run.path(QStringLiteral("missing.ram"))));
    QVERIFY(!w.editor().linkReady());

    QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, U("カルドレアエディタ"));
    QCOMPARE(shown[0].icon, QMessageBox::NoIcon);
    QVERIFY(shown[0].text.contains(QStringLiteral("missing.ram")));
    // The status line names the image without its folder, followed by the words for a missing
    // link.
    QCOMPARE(w.PAR_info_Edit->text(), U("SIM:missing.ram  リンクなし"));

    // Console buttons say why they cannot work, once per press.
    w.Sikin_Edit->setText(QStringLiteral("12"));
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
    shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].text.startsWith(U("コンソールにつながっていないため、操作できません。\n")));
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    QCOMPARE(w.Sikin_Edit->text(), QStringLiteral("12"));

    // Settings work without a link, and the status line keeps saying so.
    QTest::mouseClick(w.Config_OK_Button, Qt::LeftButton);
    QCOMPARE(w.PAR_info_Edit->text(), U("SIM:missing.ram  リンクなし"));
  }

  // A cartridge whose ports were refused at start is asked for again by the
  // settings button: a user who fixed the permission needs no restart.
  void settingsButtonAsksForTheRefusedPortsAgain() {
    WindowRun run;
    // This has to stand between the constructor, which grants the ports again, and Start, during
    // which the factory looks at the flag.
    SetPortsGranted(false);
    TForm1& w = run.Start(PortLink());
    QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.startsWith(U("I/Oポート$320/$322へのアクセスが許可されていません。")),
             qPrintable(shown[0].text));
    // A new player learns where the demo and the emulators are.
    QVERIFY2(
        shown[0].text.endsWith(U("\n\nカートリッジがなくても試せます。「設定＆ver情報」ページの「接続先」で"
                                 "「デモ（内蔵の模擬コンソール）」を選んでください。エミュレータもそこで選べます。")),
        qPrintable(shown[0].text));
    QCOMPARE(w.PAR_info_Edit->text(), U("PORT:$320  リンクなし"));
    QVERIFY(!w.editor().linkReady());

    // Changing the flag does not reach the open window by itself. The button below makes the
    // editor ask the factory again, which now hands out the simulated cartridge.
    SetPortsGranted(true);
    QTest::mouseClick(w.Config_OK_Button, Qt::LeftButton);
    shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("ポートを$320、リトライ回数を2000回に設定しました。"));
    QVERIFY(w.editor().linkReady());
    QCOMPARE(w.PAR_info_Edit->text(), U("RETRY:2000回  PORT:$320"));
    // Reading the funds proves that the new link works and is not merely reported as ready:
    // 1234567 is the amount in the demo game.
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
    QCOMPARE(w.Sikin_Edit->text(), QStringLiteral("1234567"));
  }

  // Every status text fits its box in the window's own font: a long name is
  // cut in its middle, and "リンクなし" always shows whole.
  void statusTextFitsItsBox_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<bool>("granted");
    QTest::addColumn<QString>("shown");  // empty: cut to fit
    QTest::addColumn<bool>("linked");
    // The largest retry count the spinner allows. To fit the box, the status line then leaves out
    // the counter word and one of the two spaces, as the first row expects.
    const QByteArray widest("[Port]\nPort=4\nRetry=32767\n");
    QTest::newRow("the cartridge, widest pair and count")
        << widest << QStringList{QStringLiteral("--link"), QStringLiteral("port")} << true << U("RETRY:32767 PORT:$378")
        << true;
    QTest::newRow("the cartridge refused") << widest << QStringList{QStringLiteral("--link"), QStringLiteral("port")}
                                           << false << U("PORT:$378  リンクなし") << false;
    // With an empty settings file the address is the default one. It fits whole, and the words for
    // a missing link are not expected after it.
    QTest::newRow("an emulator that cannot be used")
        << QByteArray() << QStringList{QStringLiteral("--link"), QStringLiteral("gdb")} << true
        << U("GDB:127.0.0.1:2345") << true;
    // The address ends in a colon without a port number, so it cannot be used. The exact text is
    // left open, because where a long name is cut depends on the font.
    QTest::newRow("a long emulator host, unusable")
        << QByteArray("[Link]\nGdb=emulator-on-the-living-room-computer.example.org:\n")
        << QStringList{QStringLiteral("--link"), QStringLiteral("gdb")} << true << QString() << false;
    QTest::newRow("a long RAM image name, missing")
        << QByteArray()
        << QStringList{QStringLiteral("--ram"), QStringLiteral("/tmp/a-rather-long-dump-of-the-game.ram")} << true
        << QString() << false;
  }

  void statusTextFitsItsBox() {
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, words);
    QFETCH(bool, granted);
    QFETCH(QString, shown);
    QFETCH(bool, linked);
    WindowRun run;
    WriteIni(run, ini.constData());
    SetPortsGranted(granted);
    LinkWords linkWords;
    // The rows use two forms, --link with a kind and --ram with a file. Another option would be
    // taken for a RAM file here, so a row that needs one needs a branch as well.
    if (words[0] == QStringLiteral("--link")) {
      linkWords.link = words[1].toStdString();
    } else {
      linkWords.ram = words[1].toStdString();
    }
    TForm1& w = run.Start(linkWords);
    // Some rows open a box at start; it is dropped because just the status line matters here.
    TakeMessages();
    const QString text = w.PAR_info_Edit->text();
    if (!shown.isEmpty()) {
      QCOMPARE(text, shown);
    }
    // Checks both directions: without a link the ending must be there in full, even after a cut
    // name, and with one it must be absent.
    QCOMPARE(text.endsWith(U("  リンクなし")), !linked);

    // The style option is filled in by hand, since QLineEdit keeps its own function for this
    // protected. The style then gives the area inside the frame, and the text's width in the box's
    // own font must not exceed that area less 4 pixels.
    QStyleOptionFrame frame;
    frame.initFrom(w.PAR_info_Edit);
    frame.rect = w.PAR_info_Edit->rect();
    frame.lineWidth = w.PAR_info_Edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, w.PAR_info_Edit);
    const int room =
        w.PAR_info_Edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, w.PAR_info_Edit).width() - 4;
    const int needed = w.PAR_info_Edit->fontMetrics().horizontalAdvance(text);
    QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(text).arg(needed).arg(room)));
  }

  // A command line that cannot be run says why in a box as well as on
  // stderr: the editor is mostly started from a menu.
  void usageErrorIsShownInABox() {
    // No WindowRun is made here to clear the recorded boxes, so those left by an earlier test are
    // thrown away first.
    TakeMessages();
    const QStringList arguments = {QStringLiteral("kaldor"),     QStringLiteral("--lang"), QStringLiteral("ja"),
                                   QStringLiteral("--ram"),      QStringLiteral("x.ram"),  QStringLiteral("--gdb"),
                                   QStringLiteral("127.0.0.1:1")};
    // --ram and --gdb contradict each other, so the program returns 2 without running the editor.
    // The --lang ja among the arguments settles the language of the message compared below.
    QCOMPARE(RunEditorProgram(arguments, QStringLiteral("/opt/kaldor/kaldor")), 2);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("--ram と --gdb は別々の接続先の指定なので、一緒には使えません。"));
    QCOMPARE(shown[0].caption, U("カルドレアエディタ"));
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
  }

  // Help where there is nothing to print it to (kaldor.exe started from a
  // command prompt or Explorer): the usage in a box with the information icon.
  void helpIsShownInABoxWithoutAConsole() {
    StartOptions options;
    QString help;
    // For --help the parser leaves the text to show in its last argument; for a refusal the same
    // argument carries the reason.
    QCOMPARE(ParseCommandLine({QStringLiteral("kaldor.exe"), QStringLiteral("--help")}, QString(), options, help),
             CommandLineResult::help);
    TakeMessages();
    // The false goes with the information icon checked below, in contrast to the warning icon of a
    // usage error.
    ShowCommandLineAnswerBox(help, false);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, help);
    QVERIFY2(help.contains(QStringLiteral("--demo")) &&
                 help.contains(QStringLiteral("--link <port|sim|gdb|retroarch|process>")),
             qPrintable(help));
    QCOMPARE(shown[0].caption, U("カルドレアエディタ"));
    QCOMPARE(shown[0].icon, QMessageBox::Information);
  }

  // The link words as kaldor-cli has them, with the same help texts.
  void helpListsTheLinkWords() {
    StartOptions options;
    QString help;
    // The language is shared by the whole program, and the help is worded while it is parsed, so
    // the switch has to come before the call.
    SetLanguage(Language::en);  // the English help
    QCOMPARE(ParseCommandLine({QStringLiteral("kaldor"), QStringLiteral("--help")}, QString(), options, help),
             CommandLineResult::help);
    // Japanese is restored before the loop, so a block missing from the help does not leave later
    // tests in English.
    SetLanguage(Language::ja);
    // Adjacent literals join into one block, and a block has to occur in the help exactly as it
    // stands, with its line breaks, indents and the order of its options. A change of wrapping
    // fails here just as a change of wording does.
    for (const char* lines : {
             "  --link <port|sim|gdb|retroarch|process>  console link: port, sim, gdb,\n"
             "                                           retroarch or process (default: the\n"
             "                                           settings file's, else port)\n",
             "  --ram <FILE>                             simulated console over this 2 MiB\n"
             "                                           RAM image\n",
             "  --gdb <HOST:PORT>                        the emulator's GDB server\n"
             "  --retroarch <HOST:PORT>                  RetroArch's network command port\n"
             "  --process <NAME|PID>                     the emulator's process that runs the\n"
             "                                           game: its process id or the start of\n"
             "                                           its program's name (default: every\n"
             "                                           running emulator is looked through)\n",
             "  --verify                                 read every write back and report a\n"
             "                                           difference\n"
             "  --journal                                journal every write so that it can\n"
             "                                           be undone\n"
             "  --no-journal                             journal no write\n",
         }) {
      QVERIFY2(help.contains(QString::fromUtf8(lines)), qPrintable(help));
    }
  }

  // Qt's own words in the window's language: the edit boxes' menu, the
  // dialogs' buttons.
  void qtSpeaksJapanese() {
    WindowRun run;
    TForm1& w = run.Start();
    // Qt hands the new menu over to the caller, so the pointer owns it and deletes it at the end
    // of the test.
    std::unique_ptr<QMenu> menu(w.Sikin_Edit->createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
      // An action's text can carry its shortcut after a tab, as in "Undo", tab, "Ctrl+Z". The part
      // before the tab is kept, so the platform's keys do not matter.
      texts.append(action->text().section(QLatin1Char('\t'), 0, 0));
    }
    QVERIFY2(texts.contains(U("元に戻す(&U)")), qPrintable(texts.join(QLatin1Char(','))));
    QVERIFY(texts.contains(U("貼り付け(&P)")));
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), U("キャンセル"));
  }

  void closingReleasesTheLinkWithoutAQuestion() {
    WindowRun run;
    TForm1& w = run.Start();
    QVERIFY(w.editor().linkReady());
    // close() is true when the window accepted it. The WindowRun still owns the window object
    // afterwards, so its editor can be asked about the link.
    QVERIFY(w.close());
    QVERIFY(!w.editor().linkReady());
    QVERIFY(TakeMessages().isEmpty());
    QVERIFY(!QFile::exists(run.path(QStringLiteral("kaldor.ini"))));
  }

  void escapedExceptionIsShownAndTheWindowGoesOn() {
    WindowRun run;
    TForm1& w = run.Start();
    // The exception leaves the slot while the click is being delivered. It must become a box
    // before control returns to mouseClick, or it would escape into the test.
    connect(w.Days_W_Button, &QPushButton::clicked, &w, [] { throw std::runtime_error("broken"); });
    QTest::mouseClick(w.Days_W_Button, Qt::LeftButton);

    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    // The box shows the exception's own text with a full stop added, so "broken" becomes
    // "broken.".
    QCOMPARE(shown[0].text, QStringLiteral("broken."));
    QCOMPARE(shown[0].caption, U("カルドレアエディタ"));
    QCOMPARE(shown[0].icon, QMessageBox::Critical);

    // A second button, pressed after the exception, has to do its work as usual: MAX fills in nine
    // nines.
    QTest::mouseClick(w.Sikin_MAX_Button, Qt::LeftButton);
    QCOMPARE(w.Sikin_Edit->text(), QStringLiteral("999999999"));
  }

  // Where the original's author's page and address stood, the about block
  // opens what ships with kaldor: the link picture and the first line the
  // manual, the second the licence; no web address is opened. F1 and the
  // help button open the manual too.
  void aboutLinksOpenTheManualAndTheLicence() {
    WindowRun run;
    TForm1& w = run.Start();
    UrlRecorder recorder;
    // An address with one of these schemes would now reach the recorder instead of the desktop, so
    // the test opens no browser or mail program and can still tell that one was asked for.
    for (const char* scheme : {"https", "http", "mailto", "file"}) {
      QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &recorder, "open");
    }
    w.TabbedNotebook1->setCurrentIndex(4);
    // The windows are looked up anew at each call, since they may not exist before they are first
    // opened; the result is null until then.
    const auto manual = [&w] { return w.findChild<QDialog*>(QStringLiteral("Manual_Window")); };
    const auto licence = [&w] { return w.findChild<QDialog*>(QStringLiteral("Licence_Window")); };
    QCOMPARE(w.URL_Label->text(), U("説明書（F1）"));
    QCOMPARE(w.Email_Label->text(), U("MIT ライセンス"));
    QTest::mouseClick(w.URL_Label, Qt::LeftButton);
    QVERIFY(manual() != nullptr && manual()->isVisible());
    const auto* text = manual()->findChild<QTextBrowser*>();
    QVERIFY(text->toPlainText().startsWith(QStringLiteral("kaldor\n")));
    QVERIFY(text->toPlainText().contains(QStringLiteral("After a crash or a power cut")));
    // Hidden after each way of opening, so that the next check can only succeed if the way just
    // tried showed the manual again.
    manual()->hide();
    QTest::mouseClick(w.Image2, Qt::LeftButton);
    QVERIFY(manual()->isVisible());
    manual()->hide();
    QTest::keyClick(&w, Qt::Key_F1);
    QVERIFY(manual()->isVisible());
    manual()->hide();
    QTest::mouseClick(w.Help_Button, Qt::LeftButton);
    QVERIFY(manual()->isVisible());
    QTest::mouseClick(w.Email_Label, Qt::LeftButton);
    QVERIFY(licence() != nullptr && licence()->isVisible());
    QVERIFY(licence()->findChild<QTextBrowser*>()->toPlainText().startsWith(QStringLiteral("MIT License")));
    QTest::mouseClick(w.Image1, Qt::LeftButton);  // the icon does nothing
    // The handlers hold for the whole program and would still apply in later tests, so they are
    // taken back before the final checks, where a failure would return early.
    for (const char* scheme : {"https", "http", "mailto", "file"}) {
      QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QVERIFY(recorder.opened.isEmpty());
    QCOMPARE(w.findChildren<QDialog*>(QStringLiteral("Manual_Window")).size(), 1);  // one window, shown again
    QVERIFY(TakeMessages().isEmpty());
  }

  // No dialog has run in this program: the first starts in the user's
  // documents, never in the program's folder.
  void fileDialogsStartInTheDocuments() {
    // The start folder is a value of the class, not of a dialog object, so it can be asked for
    // without opening one.
    QCOMPARE(FileDialog::startFolder(), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    QVERIFY(FileDialog::startFolder() != QCoreApplication::applicationDirPath());
  }

  // The year is the game's: shown, never typed into, and the tip says why.
  void theYearIsShownButNotEdited() {
    WindowRun run;
    TForm1& w = run.Start();
    QVERIFY(w.Year_UpDown->isReadOnly());
    QCOMPARE(w.Year_UpDown->buttonSymbols(), QAbstractSpinBox::NoButtons);
    QCOMPARE(w.Year_UpDown->toolTip(), U("年はゲームが進めます。kaldor は読むだけで、書き込みません。"));
    w.Year_UpDown->setFocus();
    // Both ways of changing a spinner by keyboard are tried: a typed digit would alter the number,
    // and the Up key would make it 2. The value has to remain 1.
    QTest::keyClicks(w.Year_UpDown, QStringLiteral("9"));
    QTest::keyClick(w.Year_UpDown, Qt::Key_Up);
    QCOMPARE(w.Year_UpDown->value(), 1);
  }

  // The link words follow the one table both programs are held to; a word
  // that does not fit is refused when it is resolved, as kaldor-cli does.
  void commandLineLinkWords() {
    for (const LinkWordCase& c : LinkWordCases()) {
      // The parser expects the program's name as the first word, as on a real command line, so it
      // is put before the words of the case.
      QStringList arguments{QStringLiteral("kaldor")};
      for (const std::string& word : c.args) {
        arguments.append(QString::fromStdString(word));
      }
      StartOptions options;
      QString message;
      // Parsing succeeds even for the words that the table wants refused, because the parser just
      // collects them; ResolveLink decides whether they fit together and with the saved settings.
      QCOMPARE(ParseCommandLine(arguments, QStringLiteral("/opt/kaldor/kaldor"), options, message),
               CommandLineResult::run);
      // Mismatch describes the difference and is empty when the result fits. Comparing it with an
      // empty text puts that description into the failure message.
      QCOMPARE(QString::fromStdString(Mismatch(c, ResolveLink(options.link, c.saved))), QString());
    }
  }

  // The settings file: beside a program of a build tree (as this test is),
  // as the system writes paths, or the one named, in UTF-8 on every system.
  void commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("runs");
    QTest::addColumn<QString>("ini");  // or, where it does not run, what it says
    const QString program = QStringLiteral("kaldor");
    // The default path is expected with the system's own separators, which are backslashes on
    // Windows. A path given with --ini is expected back exactly as typed.
    const QString beside =
        QDir::toNativeSeparators(QCoreApplication::applicationDirPath() + QStringLiteral("/kaldor.ini"));
    QTest::newRow("beside the program") << QStringList{program} << true << beside;
    QTest::newRow("--ini") << QStringList{program, QStringLiteral("--ini"), QStringLiteral("/tmp/x.ini")} << true
                           << QStringLiteral("/tmp/x.ini");
    QTest::newRow("--ini, not ASCII") << QStringList{program, QStringLiteral("--ini"),
                                                     QString::fromUtf8("/tmp/馬/設定.ini")}
                                      << true << QString::fromUtf8("/tmp/馬/設定.ini");
    QTest::newRow("a stray word") << QStringList{program, QStringLiteral("extra")} << false
                                  << QString::fromUtf8("余分な引数があります: extra");
    QTest::newRow("--lang") << QStringList{program, QStringLiteral("--lang"), QStringLiteral("en")} << true << beside;
    QString codes;
    for (const LanguageRow& row : kLanguageRows) {
      // Adds a separator and a code for each language in the table, so that the list follows
      // directly after "auto" in the message. With the codes ja and en it would read "auto、ja、en".
      // Built from the table, the expectation follows when a language is added. The length is
      // passed along because the code's data need not end in a zero byte.
      codes += QString::fromUtf8("、") + QString::fromUtf8(row.code.data(), qsizetype(row.code.size()));
    }
    QTest::newRow("--lang, not a language")
        << QStringList{program, QStringLiteral("--lang=xx")} << false
        << QString::fromUtf8("--lang には auto") + codes +
               QString::fromUtf8(" のどれかを指定してください（「xx」は使えません）。");
    // The two switches exclude each other in either order; here the negative one comes first,
    // while the message names --journal first.
    QTest::newRow("both journal switches")
        << QStringList{program, QStringLiteral("--no-journal"), QStringLiteral("--journal")} << false
        << QString::fromUtf8("--journal と --no-journal は一緒に使えません。");
    // Qt's reasons in our words.
    QTest::newRow("an unknown option") << QStringList{program, QStringLiteral("--frobnicate")} << false
                                       << QString::fromUtf8("--frobnicate は使えない引数です。");
    // The option is the last word, so nothing follows that could be its value.
    QTest::newRow("a value missing") << QStringList{program, QStringLiteral("--ram")} << false
                                     << QString::fromUtf8("--ram に付ける値がありません。");
    QTest::newRow("a switch given a value")
        << QStringList{program, QStringLiteral("--demo=1")} << false << QString::fromUtf8("--demo は値を取りません。");
  }

  void commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, runs);
    QFETCH(QString, ini);
    StartOptions options;
    QString message;
    // The program path is put into this test's own folder, because the expected settings file of
    // the rows without --ini lies beside it.
    const CommandLineResult result = ParseCommandLine(
        arguments, QCoreApplication::applicationDirPath() + QStringLiteral("/kaldor"), options, message);
    // Compared as true or false, so a result other than run counts as a refusal, whichever it is;
    // the message then tells the cases apart.
    QCOMPARE(result == CommandLineResult::run, runs);
    if (runs) {
      QCOMPARE(options.iniPath, ini.toStdString());
    } else {
      QCOMPARE(message, ini);  // for a refusal: the message
    }
  }
};

}  // namespace kaldor::test

// The test object is created before the application object, which RunWindowTests makes, so it must
// not hold widgets as members: Qt needs the application first. The exit code is the result of
// qExec, which is 0 when no test failed.
int main(int argc, char** argv) {
  kaldor::test::WindowStartTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "window_start_test.moc"
