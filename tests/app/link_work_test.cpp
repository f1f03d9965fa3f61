// The window while the link works: the work runs on the link's thread, the
// window repaints and shows the busy cursor and the progress, drops input but
// for the stop button, stops an emulator's wait when asked or closed, waits
// for the cartridge when closed, and says when a write has completed.

#include <QApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>
#include <string>
#include <thread>

#include "core/retroarch/udp_peers.h"
#include "app/file_dialog.h"
#include "window_fixture.h"

namespace kaldor::test {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

// A RetroArch address where nothing answers, as when RetroArch is not
// running: a port that was free a moment ago.
std::string SilentRetroArch() {
  std::uint16_t port = 0;
  {
    const UdpPeer taken([](const std::string&) { return std::vector<std::string>(); });
    port = taken.port();
  }
  return "127.0.0.1:" + std::to_string(port);
}

LinkWords RetroArchLink(const std::string& address) {
  LinkWords words;
  words.retroarch = address;
  words.journal = false;
  return words;
}

bool Busy() {
  return QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::BusyCursor;
}

const char* kStopped = "の応答を待つのをやめました。\n操作を中止しました。";

}  // namespace

class LinkWorkTest : public QObject {
  Q_OBJECT

 private slots:
  // While RetroArch is waited for, the bar shows the time waited against the
  // three seconds the link gives up after, the cursor is busy, a page button
  // does nothing, and the stop button ends the wait as a failure.
  void anEmulatorsWaitIsShownAndCanBeStopped() {
    WindowRun run;
    const std::string address = SilentRetroArch();
    TForm1& w = run.Start(RetroArchLink(address));
    QVERIFY(w.Stop_Button->isHidden());
    w.Sikin_Edit->setText(QStringLiteral("123"));

    int barBefore = -1;
    bool barMoved = false;
    bool busyWhileWaiting = false;
    bool stopOffered = false;
    WhileWorking probe([&] {
      const int bar = w.PAR_ProgressBar->value();
      if (w.PAR_ProgressBar->maximum() != 3000 || bar <= 0) {
        return false;
      }
      if (barBefore < 0) {
        barBefore = bar;
        return false;
      }
      if (bar == barBefore) {
        return false;
      }
      barMoved = true;
      busyWhileWaiting = Busy();
      stopOffered = w.Stop_Button->isVisible();
      QTest::mouseClick(w.Sikin_MAX_Button, Qt::LeftButton);  // dropped
      QTest::mouseClick(w.Stop_Button, Qt::LeftButton);
      return true;
    });
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);

