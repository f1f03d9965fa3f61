// The horse page on the simulated console: reading, editing and writing a
// horse, "全てMAX", the return-to-normal box, horse files and old-format
// imports with their messages, and a link that stops answering.

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "app/file_dialog.h"
#include "app/horse_field_places.h"
#include "app/window_texts.h"
#include "core/game/horse_fields.h"
#include "core/game/horse_transfer.h"
#include "window_fixture.h"

namespace kaldor::test {

namespace {

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
QString Q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint32_t kHorseOne = 0x800F0A10;       // base 800F1370, number 1, "a-0x960"
constexpr std::uint32_t kNameSlotThree = 0x800EF482;  // name slot 3
// These three are byte offsets into the 92-byte record. Added to kHorseOne they give a console
// address; with 80000000h taken off as well they give an index into a RAM image.
constexpr std::size_t kSpeed = 30;
constexpr std::size_t kCoatColour = 5;
constexpr std::size_t kSpecialState = 47;

// A horse whose every field lies inside its control's range, so that a read
// and a write without edits give the same bytes; the bytes the editor does
// not understand carry a pattern.
Bytes TestRecord() {
  Bytes record(92);
  for (std::size_t i = 0; i < record.size(); ++i) {
    record[i] = static_cast<std::uint8_t>(0x40 + i);
  }
  const std::pair<std::size_t, std::uint8_t> fields[] = {
      {2, 3},     {3, 0},                          // name slot 3
      {4, 0x05},                                   // age 2, 牝
      {5, 0xA7},                                   // 白毛, high bits kept
      {29, 0xAC},                                  // base weight 600
      {30, 90},   {31, 80},  {32, 70},  {33, 60},  // abilities
      {34, 50},   {35, 2},                         // jockey priority, growth type
      {36, 120},  {37, 110}, {38, 100}, {39, 90},  // their maxima
      {40, 5},    {41, 7},   {42, 60},             // dirt, health, fatigue recovery
      {46, 0x3C},                                  // condition 12
      {47, 3},                                     // special state
      {86, 0xFE},                                  // current weight 596
      {87, 5},                                     // fatigue
  };
  for (const auto& [offset, value] : fields) {
    record[offset] = value;
  }
  return record;
}

// A name slot is nine bytes. The shown name ends at the zero, but the bytes behind it are not
// zero, so the comparison with a saved horse file also proves that the whole slot is carried and
// not just the visible part.
const Bytes kTestName = {0x24, 0x21, 0x42, 0x00, 0x25, 0x26, 0x27, 0x28, 0x29};  // サクラ

// A RAM image with the test horse as horse 1 and its name in slot 3.
Bytes TestRam() {
  // Both pokes are needed: bytes 2 and 3 of the record name slot 3, so the name that a read shows
  // comes from a different address than the record itself.
  Bytes ram = ZeroRam();
  Poke(ram, kHorseOne, TestRecord());
  Poke(ram, kNameSlotThree, kTestName);
  return ram;
}

// A field's control, by the name its place on the page gives; nullptr for
// a field without a place or a control.
QWidget* ControlOf(const TForm1& w, const HorseField& field) {
  const HorseFieldPlace* place = FindHorseFieldPlace(field.key);
  return place != nullptr ? w.findChild<QWidget*>(QString::fromLatin1(place->name)) : nullptr;
}

Bytes Concat(const Bytes& a, const Bytes& b) {
  Bytes out = a;
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

}  // namespace

class HorsePageTest : public QObject {
  Q_OBJECT

 private:
  // A window on the test RAM image, horse 1 chosen.
  TForm1& StartOnTestRam(WindowRun& run) {
    // The image has to be on disk before Start opens the link on it. Choosing horse 1 does not
    // read it; a test that needs the horse in the editor clicks the read button itself.
    const QString ramPath = run.path(QStringLiteral("console.ram"));
    WriteFile(ramPath, TestRam());
    TForm1& w = run.Start(RamFileLink(ramPath));
    w.TabbedNotebook1->setCurrentIndex(1);
    w.F_No_UpDown->setValue(1);
    return w;
  }

  // The trace callback keeps a reference to the caller's counter. Tests install it after their
  // first read, so that the count covers only what follows and a final zero means that nothing
  // went over the link.
  static void CountExchanges(TForm1& w, int& count) {
    w.editor().SetTrace([&count](std::string_view) { ++count; });
  }

