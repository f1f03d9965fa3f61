// The pages "馬一覧" and "書込履歴" on the simulated console with the demo
// game: every horse read at once and one picked for the horse page; a write
// journaled and undone from the page.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QDateTime>
#include <QScrollBar>
#include <QTest>

#include "window_fixture.h"

namespace kaldor::test {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QStringList Row(const QTableWidget* table, int row) {
  QStringList cells;
  for (int column = 0; column < table->columnCount(); ++column) {
    const QTableWidgetItem* item = table->item(row, column);
    cells.append(item != nullptr ? item->text() : QStringLiteral("<none>"));
  }
  return cells;
}

}  // namespace

class ListPageTest : public QObject {
  Q_OBJECT

 private slots:
  void pagesFitTheWindow() {
    WindowRun run;
    TForm1& w = run.Start();
    QCOMPARE(w.size(), QSize(489, 429));
    QVERIFY(w.TabbedNotebook1->tabBar()->sizeHint().width() <= w.TabbedNotebook1->width());
    for (QWidget* control :
         std::initializer_list<QWidget*>{w.List_Table, w.Journal_Table, w.List_R_Button, w.Journal_Undo_Button}) {
      QVERIFY2(control->parentWidget()->rect().contains(control->geometry()), qPrintable(control->objectName()));
    }
    QCOMPARE(w.List_Count_UpDown->value(), 32);
    QCOMPARE(w.List_From_UpDown->value(), 0);

    // The listed fields under the horse page's words, each as wide as the
    // page was laid out for.
    QStringList headers;
    QList<int> widths;
    for (int column = 0; column < w.List_Table->columnCount(); ++column) {
      headers.append(w.List_Table->horizontalHeaderItem(column)->text());
      widths.append(w.List_Table->columnWidth(column));
    }
    QCOMPARE(headers, (QStringList{U("番号"), U("馬名"), U("年齢"), U("性別"), U("毛色"), U("スピード"), U("スタミナ"),
                                   U("勝負根性"), U("気性"), U("調子"), U("疲労")}));
    QCOMPARE(widths, (QList<int>{36, 104, 34, 34, 70, 56, 56, 56, 48, 34, 34}));
  }