    QVERIFY(probe.done());
    QVERIFY(barMoved);
    QVERIFY(busyWhileWaiting);
    QVERIFY(stopOffered);
    QCOMPARE(w.Sikin_Edit->text(), QStringLiteral("123"));
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("RetroArch（") + QString::fromStdString(address) + U("）") + U(kStopped));
    QCOMPARE(shown[0].caption, QStringLiteral("ERROR"));
    QVERIFY(w.Stop_Button->isHidden());
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QCOMPARE(w.PAR_ProgressBar->value(), 0);
  }

  // Escape presses the stop button.
  void escapeStopsTheWait() {
    WindowRun run;
    const std::string address = SilentRetroArch();
    TForm1& w = run.Start(RetroArchLink(address));
    WhileWorking probe([&] {
      if (!w.Stop_Button->isVisible()) {
        return false;
      }
      QTest::keyClick(w.Sikin_Edit, Qt::Key_Escape);
      return true;
    });
    QTest::mouseClick(w.Sikin_W_Button, Qt::LeftButton);
    QVERIFY(probe.done());
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.endsWith(U(kStopped)), qPrintable(shown[0].text));
    QVERIFY(!w.PAR_ProgressBar->isTextVisible());  // nothing was written
  }

  // Closed while an emulator is waited for, the window stops the wait and
  // closes without a box.
  void closingStopsAnEmulatorsWait() {
    WindowRun run;
    TForm1& w = run.Start(RetroArchLink(SilentRetroArch()));
    WhileWorking probe([&] {
      if (!w.Stop_Button->isVisible()) {
        return false;
      }
      w.close();
      return true;
    });
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
    QVERIFY(probe.done());
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(TakeMessages().isEmpty());
  }

  // Closed while the cartridge works, the window lets the operation end
  // (a byte is not cut off halfway), then closes; the cartridge offers no
  // stop.
  void closingWaitsForTheCartridge() {
    WindowRun run;
    WriteFile(run.path(QStringLiteral("kaldor.ini")),
              std::vector<std::uint8_t>{'[', 'P', 'o', 'r', 't', ']', '\n', 'R', 'e', 't', 'r', 'y', '=', '9', '9', '9',
                                        '9', '9', '\n'});
    LinkWords words = DemoLink();
    words.simPolls = "50000";  // each byte takes a while
    TForm1& w = run.Start(words);
    w.List_Count_UpDown->setValue(5);
    bool stopOffered = true;
    WhileWorking probe([&] {
      if (!Busy()) {
        return false;
      }
      stopOffered = w.Stop_Button->isVisible();
      w.close();
      return true;
    });
    QTest::mouseClick(w.List_R_Button, Qt::LeftButton);
    QVERIFY(probe.done());
    QVERIFY(!stopOffered);
    QCOMPARE(w.List_Table->rowCount(), 5);  // the read was waited for
    QTRY_VERIFY(!w.isVisible());
    QVERIFY(TakeMessages().isEmpty());
  }

  // The ports are bound, used and released on one thread, not the window's.
  void thePortsAreUsedOnTheLinksThread() {
    static_cast<void>(TakePortThreads());
    {
      WindowRun run;
      TForm1& w = run.Start(PortLink());
      QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
      QTest::mouseClick(w.Days_R_Button, Qt::LeftButton);
      QVERIFY(TakeMessages().isEmpty());
    }
    const std::vector<std::thread::id> threads = TakePortThreads();
    QCOMPARE(threads.size(), std::size_t{4});  // bound, used twice, released
    for (const std::thread::id& id : threads) {
      QVERIFY(id == threads.front());
    }
    QVERIFY(threads.front() != std::this_thread::get_id());
  }

  // A write that completed says so, with the time, until the next
  // operation; a read says nothing.
  void aCompletedWriteIsSaidOnTheBar() {
    WindowRun run;
    TForm1& w = run.Start();
    QVERIFY(!w.PAR_ProgressBar->isTextVisible());
    QTest::mouseClick(w.Sikin_W_Button, Qt::LeftButton);
    QVERIFY(w.PAR_ProgressBar->isTextVisible());
    QVERIFY2(QRegularExpression(U("^書込みました \\d\\d:\\d\\d:\\d\\d$")).match(w.PAR_ProgressBar->format()).hasMatch(),
             qPrintable(w.PAR_ProgressBar->format()));
    QTest::mouseClick(w.Days_R_Button, Qt::LeftButton);
    QVERIFY(!w.PAR_ProgressBar->isTextVisible());
    QVERIFY(TakeMessages().isEmpty());
  }

  // The address box shows where the horse on the page lies: the one read,
  // the one written, none for a horse of a file.
  void theAddressBoxFollowsTheHorseOnThePage() {
    WindowRun run;
    TForm1& w = run.Start();
    w.F_No_UpDown->setValue(2);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    const QString second = w.F_NO_BADR_now_Edit->text();
    QVERIFY(!second.isEmpty());
    const QString horseFile = run.path(QStringLiteral("second.horse"));
    FileDialog::setNextFileName(horseFile);
    QTest::mouseClick(w.F_Dat_FW_Button, Qt::LeftButton);

    w.F_No_UpDown->setValue(3);  // not read: the page still shows horse 2
    QCOMPARE(w.F_NO_BADR_now_Edit->text(), second);
    FileDialog::setNextFileName(horseFile);
    QTest::mouseClick(w.F_Dat_FR_Button, Qt::LeftButton);
    QCOMPARE(w.F_NO_BADR_now_Edit->text(), QString());
    MessageBoxes::setNextAnswer(QMessageBox::Yes);  // horse 2's file over horse 3
    QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
    QVERIFY(!w.F_NO_BADR_now_Edit->text().isEmpty());
    QVERIFY(w.F_NO_BADR_now_Edit->text() != second);
    QCOMPARE(TakeMessages().size(), 3);  // saved, loaded, the question
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::LinkWorkTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "link_work_test.moc"