 private slots:
  // The wheel turns a spinner or a list only while it has the focus: over
  // a dense page, scrolling must not edit what lies under the pointer.
  void wheelTurnsOnlyTheFocusedControl() {
    WindowRun run;
    TForm1& w = run.Start();
    // The page has to be the current one and the window active before setFocus can really give a
    // control the focus; without the wait the second half of the test would depend on the window
    // system's timing.
    w.TabbedNotebook1->setCurrentIndex(1);
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.F_SP_N_UpDown->setValue(10);
    w.F_Sei_ComboBox->setCurrentIndex(1);
    const auto wheelOver = [](QWidget* control) {
      const QPointF at(control->width() / 2.0, control->height() / 2.0);
      // An angle of 120 is one notch away from the user. The event is sent straight to the
      // control, so the real pointer's place does not matter.
      QWheelEvent up(at, control->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
      QApplication::sendEvent(control, &up);
    };

    // The focus is parked on a third control, so neither the spinner nor the list has it when the
    // wheel turns over them.
    w.F_Age_UpDown->setFocus();
    wheelOver(w.F_SP_N_UpDown);
    wheelOver(w.F_Sei_ComboBox);
    QCOMPARE(w.F_SP_N_UpDown->value(), 10);
    QCOMPARE(w.F_Sei_ComboBox->currentIndex(), 1);

    w.F_SP_N_UpDown->setFocus();
    wheelOver(w.F_SP_N_UpDown);
    QCOMPARE(w.F_SP_N_UpDown->value(), 11);
    // One notch up adds 1 to a spinner, 10 to 11, but moves a list to the entry before, 1 to 0.
    // Starting the list at 1 leaves it room to move.
    w.F_Sei_ComboBox->setFocus();
    wheelOver(w.F_Sei_ComboBox);
    QCOMPARE(w.F_Sei_ComboBox->currentIndex(), 0);
  }

  void readShowsTheHorse() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);

    QVERIFY(TakeMessages().isEmpty());
    QCOMPARE(w.F_NO_BADR_now_Edit->text(), QStringLiteral("800F0A10"));
    QCOMPARE(w.F_Name_Edit->text(), U("サクラ"));
    QCOMPARE(w.F_Sei_ComboBox->currentText(), U("牝"));
    QCOMPARE(w.F_Col_ComboBox->currentText(), U("白毛"));
    QCOMPARE(w.F_Jotai_CheckBox->isChecked(), false);
    QCOMPARE(SpinnersDiffering({
                 {w.F_Age_UpDown, 2},
                 {w.F_KTaiju_UpDown, 600},
                 {w.F_GTaiju_UpDown, 596},
                 {w.F_SP_N_UpDown, 90},
                 {w.F_SP_M_UpDown, 120},
                 {w.F_ST_N_UpDown, 80},
                 {w.F_ST_M_UpDown, 110},
                 {w.F_SK_N_UpDown, 70},
                 {w.F_SK_M_UpDown, 100},
                 {w.F_KS_N_UpDown, 60},
                 {w.F_KS_M_UpDown, 90},
                 {w.F_Con_UpDown, 12},
                 {w.F_Hiro_UpDown, 5},
                 {w.F_Kai_UpDown, 60},
                 {w.F_Dato_UpDown, 5},
                 {w.F_Ken_UpDown, 7},
                 {w.F_KisyuY_UpDown, 50},
                 {w.F_Seityo_UpDown, 2},
             }),
             QString());
    const Bytes record(w.editor().horse().currentHorse.bytes().begin(), w.editor().horse().currentHorse.bytes().end());
    QVERIFY(record == TestRecord());
  }

  // Every field of the table has exactly one control on the page, found by
  // the name its place gives: a spinner with the field's range or a list
  // with its entries, in the page frame at the place's rectangle, named for
  // screen readers by the field's label, with its page label (or the page's
  // mark) before it; the window's member of that name is that control. Every
  // place is a field's, and no two places share a key or a name.
  void everyFieldHasOneControlAtItsPlace_data() {
    QTest::addColumn<LanguageChoice>("language");
    QTest::newRow("ja") << LanguageChoice::ja;
    QTest::newRow("en") << LanguageChoice::en;
  }

