// The ranch page on the simulated console: funds and calendar read and
// written by the page's own buttons, a link that stops answering, and the
// progress bar.

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <array>

#include "window_fixture.h"

namespace kaldor::test {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

constexpr std::uint32_t kFunds = 0x800EE8E4;
constexpr std::uint32_t kYear = 0x800EE8E8;
constexpr std::uint32_t kMonthWeek = 0x800EE8EC;

using Bytes = std::vector<std::uint8_t>;

}  // namespace

class RanchPageTest : public QObject {
  Q_OBJECT

 private slots:
  void fundsMaxWriteAndReadBack() {
    WindowRun run;
    TForm1& w = run.Start();
    const Bytes before = Ram(w);

    QTest::mouseClick(w.Sikin_MAX_Button, Qt::LeftButton);
    QCOMPARE(w.Sikin_Edit->text(), QStringLiteral("999999999"));
    QVERIFY2(Ram(w) == before, "MAX alone sends nothing");

    QTest::mouseClick(w.Sikin_W_Button, Qt::LeftButton);
    Bytes expected = before;
    Poke(expected, kFunds, std::array<std::uint8_t, 4>{0xFF, 0xC9, 0x9A, 0x3B});
    QVERIFY(Ram(w) == expected);

    w.Sikin_Edit->setText(QStringLiteral("0"));
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
    QCOMPARE(w.Sikin_Edit->text(), QStringLiteral("999999999"));
    QVERIFY(TakeMessages().isEmpty());
    QCOMPARE(w.PAR_ProgressBar->value(), 0);
  }

