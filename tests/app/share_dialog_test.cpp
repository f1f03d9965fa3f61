// Sharing a horse on the demo console: "共有…" opens the dialog with the
// page's code and card; "コピー" puts the code on the clipboard; "カードを
// 保存…" writes a PNG the core reads back to the same horse, asking before
// it replaces a file; "貼り付け" and Ctrl+V on the page load a code from a
// whole chat message or a card picture from the clipboard onto the page
// without a byte sent to the console, and refuse a text without a code.

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include <string>

#include "app/file_dialog.h"
#include "app/horse_card_picture.h"
#include "app/share_dialog.h"
#include "card_files.h"
#include "core/files/horse_card.h"
#include "core/files/horse_code.h"
#include "core/files/horse_file.h"
#include "window_fixture.h"

namespace kaldor::test {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }

using Bytes = std::vector<std::uint8_t>;

// File offsets of the name index (the record's bytes 2..3), which a loaded
// horse takes from the slot it goes to.
constexpr std::size_t kNameIndexInFile = kHorseNameSize + 2;

// The horse file of a code.
HorseFileBytes CodeBytes(const std::string& code) {
  const FoundHorseCode found = FindHorseCode(code);
  if (found.fault != HorseCodeFault::none) qFatal("not a horse code: %s", code.c_str());
  return found.bytes;
}

// Two horse files alike but for the name index.
bool SameHorse(HorseFileBytes a, HorseFileBytes b) {
  a[kNameIndexInFile] = b[kNameIndexInFile];
  a[kNameIndexInFile + 1] = b[kNameIndexInFile + 1];
  return a == b;
}

std::string PageCode(TForm1& w) {
  HorsePage page;
  w.widgetsToPage(page);
  return w.editor().HorseCode(page);
}

// Demo horse 1 (サクラ) as its code, then horse 0 (ハヤテ) back on the page.
std::string HorseOneCode(TForm1& w) {
  w.F_No_UpDown->setValue(1);
  QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
  const std::string code = PageCode(w);
  w.F_No_UpDown->setValue(0);
  QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
  if (!TakeMessages().isEmpty() || w.F_Name_Edit->text() != U("ハヤテ")) qFatal("demo horses not read");
  return code;
}

ShareDialog* OpenShare(TForm1& w) {
  QTest::mouseClick(w.F_Dat_Share_Button, Qt::LeftButton);
  return w.findChild<ShareDialog*>(QStringLiteral("Share_Dialog"));
}

// What a page holds after a load: the horse the editor shows.
bool PageShowsEditorsHorse(const TForm1& w) {
  HorsePage page;
  w.widgetsToPage(page);
  return page == w.editor().ShownHorse();
}

}  // namespace

class ShareDialogTest : public QObject {
  Q_OBJECT

 private slots:
  void init() { QGuiApplication::clipboard()->clear(); }

  // The dialog shows the page as it stands, edits not yet written included:
  // its code is the editor's code of the page, the card is full size and
  // carries the same code, the preview is the card scaled down.
  void opensWithThePagesCodeAndCard() {
    WindowRun run;
    TForm1& w = run.Start();
    w.TabbedNotebook1->setCurrentIndex(1);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    w.F_SP_N_UpDown->setValue(201);
    ShareDialog* dialog = OpenShare(w);
    QVERIFY(dialog != nullptr);
    QVERIFY(dialog->isVisible());
    QVERIFY(TakeMessages().isEmpty());
    const std::string code = PageCode(w);
    QCOMPARE(dialog->Share_Code_Edit->text(), QString::fromStdString(code));
    QVERIFY(dialog->Share_Code_Edit->isReadOnly());
    QCOMPARE(CodeBytes(code)[kHorseNameSize + 30], 201);  // the speed byte
    QCOMPARE(dialog->card().size(), QSize(kHorseCardWidth, kHorseCardHeight));
    QVERIFY(!dialog->Share_Card_Label->pixmap().isNull());
    QVERIFY(dialog->Share_Card_Label->pixmap().width() < kHorseCardWidth);
    QCOMPARE(ReadQrText(GreyPictureOf(dialog->card())), code);

    // Opened again after an edit: the new page.
    dialog->close();
    w.F_SP_N_UpDown->setValue(202);
    QCOMPARE(OpenShare(w), dialog);
    QCOMPARE(dialog->Share_Code_Edit->text(), QString::fromStdString(PageCode(w)));
    QCOMPARE(ReadQrText(GreyPictureOf(dialog->card())), PageCode(w));
  }