  void everyFieldHasOneControlAtItsPlace() {
    QFETCH(LanguageChoice, language);
    WindowRun run;
    TForm1& w = run.Start(DemoLink(), language);
    const Language words = ChosenLanguage(language);
    std::set<std::string_view> keys;
    std::set<std::string_view> names;
    for (const HorseFieldPlace& place : HorseFieldPlaces()) {
      QVERIFY2(FindHorseField(place.key) != nullptr, qPrintable(Q(place.key) + QStringLiteral(" is no field")));
      QVERIFY2(keys.insert(place.key).second, qPrintable(Q(place.key) + QStringLiteral(" has two places")));
      QVERIFY2(names.insert(place.name).second, place.name);
    }
    for (const HorseField& field : HorseFields()) {
      const HorseFieldPlace* place = FindHorseFieldPlace(field.key);
      QVERIFY2(place != nullptr, qPrintable(Q(field.key) + QStringLiteral(" has no place on the page")));
      const QList<QWidget*> found = w.findChildren<QWidget*>(QString::fromLatin1(place->name));
      QVERIFY2(found.size() == 1, place->name);
      QWidget* control = found[0];
      QCOMPARE(control->parentWidget(), w.GroupBox4);
      QCOMPARE(control->geometry(), place->control);
      QCOMPARE(control->accessibleName(), Q(FieldLabel(field, words)));
      if (field.isList()) {
        const auto* list = qobject_cast<QComboBox*>(control);
        QVERIFY2(list != nullptr, place->name);
        QStringList items;
        for (int k = 0; k < list->count(); ++k) items.append(list->itemText(k));
        QStringList entries;
        for (const std::string& entry : ChoiceTexts(field, words)) entries.append(Q(entry));
        QCOMPARE(items, entries);
        QVERIFY(place->spinner == nullptr);
        if (place->list != nullptr) QCOMPARE(w.*place->list, list);
      } else {
        const auto* spinner = qobject_cast<QSpinBox*>(control);
        QVERIFY2(spinner != nullptr, place->name);
        QCOMPARE(spinner->minimum(), field.range.min);
        QCOMPARE(spinner->maximum(), field.range.max);
        QVERIFY(place->list == nullptr);
        if (place->spinner != nullptr) QCOMPARE(w.*place->spinner, spinner);
      }
      if (place->caption) {
        QList<QLabel*> before;
        for (QLabel* label : w.GroupBox4->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
          if (label->pos() == *place->caption) before.append(label);
        }
        QVERIFY2(before.size() == 1, place->name);
        QCOMPARE(before[0]->text(), place->mark != nullptr ? Tr(place->mark) : Q(PageLabel(field, words)));
        QCOMPARE(before[0]->size(), before[0]->sizeHint());  // sized to its words
      }
    }
  }

  // Every field through its control: its range's ends and a value beyond
  // each put on the page reach the control (beyond the range at the nearest
  // end, a list without an entry), come back from it, are written as the
  // page collects them, and read back the control shows what the editor
  // shows of the record.
  void everyFieldRoundTripsThroughItsControl() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    for (const HorseField& field : HorseFields()) {
      const QByteArray key(field.key.data(), static_cast<qsizetype>(field.key.size()));
      QWidget* control = ControlOf(w, field);
      QVERIFY2(control != nullptr, key.constData());
      const auto held = [&]() -> std::optional<int> {
        if (const auto* list = qobject_cast<QComboBox*>(control)) {
          return list->currentIndex() >= 0 ? std::optional<int>(list->currentIndex()) : std::nullopt;
        }
        return qobject_cast<QSpinBox*>(control)->value();
      };
      const SpinnerRange range = field.range;
      for (const int value : {range.min, range.max, range.min - 1, range.max + 1}) {
        const QByteArray what = key + ' ' + QByteArray::number(value);
        QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
        HorsePage page;
        w.widgetsToPage(page);
        QVERIFY2(page == w.editor().ShownHorse(), what.constData());
        SetFieldValue(field, page, value);
        w.pageToWidgets(page);
        const std::optional<int> expected =
            range.Contains(value) || !field.isList() ? std::optional<int>(range.Clamp(value)) : std::nullopt;
        QVERIFY2(held() == expected, what.constData());
        SetFieldValue(field, page, expected);
        HorsePage back;
        w.widgetsToPage(back);
        QVERIFY2(back == page, what.constData());

        HorseRecord written = w.editor().horse().currentHorse;
        CollectHorse(back, written);
        QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
        QVERIFY2(TakeMessages().isEmpty(), what.constData());
        QVERIFY2(Peek(Ram(w), kHorseOne, 92) == Bytes(written.bytes().begin(), written.bytes().end()),
                 what.constData());
        QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
        QVERIFY2(held() == FieldValue(field, w.editor().ShownHorse()), what.constData());
        if (field.key != "weight" && (range.Contains(value) || !field.isList())) {
          QVERIFY2(held() == expected, what.constData());  // the current weight is a difference from the base
        }
      }
    }
    QVERIFY(TakeMessages().isEmpty());
  }

