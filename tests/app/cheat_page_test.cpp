// Saving a write as cheat codes from the window: the buttons of the ranch
// and horse pages with the dialog answered through its hook, and the real
// dialog driven as a user would, its file type and once/held choice.

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>

#include "app/file_dialog.h"
#include "window_fixture.h"

namespace kaldor::test {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

QString ReadText(const QString& path) {
  const std::vector<std::uint8_t> bytes = ReadFile(path);
  return QString::fromUtf8(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

}  // namespace

class CheatPageTest : public QObject {
  Q_OBJECT

 private slots:
  // The demo holds funds 1,234,567 (0x0012D687) and month 4, week 2.
  void ranchWritesBecomeCheatFilesAndNothingIsSent() {
    WindowRun run;
    TForm1& w = run.Start();
    const std::vector<std::uint8_t> before = Ram(w);

    w.Sikin_Edit->setText(QStringLiteral("1000000"));
    FileDialog::setNextCheatChoice(CheatChoice{run.path("funds.txt"), CheatFormat::codes, CheatMode::hold});
    QTest::mouseClick(w.Sikin_Cheat_Button, Qt::LeftButton);
    // The dialog offers a name of what is saved, with the last type's suffix.
    QCOMPARE(FileDialog::offeredCheatName(), QStringLiteral("kaldor-funds.cht"));
    QCOMPARE(ReadText(run.path("funds.txt")), QStringLiteral("800EE8E4 4240\n300EE8E6 000F\n"));
    QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].caption, U("チートコード"));
    QCOMPARE(shown[0].text,
             U("チートコードを ") + QDir::toNativeSeparators(run.path("funds.txt")) +
                 U(" に保存しました。\nエミュレータのチート入力欄か、チートカートリッジに1行ずつ入力してください。"));

    w.Mon_UpDown->setValue(5);
    w.Week_UpDown->setValue(1);
    FileDialog::setNextCheatChoice(CheatChoice{run.path("game.cht"), CheatFormat::pcsx, CheatMode::once});
    QTest::mouseClick(w.Days_Cheat_Button, Qt::LeftButton);
    QCOMPARE(FileDialog::offeredCheatName(), QStringLiteral("kaldor-calendar.txt"));
    QCOMPARE(ReadText(run.path("game.cht")), U("[*kaldor 年月週 5月1週]\nD00EE8EC 000D\n800EE8EC 0010\n"));
    TakeMessages();

    // A cancelled dialog reads nothing and saves nothing.
    FileDialog::setNextCheatChoice(std::nullopt);
    QTest::mouseClick(w.Sikin_Cheat_Button, Qt::LeftButton);
    QVERIFY(TakeMessages().isEmpty());

    QVERIFY2(Ram(w) == before, "a cheat is saved, never sent");
    QTest::mouseClick(w.Sikin_R_Button, Qt::LeftButton);
    QCOMPARE(w.Sikin_Edit->text(), QStringLiteral("1234567"));
  }

  void horseEditBecomesACheatOfOnlyWhatChanges() {
    WindowRun run;
    TForm1& w = run.Start();
    w.F_No_UpDown->setValue(3);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    const std::vector<std::uint8_t> before = Ram(w);
    w.F_SP_N_UpDown->setValue(200);
    FileDialog::setNextCheatChoice(CheatChoice{run.path("horse.cht"), CheatFormat::retroarch, CheatMode::once});
    QTest::mouseClick(w.F_Dat_Cheat_Button, Qt::LeftButton);
    QCOMPARE(FileDialog::offeredCheatName(), QStringLiteral("kaldor-horse3.cht"));
    QCOMPARE(ReadText(run.path("horse.cht")),
             U("cheats = 1\n\ncheat0_desc = \"kaldor 馬3 ショウリ！ スピード 200\"\n"
               "cheat0_code = \"D00EF76E 6464+800EF76E 64C8\"\ncheat0_enable = true\n"));
    QVERIFY(Ram(w) == before);
    TakeMessages();

    // Nothing to change: told, and no file.
    FileDialog::setNextCheatChoice(CheatChoice{run.path("same.cht"), CheatFormat::duckstation, CheatMode::once});
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    QTest::mouseClick(w.F_Dat_Cheat_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text,
             U("PSのメモリはすでにこの内容のため、チートコードにする変更がありません。何も出力していません。"));
    QVERIFY(!QFile::exists(run.path("same.cht")));

    // Writing afterwards sends again.
    w.F_SP_N_UpDown->setValue(150);
    QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
    QCOMPARE(Ram(w)[0x0EF76E], 150);
  }

  // The real dialog: the emulator as the file type, a name typed without a
  // suffix gets the type's, and the once/held choice stands in it.
  void theDialogTakesFileTypeAndMode() {
    WindowRun run;
    TForm1& w = run.Start();
    bool seen = false;
    // Should a check below fail, the dialog still goes, and the test with it.
    QTimer::singleShot(5000, [] {
      if (auto* open = qobject_cast<QDialog*>(QApplication::activeModalWidget())) open->reject();
    });
    QTimer::singleShot(0, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog != nullptr);
      QCOMPARE(dialog->nameFilters(),
               (QStringList{U("RetroArch (*.cht)"), U("DuckStation (*.cht)"), U("PCSX-R / PCSX ReARMed (*.cht)"),
                            U("ePSXe (*.txt)"), U("コードのみ、1行に1つ (*.txt)")}));
      auto* mode = dialog->findChild<QComboBox*>(QStringLiteral("Cheat_Mode_ComboBox"));
      QVERIFY(mode != nullptr);
      QCOMPARE(mode->currentIndex(), 0);
      QCOMPARE(QFileInfo(dialog->selectedFiles().value(0)).fileName(), QStringLiteral("kaldor-funds.cht"));
      mode->setCurrentIndex(1);
      dialog->selectNameFilter(U("DuckStation (*.cht)"));
      emit dialog->filterSelected(U("DuckStation (*.cht)"));
      dialog->setDirectory(run.path(QString()));
      dialog->selectFile(QStringLiteral("SLPS-00000"));
      seen = true;
      auto* buttons = dialog->findChild<QDialogButtonBox*>();
      QVERIFY(buttons != nullptr);
      buttons->button(QDialogButtonBox::Save)->click();
    });
    const std::optional<CheatChoice> choice = FileDialog::getSaveCheatFile(&w, QStringLiteral("kaldor-funds"));
    QVERIFY(seen);
    QVERIFY(choice.has_value());
    QCOMPARE(QFileInfo(choice->path).fileName(), QStringLiteral("SLPS-00000.cht"));
    QCOMPARE(static_cast<int>(choice->format), static_cast<int>(CheatFormat::duckstation));
    QCOMPARE(static_cast<int>(choice->mode), static_cast<int>(CheatMode::hold));
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::CheatPageTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "cheat_page_test.moc"