  // The number rule of every numeric input: what an input method gives, and
  // groups of three.
  void fundsTextIsReadByTheNumberRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("blanks around") << QStringLiteral("  123 ") << QByteArray("\x7B\0\0\0", 4);
    QTest::newRow("negative") << QStringLiteral("-5") << QByteArray("\xFB\xFF\xFF\xFF", 4);
    QTest::newRow("groups of three") << QStringLiteral("5,000,000") << QByteArray("\x40\x4B\x4C\0", 4);
    QTest::newRow("full-width") << U("　５，０００") << QByteArray("\x88\x13\0\0", 4);
  }

  void fundsTextIsReadByTheNumberRule() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    WindowRun run;
    TForm1& w = run.Start();
    w.Sikin_Edit->setText(text);
    QTest::mouseClick(w.Sikin_W_Button, Qt::LeftButton);
    QCOMPARE(Peek(Ram(w), kFunds, 4), Bytes(bytes.begin(), bytes.end()));
  }

  // Text that is not a number is refused with a box naming the field and
  // what it takes, and nothing is sent: no number shrinks silently.
  void fundsWithoutANumberAreRefused() {
    WindowRun run;
    TForm1& w = run.Start();
    const Bytes before = Ram(w);
    for (const char* text : {"abc", "1e6", "5,00", "12abc", "2147483648"}) {
      w.Sikin_Edit->setText(QString::fromUtf8(text));
      QTest::mouseClick(w.Sikin_W_Button, Qt::LeftButton);
      const QList<MessageBoxes::Shown> shown = TakeMessages();
      QCOMPARE(shown.size(), 1);
      QCOMPARE(shown[0].text,
               U("資金の欄を -2147483648 から 2147483647 までの整数として読めないため、何も送信しませんでした。"));
      QCOMPARE(shown[0].icon, QMessageBox::Warning);
      QVERIFY(Ram(w) == before);
      QCOMPARE(w.Sikin_Edit->text(), QString::fromUtf8(text));
    }
  }

  // A spinner's typed text follows the same rule: a number of its range
  // counts as typed; anything else stays in the box and is refused, naming
  // the box, with nothing sent.
  void spinnerTextIsReadByTheNumberRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("month");  // 0: refused
    QTest::newRow("plain") << QStringLiteral("7") << 7;
    QTest::newRow("blanks and a sign") << U("　+3 ") << 3;
    QTest::newRow("full-width") << U("１２") << 12;
    QTest::newRow("outside the range") << QStringLiteral("13") << 0;
    QTest::newRow("exponent") << QStringLiteral("1e1") << 0;
    QTest::newRow("trailing letters") << QStringLiteral("5abc") << 0;
    QTest::newRow("empty") << QString() << 0;
  }

  void spinnerTextIsReadByTheNumberRule() {
    QFETCH(QString, text);
    QFETCH(int, month);
    WindowRun run;
    TForm1& w = run.Start();
    const Bytes before = Ram(w);
    w.Mon_UpDown->setFocus();
    QLineEdit* const typed = w.Mon_UpDown->findChild<QLineEdit*>();
    typed->selectAll();
    QTest::keyClick(w.Mon_UpDown, Qt::Key_Delete);
    QInputMethodEvent input;  // as an input method hands over what was typed
    input.setCommitString(text);
    QApplication::sendEvent(typed, &input);
    QTest::mouseClick(w.Days_W_Button, Qt::LeftButton);  // the box loses the focus first
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    if (month == 0) {
      QCOMPARE(shown.size(), 1);
      QCOMPARE(shown[0].text, U("月の欄を 1 から 12 までの整数として読めないため、何もしませんでした。"));
      QCOMPARE(shown[0].icon, QMessageBox::Warning);
      QVERIFY(Ram(w) == before);
      QCOMPARE(w.Mon_UpDown->text(), text);  // left as typed, to be mended
      QVERIFY(w.Mon_UpDown->hasFocus());
    } else {
      QVERIFY(shown.isEmpty());
      w.Mon_UpDown->setValue(1);
      QTest::mouseClick(w.Days_R_Button, Qt::LeftButton);
      QCOMPARE(w.Mon_UpDown->value(), month);
    }
  }

  void negativeFundsFromARamFile() {
    WindowRun run;
    const QString ramPath = run.path(QStringLiteral("console.ram"));
    Bytes ram = ZeroRam();
    Poke(ram, kFunds, std::array<std::uint8_t, 4>{0x00, 0x00, 0x00, 0x80});
    WriteFile(ramPath, ram);
    TForm1& w = run.Start(RamFileLink(ramPath));
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
    QCOMPARE(w.Sikin_Edit->text(), QStringLiteral("-2147483648"));
  }

  void calendarReadAndWriteBack() {
    WindowRun run;
    const QString ramPath = run.path(QStringLiteral("console.ram"));
    Bytes ram = ZeroRam();
    Poke(ram, kYear, std::array<std::uint8_t, 2>{0xE8, 0x03});  // 1000
    Poke(ram, kMonthWeek, std::array<std::uint8_t, 1>{0x0D});   // April, week 2
    WriteFile(ramPath, ram);
    TForm1& w = run.Start(RamFileLink(ramPath));

    QTest::mouseClick(w.Days_R_Button, Qt::LeftButton);
    QCOMPARE(w.Year_UpDown->value(), 1000);
    QCOMPARE(w.Year_UpDown->text(), QStringLiteral("1,000"));
    QCOMPARE(w.Mon_UpDown->value(), 4);
    QCOMPARE(w.Week_UpDown->value(), 2);

    // Only the month/week byte is written; the year stays as the console has it.
    w.Year_UpDown->setValue(1999);
    w.Mon_UpDown->setValue(12);
    w.Week_UpDown->setValue(4);
    QTest::mouseClick(w.Days_W_Button, Qt::LeftButton);
    Bytes expected = ram;
    expected[kMonthWeek - 0x80000000u] = 0x2F;
    QVERIFY(Ram(w) == expected);
    // The RAM file holds what the console now holds.
    QVERIFY(ReadFile(ramPath) == expected);
    QVERIFY(TakeMessages().isEmpty());
  }

  void linkThatStopsAnsweringLeavesThePageAndTheWindowGoesOn() {
    WindowRun run;
    LinkWords words = DemoLink();
    words.simFault = "busy=5";
    TForm1& w = run.Start(words);

    int barWhileShown = -1;
    int barMaximumWhileShown = -1;
    MessageBoxes::setOnShown([&](const MessageBoxes::Shown&) {
      barWhileShown = w.PAR_ProgressBar->value();
      barMaximumWhileShown = w.PAR_ProgressBar->maximum();
    });
    QTest::mouseClick(w.Days_R_Button, Qt::LeftButton);

    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("通信に失敗しました。\n操作を中止しました。"));
    QCOMPARE(shown[0].caption, QStringLiteral("ERROR!"));
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    // The bar stands full while the user reads why, and empties after.
    QCOMPARE(barMaximumWhileShown, 2000);
    QCOMPARE(barWhileShown, 2000);
    QCOMPARE(w.PAR_ProgressBar->value(), 0);
    QCOMPARE(w.Year_UpDown->value(), 1);
    QCOMPARE(w.Mon_UpDown->value(), 1);
    QCOMPARE(w.Week_UpDown->value(), 1);

    // The next operation works.
    MessageBoxes::setOnShown({});
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
    QVERIFY(TakeMessages().isEmpty());
    const Bytes funds = Peek(Ram(w), kFunds, 4);
    const auto expected = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(funds[0]) | static_cast<std::uint32_t>(funds[1]) << 8 |
        static_cast<std::uint32_t>(funds[2]) << 16 | static_cast<std::uint32_t>(funds[3]) << 24);
    QCOMPARE(w.Sikin_Edit->text(), QString::number(expected));
  }

  void slowCartridgeMovesTheBarAndLeavesItEmpty() {
    WindowRun run;
    LinkWords words = DemoLink();
    words.simPolls = "40";
    TForm1& w = run.Start(words);
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
    QVERIFY(TakeMessages().isEmpty());
    QCOMPARE(w.PAR_ProgressBar->maximum(), 2000);
    QCOMPARE(w.PAR_ProgressBar->value(), 0);
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::RanchPageTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "ranch_page_test.moc"