  // A number typed beyond a field's range is refused by every horse button
  // that reads the page, naming the field and its range; nothing is sent.
  void aNumberBeyondAFieldsRangeIsRefusedNamingIt() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    const Bytes ram = Ram(w);
    int exchanged = 0;
    CountExchanges(w, exchanged);
    for (const HorseField& field : HorseFields()) {
      if (field.isList()) continue;
      auto* spinner = qobject_cast<QSpinBox*>(ControlOf(w, field));
      QVERIFY2(spinner != nullptr, std::string(field.key).c_str());
      const int shown = spinner->value();
      spinner->findChild<QLineEdit*>()->setText(QString::number(field.range.max + 1));
      QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
      const QList<MessageBoxes::Shown> shownBoxes = TakeMessages();
      QCOMPARE(shownBoxes.size(), 1);
      QCOMPARE(shownBoxes[0].text, U("%1の欄を %2 から %3 までの整数として読めないため、何もしませんでした。")
                                       .arg(Q(FieldLabel(field)))
                                       .arg(field.range.min)
                                       .arg(field.range.max));
      QCOMPARE(shownBoxes[0].caption, QStringLiteral("ERROR"));
      spinner->findChild<QLineEdit*>()->setText(QString::number(shown));
    }
    QCOMPARE(exchanged, 0);
    QVERIFY(Ram(w) == ram);
  }

  void addressOfTheRead_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("stride");
    QTest::addColumn<QString>("address");
    QTest::newRow("number 0") << QStringLiteral("800F1370") << 0 << 1 << QStringLiteral("800F1370");
    QTest::newRow("1 down") << QStringLiteral("800F1370") << 1 << 0 << QStringLiteral("800F0A10");
    QTest::newRow("1 up") << QStringLiteral("800F1370") << 1 << 1 << QStringLiteral("800F13E8");
    QTest::newRow("2 down") << QStringLiteral("800F1370") << 2 << 0 << QStringLiteral("800F00B0");
    QTest::newRow("2 up") << QStringLiteral("800F1370") << 2 << 1 << QStringLiteral("800F1460");
    QTest::newRow("as %X reads it") << QStringLiteral("  0x800f1370 zz") << 0 << 0 << QStringLiteral("800F1370");
  }

  void addressOfTheRead() {
    QFETCH(QString, base);
    QFETCH(int, number);
    QFETCH(int, stride);
    QFETCH(QString, address);
    WindowRun run;
    TForm1& w = run.Start();
    w.F_NO_BADR_Edit->setText(base);
    w.F_No_UpDown->setValue(number);
    w.F_No_M_Buttons->button(stride)->click();
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    QCOMPARE(w.F_NO_BADR_now_Edit->text(), address);
  }

  void horseNumberGroupsThousands() {
    WindowRun run;
    TForm1& w = run.Start();
    w.F_No_UpDown->setValue(1000);
    QCOMPARE(w.F_No_UpDown->text(), QStringLiteral("1,000"));
    // Going up is needed here: 1000 steps of 960h down would leave main RAM and be refused, while
    // 1000 * 78h = 1D4C0h stays inside. The address also proves that the separator in the text
    // does not disturb the number.
    w.F_No_M_Buttons->button(1)->click();
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    QCOMPARE(w.F_NO_BADR_now_Edit->text(), QStringLiteral("8010E830"));  // 800F1370 + 1000 * 78h
    QVERIFY(TakeMessages().isEmpty());
  }

  void baseWithoutANumberIsRefusedBeforeAnythingIsSent() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    const CurrentHorse horse = w.editor().horse();
    const Bytes ram = Ram(w);
    // An edit that differs from the horse held by the editor. Had the refused write collected the
    // page first, the comparison at the end would find speed 1 in the horse.
    w.F_SP_N_UpDown->setValue(1);
    w.F_NO_BADR_Edit->setText(QStringLiteral("xyz"));
    int exchanged = 0;
    CountExchanges(w, exchanged);

    // Read and write must be refused alike. The messages are taken inside the loop, so the count
    // of one holds for a single click.
    for (QPushButton* button : {w.F_Dat_R_Button, w.F_Dat_W_Button}) {
      QTest::mouseClick(button, Qt::LeftButton);
      const QList<MessageBoxes::Shown> shown = TakeMessages();
      QCOMPARE(shown.size(), 1);
      QCOMPARE(shown[0].caption, QStringLiteral("ERROR"));
      QCOMPARE(shown[0].icon, QMessageBox::Warning);
    }
    QCOMPARE(exchanged, 0);
    QCOMPARE(w.F_NO_BADR_now_Edit->text(), QStringLiteral("800F0A10"));
    QVERIFY2(w.editor().horse() == horse, "the page was not collected");
    QVERIFY(Ram(w) == ram);
  }

  void horseOutsideMainRamIsRefusedBeforeAnythingIsSent() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    const CurrentHorse horse = w.editor().horse();
    const Bytes ram = Ram(w);
    w.F_SP_N_UpDown->setValue(1);
    // 32767 * 960h is 4AFF6A0h, which gives 7B5F1CD0, an address below 80000000.
    w.F_No_UpDown->setValue(32767);  // 800F1370 - 32767 * 960h wraps below main RAM
    int exchanged = 0;
    CountExchanges(w, exchanged);

    // The numbers that can be used are named: at 800F1370 going down by
    // 960h, horses 0 to 411.
    for (QPushButton* button : {w.F_Dat_R_Button, w.F_Dat_W_Button}) {
      QTest::mouseClick(button, Qt::LeftButton);
      const QList<MessageBoxes::Shown> shown = TakeMessages();
      QCOMPARE(shown.size(), 1);
      // The upper limit in the text follows from the base: 411 * 960h = F0D20h puts horse 411 at
      // 80000650, and one more step down would pass below 80000000.
      QCOMPARE(shown[0].text, U("馬 32767 の記録は、このベースアドレスと間隔ではPSのメインRAM(2MB)の外になります。"
                                "馬の番号は 0 から 411 までです。何も送信していません。"));
      QCOMPARE(shown[0].caption, QStringLiteral("ERROR"));
    }
    QCOMPARE(exchanged, 0);
    QVERIFY2(w.editor().horse() == horse, "the page was collected into the horse");
    QVERIFY(Ram(w) == ram);
  }

  // Read horse 0, change the number to 1 and write: the window asks first,
  // naming both; "No" sends nothing, "Yes" writes horse 0's data over horse 1,
  // which keeps its own name slot (the name goes there, horse 0's stays).
  void writingOverAnotherHorseAsksFirst() {
    WindowRun run;
    TForm1& w = run.Start();
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    const CurrentHorse horse0 = w.editor().horse();
    const Bytes before = Ram(w);
    // Horse 1's record is kept from before the write, since its name slot number is needed
    // afterwards to build the expected bytes and to find where the name went.
    const Bytes record1 = Peek(before, 0x800F0A10, 92);
    w.F_No_UpDown->setValue(1);

    QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);  // test mode answers No
    QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬0 ハヤテ のデータで 馬1 サクラ を上書きします。よろしいですか？"));
    QCOMPARE(shown[0].icon, QMessageBox::Question);
    QVERIFY(Ram(w) == before);

    // The answer has to be set before the click, because the box is asked and answered while the
    // click is being handled.
    MessageBoxes::setNextAnswer(QMessageBox::Yes);
    QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
    QCOMPARE(TakeMessages().size(), 1);
    Bytes expected(horse0.currentHorse.bytes().begin(), horse0.currentHorse.bytes().end());
    // Bytes 2 and 3 are the one part of the record that is not copied. With horse 0's number in
    // them, both horses would share a slot and renaming one would rename the other.
    expected[2] = record1[2];  // horse 1's name slot
    expected[3] = record1[3];
    QVERIFY(Peek(Ram(w), 0x800F0A10, 92) == expected);
    // The slot number is a signed 16-bit value with its low byte first.
    const auto index = static_cast<std::int16_t>(record1[2] | record1[3] << 8);
    QVERIFY(Peek(Ram(w), HorseNameAddress(index), 9) ==
            Bytes(horse0.currentHorseName.begin(), horse0.currentHorseName.end()));
    QVERIFY(Peek(Ram(w), HorseNameAddress(0), 9) == Peek(before, HorseNameAddress(0), 9));

    // The page's horse is horse 1's now: writing it there again asks nothing.
    QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
    QVERIFY(TakeMessages().isEmpty());
  }

  // The horse dialogs start in the user's documents, then where the last
  // file went; they offer horse files first, then every file.
  void fileDialogsStartInTheDocumentsThenTheLastFolder() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    // Whatever an earlier test of this program chose is forgotten only with
    // the program: the first dialog here is judged by where it goes next.
    FileDialog::setNextFileName(run.path(QStringLiteral("サクラ.horse")));
    QTest::mouseClick(w.F_Dat_FW_Button, Qt::LeftButton);
    QCOMPARE(TakeMessages().size(), 1);
    // The file "x" need not exist; it only serves to get the run's folder in the form the dialog
    // reports it.
    QCOMPARE(FileDialog::startFolder(), QFileInfo(run.path(QStringLiteral("x"))).absolutePath());
  }

  void writeChangesOnlyTheEditedBytes() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);

    // Unchanged, a write gives the console back the same bytes.
    QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
    QVERIFY(Ram(w) == TestRam());

    w.F_SP_N_UpDown->setValue(200);
    w.F_Col_ComboBox->setCurrentIndex(2);  // 黒鹿毛
    QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
    QVERIFY(TakeMessages().isEmpty());
    Bytes expected = TestRam();
    // Taking 80000000h off turns the console address into an index into the image. The whole 2 MB
    // are compared, so a stray write anywhere in RAM fails the test.
    expected[kHorseOne - 0x80000000u + kSpeed] = 200;
    // Only the low half of the byte changes, from colour 7 to colour 2: A7h becomes A2h.
    expected[kHorseOne - 0x80000000u + kCoatColour] = 0xA2;
    QVERIFY(Ram(w) == expected);
    // The link works on the image file itself, so the bytes must have reached the disk as well as
    // the simulated RAM.
    QVERIFY(ReadFile(run.path(QStringLiteral("console.ram"))) == expected);
    // The write neither refreshes the page nor the address shown.
    QCOMPARE(w.F_SP_N_UpDown->value(), 200);
  }

  void typedSexKeepsTheRecordsSexBits() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    // Text that matches no entry gives no sex to store, so the write must leave those bits as they
    // were. The age shares the byte and is changed too, to show that one half is updated without
    // the other: 05h becomes 09h.
    w.F_Sei_ComboBox->setEditText(QStringLiteral("?"));
    w.F_Age_UpDown->setValue(3);
    QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
    QCOMPARE(Peek(Ram(w), kHorseOne + 4, 1), Bytes{0x09});  // age 3, still 牝
  }

  void returnToNormalClearsTheSpecialState() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    QTest::mouseClick(w.F_Jotai_CheckBox, Qt::LeftButton);
    QVERIFY(w.F_Jotai_CheckBox->isChecked());
    QTest::mouseClick(w.F_Dat_W_Button, Qt::LeftButton);
    // The record holds 3 here until the write; ticking the box alone only marks the page.
    QCOMPARE(Peek(Ram(w), kHorseOne + kSpecialState, 1), Bytes{0});
    QVERIFY2(w.F_Jotai_CheckBox->isChecked(), "only a read unticks the box");
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    QVERIFY(!w.F_Jotai_CheckBox->isChecked());
  }

  void allMaxFillsThePageOnly() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    const CurrentHorse horse = w.editor().horse();
    int exchanged = 0;
    CountExchanges(w, exchanged);

    QTest::mouseClick(w.F_Dat_Max_Button, Qt::LeftButton);
    QCOMPARE(SpinnersDiffering({
                 {w.F_GTaiju_UpDown, 600},
                 {w.F_SP_N_UpDown, 120},
                 {w.F_SP_M_UpDown, 120},
                 {w.F_ST_N_UpDown, 120},
                 {w.F_ST_M_UpDown, 120},
                 {w.F_SK_N_UpDown, 120},
                 {w.F_SK_M_UpDown, 120},
                 {w.F_KS_N_UpDown, 120},
                 {w.F_KS_M_UpDown, 120},
                 {w.F_Con_UpDown, 4},
                 {w.F_Hiro_UpDown, 0},
                 {w.F_Kai_UpDown, 100},
                 {w.F_Dato_UpDown, 5},
                 {w.F_Ken_UpDown, 7},
                 {w.F_KisyuY_UpDown, 100},
                 // left alone
                 {w.F_Age_UpDown, 2},
                 {w.F_KTaiju_UpDown, 600},
                 {w.F_Seityo_UpDown, 2},
             }),
             QString());
    QCOMPARE(w.F_Name_Edit->text(), U("サクラ"));
    QCOMPARE(w.F_Sei_ComboBox->currentIndex(), 1);
    QCOMPARE(w.F_Col_ComboBox->currentIndex(), 7);
    QCOMPARE(exchanged, 0);
    QVERIFY(w.editor().horse() == horse);
    QVERIFY(TakeMessages().isEmpty());
  }

  void saveLoadAndImportShowTheirMessageBeforeThePage() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);

    // A name and folder that are not ASCII: the window hands paths to the
    // core as UTF-8.
    QVERIFY(QDir().mkpath(run.path(U("馬データ"))));
    const QString horseFile = run.path(U("馬データ/サクラ.horse"));
    FileDialog::setNextFileName(horseFile);
    QTest::mouseClick(w.F_Dat_FW_Button, Qt::LeftButton);
    QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬データ書込完了"));
    QCOMPARE(shown[0].caption, U("情報"));
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    // A horse file is the nine name bytes followed by the 92 bytes of the record, 101 in all, with
    // no header.
    QVERIFY(ReadFile(horseFile) == Concat(kTestName, TestRecord()));

    // Load: the page still shows the edit while the box is open.
    w.F_SP_N_UpDown->setValue(33);
    // No spinner here can show -1, so this value left over would mean that the box was never
    // shown.
    int speedWhileShown = -1;
    MessageBoxes::setOnShown([&](const MessageBoxes::Shown&) { speedWhileShown = w.F_SP_N_UpDown->value(); });
    FileDialog::setNextFileName(horseFile);
    QTest::mouseClick(w.F_Dat_FR_Button, Qt::LeftButton);
    shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬データ読込完了"));
    QCOMPARE(shown[0].caption, U("情報"));
    QCOMPARE(speedWhileShown, 33);
    // The page is refreshed after the box: 33 while it was open, the file's 90 once the click has
    // returned.
    QCOMPARE(w.F_SP_N_UpDown->value(), 90);

    // Old-format import: old bytes 26/27 are the speed maximum and speed.
    Bytes old(84, 0);
    // The two bytes differ from each other and from the current 90 and 120, so swapping speed and
    // maximum would be noticed. The other bytes are zero, which makes anything wrongly taken from
    // them easy to see.
    old[26] = 200;
    old[27] = 150;
    const QString oldFile = run.path(QStringLiteral("old.horse"));
    WriteFile(oldFile, Concat(kTestName, old));
    int speedMaxWhileShown = -1;
    MessageBoxes::setOnShown([&](const MessageBoxes::Shown&) { speedMaxWhileShown = w.F_SP_M_UpDown->value(); });
    // The tick is what makes the same load button take the old format, whose file is 9 + 84 = 93
    // bytes instead of 101.
    QTest::mouseClick(w.Fdat_OldTo99_CheckBox, Qt::LeftButton);
    FileDialog::setNextFileName(oldFile);
    QTest::mouseClick(w.F_Dat_FR_Button, Qt::LeftButton);
    shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬データ読込、変換完了"));
    QCOMPARE(shown[0].caption, U("情報"));
    QCOMPARE(shown[0].icon, QMessageBox::Information);
    QCOMPARE(speedMaxWhileShown, 120);
    QCOMPARE(w.F_SP_M_UpDown->value(), 200);
    QCOMPARE(w.F_SP_N_UpDown->value(), 150);
    QCOMPARE(w.F_Seityo_UpDown->value(), 2);  // outside the old record: kept
    // The old record is zero apart from the two speeds, so a slot number still at 3 shows that the
    // import keeps the current horse's.
    QCOMPARE(w.editor().horse().currentHorse.nameIndex(), 3);
  }

  // A file that is there is replaced only when the user says so; a file
  // that is not a horse (here a log) is refused, naming it and its size.
  void savingOverAFileAsksAndAnyFileIsNoHorse() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    const QString file = run.path(QStringLiteral("star.horse"));
    WriteFile(file, Bytes{'m', 'i', 'n', 'e'});
    const QString question = U("「%1」はすでにあります。\n置き換えますか？").arg(QDir::toNativeSeparators(file));

    FileDialog::setNextFileName(file);
    MessageBoxes::setNextAnswer(QMessageBox::No);
    QTest::mouseClick(w.F_Dat_FW_Button, Qt::LeftButton);
    QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, question);
    QCOMPARE(shown[0].caption, U("カルドレアエディタ"));
    QCOMPARE(shown[0].icon, QMessageBox::Question);
    QVERIFY(ReadFile(file) == (Bytes{'m', 'i', 'n', 'e'}));

    FileDialog::setNextFileName(file);
    MessageBoxes::setNextAnswer(QMessageBox::Yes);
    QTest::mouseClick(w.F_Dat_FW_Button, Qt::LeftButton);
    shown = TakeMessages();
    QCOMPARE(shown.size(), 2);
    QCOMPARE(shown[0].text, question);
    QCOMPARE(shown[1].text, U("馬データ書込完了"));
    QCOMPARE(ReadFile(file).size(), std::size_t{101});

    const QString log = run.path(QStringLiteral("kaldor.log"));
    WriteFile(log, Bytes(4096, 'x'));
    w.F_SP_N_UpDown->setValue(33);
    FileDialog::setNextFileName(log);
    QTest::mouseClick(w.F_Dat_FR_Button, Qt::LeftButton);
    shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("馬データファイル（101バイト）ではありません。読込を中止しました。\n%1: 4096 バイト")
                                .arg(QDir::toNativeSeparators(log)));
    QCOMPARE(shown[0].caption, QStringLiteral("File Error!"));
    QCOMPARE(w.F_SP_N_UpDown->value(), 33);
  }

  void cancelledDialogsChangeNothing() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    w.F_SP_N_UpDown->setValue(33);
    // Both copies are watched: the editor's horse with speed 90 and the page with the unsent 33.
    // Neither a cancelled save nor a cancelled load may bring them into line.
    const CurrentHorse horse = w.editor().horse();
    for (QPushButton* button : {w.F_Dat_FW_Button, w.F_Dat_FR_Button}) {
      FileDialog::setNextFileName(QString());
      QTest::mouseClick(button, Qt::LeftButton);
    }
    QVERIFY(TakeMessages().isEmpty());
    QVERIFY(w.editor().horse() == horse);
    QCOMPARE(w.F_SP_N_UpDown->value(), 33);
  }

  void fileThatCannotBeOpened() {
    WindowRun run;
    TForm1& w = StartOnTestRam(run);
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    w.F_SP_N_UpDown->setValue(33);
    FileDialog::setNextFileName(run.path(QStringLiteral("no such file")));
    QTest::mouseClick(w.F_Dat_FR_Button, Qt::LeftButton);
    const QList<MessageBoxes::Shown> shown = TakeMessages();
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown[0].text, U("ファイルオープンエラー\n%1: 見つかりません")
                                .arg(QDir::toNativeSeparators(run.path(QStringLiteral("no such file")))));
    QCOMPARE(shown[0].caption, QStringLiteral("File Error!"));
    QCOMPARE(shown[0].icon, QMessageBox::Warning);
    QCOMPARE(w.F_SP_N_UpDown->value(), 33);
  }

  void linkThatStopsAnsweringLeavesThePage() {
    WindowRun run;
    const QString ramPath = run.path(QStringLiteral("console.ram"));
    WriteFile(ramPath, TestRam());
    // The fault is part of the link's words, so it has to be set before Start opens the link.
    LinkWords words = RamFileLink(ramPath);
    words.simFault = "busy=40";  // inside the record's data
    TForm1& w = run.Start(words);
    w.F_No_UpDown->setValue(1);

    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    QCOMPARE(TakeMessages().size(), 1);
    // The address is shown even though the read failed, so it tells which horse was asked for and
    // not that one was read.
    QCOMPARE(w.F_NO_BADR_now_Edit->text(), QStringLiteral("800F0A10"));
    QCOMPARE(w.F_Name_Edit->text(), QString());
    QCOMPARE(w.F_SP_N_UpDown->value(), 0);
    // The link stopped partway through the record, and the part that had arrived must not be kept:
    // the editor still holds an empty horse.
    QVERIFY(w.editor().horse() == CurrentHorse{});

    // The same click now works without reopening the link, so a failed exchange must not leave the
    // link or the editor in a state that blocks the next one.
    QTest::mouseClick(w.F_Dat_R_Button, Qt::LeftButton);
    QVERIFY(TakeMessages().isEmpty());
    QCOMPARE(w.F_Name_Edit->text(), U("サクラ"));
    QCOMPARE(w.F_SP_N_UpDown->value(), 90);
  }
};

}  // namespace kaldor::test

// The test object is built before RunWindowTests is entered, so it must not create widgets in a
// constructor; the windows belong to the WindowRun inside a test. The value returned becomes the
// exit code of the program.
int main(int argc, char** argv) {
  kaldor::test::HorsePageTest tests;
  return kaldor::test::RunWindowTests(argc, argv, tests);
}

#include "horse_page_test.moc"