  void listShowsEveryHorseAndAPickReadsIt() {
    WindowRun run;
    TForm1& w = run.Start();
    w.TabbedNotebook1->setCurrentWidget(w.List_Table->parentWidget());
    w.List_Count_UpDown->setValue(10);
    QTest::mouseClick(w.List_R_Button, Qt::LeftButton);
    QVERIFY(TakeMessages().isEmpty());
    QCOMPARE(w.List_Table->rowCount(), 10);
    QCOMPARE(Row(w.List_Table, 1),
             (QStringList{QStringLiteral("1"), U("サクラ"), QStringLiteral("3"), U("牝"), U("白毛"),
                          QStringLiteral("90/120"), QStringLiteral("80/110"), QStringLiteral("70/100"),
                          QStringLiteral("60/90"), QStringLiteral("12"), QStringLiteral("5")}));
    QCOMPARE(w.List_Place_Label->text(), QStringLiteral("800F1370  a-0x960"));
    // Horses 0-7 are the demo's; 8 on are records of zeros: their number,
    // "（空き）" and nothing else, greyed.
    QVERIFY(w.List_Table->item(7, 1)->toolTip().isEmpty());
    QCOMPARE(w.List_Table->item(8, 1)->toolTip(), U("空き（データが全部0）"));
    QStringList empty = {QStringLiteral("8"), U("（空き）")};
    while (empty.size() < w.List_Table->columnCount()) empty.append(QString());
    QCOMPARE(Row(w.List_Table, 8), empty);

    // Sorted by speed, fastest first: horse 4 (130), then horse 0 (110).
    w.List_Table->sortItems(5, Qt::DescendingOrder);
    QCOMPARE(w.List_Table->item(0, 0)->text(), QStringLiteral("4"));
    QCOMPARE(w.List_Table->item(1, 0)->text(), QStringLiteral("0"));

    // Enter on a row: the horse page reads that horse.
    int rowOfThree = -1;
    for (int row = 0; row < w.List_Table->rowCount(); ++row) {
      if (w.List_Table->item(row, 0)->text() == QStringLiteral("3")) rowOfThree = row;
    }
    w.List_Table->setCurrentCell(rowOfThree, 1);
    w.List_Table->setFocus();
    QTest::keyClick(w.List_Table, Qt::Key_Return);
    QCOMPARE(w.TabbedNotebook1->currentIndex(), 1);
    QCOMPARE(w.F_No_UpDown->value(), 3);
    QCOMPARE(w.F_Name_Edit->text(), U("ショウリ！"));
    QCOMPARE(w.F_NO_BADR_now_Edit->text(), QStringLiteral("800EF750"));

    // A double click does the same.
    w.TabbedNotebook1->setCurrentWidget(w.List_Table->parentWidget());
    QVERIFY(QTest::qWaitForWindowExposed(w.List_Table->viewport()));
    const QRect cell = w.List_Table->visualItemRect(w.List_Table->item(0, 1));
    // As a mouse does it: a click, then the second click of the pair.
    QTest::mouseClick(w.List_Table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(w.List_Table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QCOMPARE(w.F_No_UpDown->value(), 4);
    QCOMPARE(w.F_Name_Edit->text(), U("ヴィクトリーロード"));
    QVERIFY(TakeMessages().isEmpty());
  }

  void aListThatWouldLeaveMainRamIsRefused() {
    WindowRun run;
    TForm1& w = run.Start();
    w.F_NO_BADR_Edit->setText(QStringLiteral("80200000"));
    QTest::mouseClick(w.List_R_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].text.startsWith(U("アドレス 80200000 からの 92 バイト")), qPrintable(shown[0].text));
    QCOMPARE(w.List_Table->rowCount(), 0);
  }

  void journalPageUndoesTheChosenWrite() {
    WindowRun run;
    LinkWords words = DemoLink();
    words.journal = true;
    TForm1& w = run.Start(words);
    QVERIFY(w.Journal_CheckBox->isChecked());
    w.Sikin_Edit->setText(QStringLiteral("42"));
    QTest::mouseClick(w.Sikin_W_Button, Qt::LeftButton);
    w.Mon_UpDown->setValue(12);
    QTest::mouseClick(w.Days_W_Button, Qt::LeftButton);
    QVERIFY(TakeMessages().isEmpty());

    w.TabbedNotebook1->setCurrentWidget(w.Journal_Table->parentWidget());
    QCOMPARE(w.Journal_Table->rowCount(), 2);
    // Newest first, each with what it changed.
    QCOMPARE(w.Journal_Table->item(0, 3)->text(), U("年月週 4月2週 → 12月1週"));
    QCOMPARE(w.Journal_Table->item(1, 3)->text(), U("資金 1,234,567 → 42"));
    QCOMPARE(w.Journal_Table->item(1, 2)->text(), QStringLiteral("DEMO"));
    // The demo's journal is this run's own.
    QCOMPARE(w.Journal_File_Label->text(), QString::fromStdString(w.editor().journal().path()));
    QVERIFY(w.Journal_File_Label->text() != run.path(QStringLiteral("kaldor-journal.jsonl")));

    w.Journal_Table->selectRow(1);
    QTest::mouseClick(w.Journal_Undo_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("書込履歴 1 番（資金）を元に戻しました。"));
    QCOMPARE(w.Journal_Table->rowCount(), 3);
    QCOMPARE(w.Journal_Table->item(0, 3)->text(), U("元に戻す: 資金 42 → 1,234,567"));
    QCOMPARE(w.Journal_Table->item(0, 4)->text(), QStringLiteral("#1"));
    // The newest entry and every column of it in view, its time the user's.
    QCOMPARE(w.Journal_Table->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(w.Journal_Table->rowAt(0), 0);
    const QDateTime written =
        QDateTime::fromString(w.Journal_Table->item(0, 1)->text(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QVERIFY2(written.isValid(), qPrintable(w.Journal_Table->item(0, 1)->text()));
    QVERIFY(qAbs(written.secsTo(QDateTime::currentDateTime())) < 600);

    w.Sikin_Edit->setText(QStringLiteral("0"));
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
    QCOMPARE(w.Sikin_Edit->text(), QStringLiteral("1234567"));
  }

  // Where the link journals nothing, the page says so, and where to change it.
  void journalPageSaysWhenTheLinkJournalsNothing() {
    WindowRun run;
    TForm1& w = run.Start();
    w.TabbedNotebook1->setCurrentWidget(w.Journal_Table->parentWidget());
    QCOMPARE(w.Journal_File_Label->text(), U("この接続では記録していません（設定で入れられます）"));
    QCOMPARE(w.Journal_File_Label->toolTip(), QString::fromStdString(w.editor().journal().path()));
    QCOMPARE(w.Journal_Table->rowCount(), 0);
  }

  // The demo journals nothing unless asked; an emulator chosen on the page
  // brings its own default, which the box shows.
  void journalBoxFollowsTheLinkChosen() {
    WindowRun run;
    TForm1& w = run.Start();
    QVERIFY(!w.Journal_CheckBox->isChecked());
    w.Link_ComboBox->setCurrentIndex(w.Link_ComboBox->findData(static_cast<int>(LinkKind::gdb)));
    QVERIFY(w.Journal_CheckBox->isChecked());
    w.Link_ComboBox->setCurrentIndex(w.Link_ComboBox->findData(static_cast<int>(LinkKind::sim)));
    QVERIFY(!w.Journal_CheckBox->isChecked());
    QVERIFY(w.Link_GroupBox->rect().contains(w.Journal_CheckBox->geometry()));
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::ListPageTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "list_page_test.moc"