  // A box that reads as no number is named and no dialog opens.
  void aBoxWithoutANumberOpensNoDialog() {
    WindowRun run;
    TForm1& w = run.Start();
    w.TabbedNotebook1->setCurrentIndex(1);
    w.F_Hiro_UpDown->setFocus();
    QLineEdit* const typed = w.F_Hiro_UpDown->findChild<QLineEdit*>();
    typed->selectAll();
    QTest::keyClick(w.F_Hiro_UpDown, Qt::Key_Delete);
    QInputMethodEvent input;  // as an input method hands over what was typed
    input.setCommitString(QStringLiteral("x"));
    QApplication::sendEvent(typed, &input);
    QVERIFY(OpenShare(w) == nullptr);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("疲労の欄を 0 から 100 までの整数として読めないため、何もしませんでした。"));
  }

  void copyPutsExactlyTheCodeOnTheClipboard() {
    WindowRun run;
    TForm1& w = run.Start();
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    ShareDialog* dialog = OpenShare(w);
    QTest::mouseClick(dialog->Share_Copy_Button, Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString::fromStdString(PageCode(w)));
    QVERIFY(TakeMessages().isEmpty());
  }

  // The saved PNG reads back, through the core, to the page's horse file;
  // the user is told where it went.
  void savedCardReadsBackToTheSameHorse() {
    WindowRun run;
    TForm1& w = run.Start();
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    ShareDialog* dialog = OpenShare(w);
    const QString path = run.path(QStringLiteral("ハヤテ.png"));
    FileDialog::setNextFileName(path);
    QTest::mouseClick(dialog->Share_Save_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬カードを %1 に保存しました。").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(shown[0].icon, QMessageBox::Information);

    const Bytes file = ReadFile(path);
    GreyPicture picture;
    QCOMPARE(DecodePicture(file, picture), PictureFault::none);
    QCOMPARE(picture.width, kHorseCardWidth);
    QCOMPARE(picture.height, kHorseCardHeight);
    CurrentHorse read;
    Messages messages;
    QVERIFY(static_cast<bool>(LoadHorseCard(picture, read, messages)));
    QVERIFY(SameHorse(HorseFileBytesOf(read), CodeBytes(PageCode(w))));
    QVERIFY(!QFileInfo::exists(path + QStringLiteral(".kaldor-tmp")));
  }

  // An existing file is replaced only when the user says yes.
  void savingOverAFileAsksFirst_data() {
    QTest::addColumn<bool>("yes");
    QTest::newRow("no") << false;
    QTest::newRow("yes") << true;
  }

  void savingOverAFileAsksFirst() {
    QFETCH(bool, yes);
    WindowRun run;
    TForm1& w = run.Start();
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    ShareDialog* dialog = OpenShare(w);
    const QString path = run.path(QStringLiteral("card.png"));
    const Bytes old = {'o', 'l', 'd'};
    WriteFile(path, old);
    FileDialog::setNextFileName(path);
    MessageBoxes::setNextAnswer(yes ? QMessageBox::Yes : QMessageBox::No);
    QTest::mouseClick(dialog->Share_Save_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), yes ? 2 : 1);
    QCOMPARE(shown[0].text, U("「%1」はすでにあります。\n置き換えますか？").arg(QDir::toNativeSeparators(path)));
    QCOMPARE(shown[0].icon, QMessageBox::Question);
    const Bytes now = ReadFile(path);
    if (!yes) {
      QVERIFY(now == old);
      return;
    }
    GreyPicture picture;
    QCOMPARE(DecodePicture(now, picture), PictureFault::none);
    QCOMPARE(QString::fromStdString(ReadQrText(picture)), QString::fromStdString(PageCode(w)));
  }

  // A whole chat message, its code broken over two lines, loads onto the
  // page as a horse file would; the console is not touched; the dialog
  // then shows the loaded horse.
  void pastingAChatMessageLoadsItsHorse() {
    WindowRun run;
    TForm1& w = run.Start();
    w.TabbedNotebook1->setCurrentIndex(1);
    const std::string code = HorseOneCode(w);
    const Bytes console = Ram(w);
    w.F_NO_BADR_now_Edit->setText(QStringLiteral("800F1370"));
    ShareDialog* dialog = OpenShare(w);
    const std::string message =
        "見てこれ、うちのサクラ！\n" + code.substr(0, 90) + "\r\n" + code.substr(90) + "\nよろしく";
    QGuiApplication::clipboard()->setText(QString::fromStdString(message));
    QTest::mouseClick(dialog->Share_Paste_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬データ読込完了"));
    QCOMPARE(w.F_Name_Edit->text(), U("サクラ"));
    QVERIFY(SameHorse(HorseFileBytesOf(w.editor().horse()), CodeBytes(code)));
    QVERIFY(PageShowsEditorsHorse(w));
    QVERIFY(w.F_NO_BADR_now_Edit->text().isEmpty());
    QVERIFY(Ram(w) == console);
    QCOMPARE(dialog->Share_Code_Edit->text(), QString::fromStdString(PageCode(w)));
  }

  // A text without a code is refused, saying why; the page stays.
  void pastingATextWithoutACodeIsRefused() {
    WindowRun run;
    TForm1& w = run.Start();
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    HorsePage before;
    w.widgetsToPage(before);
    ShareDialog* dialog = OpenShare(w);
    QGuiApplication::clipboard()->setText(U("今日はいい天気"));
    QTest::mouseClick(dialog->Share_Paste_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬コードが見つかりません。KALDOR1- で始まるコードを貼り付けてください。"));
    QCOMPARE(shown[0].caption, U("馬コード"));
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    HorsePage after;
    w.widgetsToPage(after);
    QVERIFY(after == before);
  }

  // A card picture on the clipboard loads its horse; a picture of odd width
  // (Qt pads its rows) and a transparent ground (seen over white) too.
  void pastingACardPictureLoadsItsHorse_data() {
    QTest::addColumn<bool>("framed");
    QTest::newRow("card") << false;
    QTest::newRow("odd width, transparent frame") << true;
  }

  void pastingACardPictureLoadsItsHorse() {
    QFETCH(bool, framed);
    WindowRun run;
    TForm1& w = run.Start();
    w.TabbedNotebook1->setCurrentIndex(1);
    const std::string code = HorseOneCode(w);
    const Bytes console = Ram(w);
    CurrentHorse sakura;
    Messages messages;
    QVERIFY(static_cast<bool>(LoadHorseCode(code, sakura, messages)));
    HorsePage page;
    ShowHorse(sakura, page);
    QImage picture = DrawHorseCard(page, code);
    if (framed) {
      QImage frame(kHorseCardWidth + 61, kHorseCardHeight + 33, QImage::Format_ARGB32);
      frame.fill(Qt::transparent);
      QPainter painter(&frame);
      painter.drawImage(31, 17, picture);
      painter.end();
      picture = frame;
    }
    QGuiApplication::clipboard()->setImage(picture);
    ShareDialog* dialog = OpenShare(w);
    QTest::mouseClick(dialog->Share_Paste_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬データ読込完了"));
    QVERIFY(SameHorse(HorseFileBytesOf(w.editor().horse()), CodeBytes(code)));
    QCOMPARE(w.F_Name_Edit->text(), U("サクラ"));
    QVERIFY(Ram(w) == console);
  }

  // A saved card opens with the horse file button, as a horse file does.
  void aCardOpensAsAHorseFile() {
    WindowRun run;
    TForm1& w = run.Start();
    w.TabbedNotebook1->setCurrentIndex(1);
    const std::string code = HorseOneCode(w);
    const Bytes console = Ram(w);
    CurrentHorse sakura;
    Messages messages;
    QVERIFY(static_cast<bool>(LoadHorseCode(code, sakura, messages)));
    const QString path = run.path(QStringLiteral("サクラ.png"));
    const QByteArray png = HorseCardPng(sakura);
    WriteFile(path, Bytes(png.begin(), png.end()));
    FileDialog::setNextFileName(path);
    QTest::mouseClick(w.F_Dat_FR_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬データ読込完了"));
    QCOMPARE(w.F_Name_Edit->text(), U("サクラ"));
    QVERIFY(SameHorse(HorseFileBytesOf(w.editor().horse()), CodeBytes(code)));
    QVERIFY(PageShowsEditorsHorse(w));
    QVERIFY(Ram(w) == console);
  }

  // Ctrl+V on the page loads the clipboard's horse where no box that takes
  // typing has the focus; the address box and a spinner take the paste
  // themselves.
  void ctrlVOnThePageLoadsTheHorse() {
    WindowRun run;
    TForm1& w = run.Start();
    w.TabbedNotebook1->setCurrentIndex(1);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    const std::string code = HorseOneCode(w);
    const Bytes console = Ram(w);

    QGuiApplication::clipboard()->setText(QStringLiteral("123"));
    w.F_SP_N_UpDown->setFocus();
    w.F_SP_N_UpDown->selectAll();
    QTest::keyClick(w.F_SP_N_UpDown, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(TakeMessages().isEmpty());
    QCOMPARE(w.F_SP_N_UpDown->text(), QStringLiteral("123"));

    QGuiApplication::clipboard()->setText(QString::fromStdString(code));
    w.F_NO_BADR_Edit->setFocus();
    w.F_NO_BADR_Edit->selectAll();
    QTest::keyClick(w.F_NO_BADR_Edit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(TakeMessages().isEmpty());
    QCOMPARE(w.F_NO_BADR_Edit->text(), QString::fromStdString(code));
    QCOMPARE(w.F_Name_Edit->text(), U("ハヤテ"));

    w.F_Dat_R_Button->setFocus();
    QTest::keyClick(w.F_Dat_R_Button, Qt::Key_V, Qt::ControlModifier);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬データ読込完了"));
    QCOMPARE(w.F_Name_Edit->text(), U("サクラ"));
    QVERIFY(SameHorse(HorseFileBytesOf(w.editor().horse()), CodeBytes(code)));
    QVERIFY(Ram(w) == console);

    // On another page it does nothing.
    w.TabbedNotebook1->setCurrentIndex(0);
    w.Sikin_R_Button->setFocus();
    QTest::keyClick(w.Sikin_R_Button, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(TakeMessages().isEmpty());
  }
};

}  // namespace kaldor::test

int main(int argc, char** argv) {
  kaldor::test::ShareDialogTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "share_dialog_test.moc"
