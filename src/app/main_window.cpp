#include "app/main_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QCloseEvent>
#include <QResizeEvent>
#include <QComboBox>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QShortcut>
#include <QSignalBlocker>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTime>
#include <QTimer>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QUrl>

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "app/application.h"
#include "app/clickable_label.h"
#include "app/file_dialog.h"
#include "app/horse_card_picture.h"
#include "app/input_while_busy.h"
#include "app/manual_window.h"
#include "app/number_box.h"
#include "app/process_list_box.h"
#include "app/message_box.h"
#include "app/share_dialog.h"
#include "app/window_texts.h"
#include "core/link/link_table.h"
#include "core/process/running_processes.h"
#ifndef _WIN32
#include "core/process/launch.h"
#endif
#include "core/files/horse_card.h"
#include "core/files/horse_code.h"
#include "core/game/horse_fields.h"
#include "core/game/horse_list.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/settings/port_settings.h"
#include "core/settings/window_settings.h"
#include "core/support/file_replacement.h"
#include "core/support/version.h"

namespace kaldor {

namespace {

constexpr const char* kVersionText = "ver 0.02b 1999/11/30";

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Paths go to the core as UTF-8 on every system; the local 8-bit encoding
// would be cp932 on a Japanese Windows.
std::string PathToCore(const QString& path) { return path.toStdString(); }

// A spinner's number, once NumbersReadable has passed it.
int SpinValue(QSpinBox* spinner) {
  spinner->interpretText();
  return spinner->value();
}

// The list's entry position, none when the text in its edit field is not the
// selected entry (the user typed something else).
std::optional<int> ListValue(const QComboBox* list) {
  const int index = list->currentIndex();
  if (index >= 0 && list->itemText(index) == list->currentText()) {
    return index;
  }
  return std::nullopt;
}

void SetList(QComboBox* list, std::optional<int> value) {
  if (ListValue(list) == value) {
    return;  // keeps whatever the user typed when there is still no selection
  }
  list->setCurrentIndex(value && *value < list->count() ? *value : -1);
}

// A journal time (UTC, "2026-12-13T01:02:03Z") as the user's clock shows it;
// a time that does not read as one is shown as it is.
QString LocalTime(const std::string& utc) {
  const QDateTime time = QDateTime::fromString(QString::fromStdString(utc), Qt::ISODate);
  return time.isValid() ? time.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                        : QString::fromStdString(utc);
}

// A cell that sorts by a number of its own (for "90/120" the first, for a
// list entry its position) rather than by its text.
class SortedBy final : public QTableWidgetItem {
 public:
  SortedBy(const QString& text, int key) : QTableWidgetItem(text) { setData(Qt::UserRole, key); }
  bool operator<(const QTableWidgetItem& other) const override {
    return data(Qt::UserRole).toInt() < other.data(Qt::UserRole).toInt();
  }
};

QTableWidgetItem* Cell(int value) { return new SortedBy(QString::number(value), value); }

// A horse field as the list shows it ("90/120", "牝"), sorted by its value: a
// list entry by its position, no selection first.
QTableWidgetItem* Cell(const HorseField& field, const HorsePage& page) {
  return new SortedBy(FromUtf8(ListedText(field, page)), FieldValue(field, page).value_or(-1));
}

// The width an edit box shows text in: inside its frame and text margins,
// less the two pixels it keeps free on either side.
int TextRoom(const QLineEdit* edit) {
  QStyleOptionFrame frame;
  frame.initFrom(edit);
  frame.rect = edit->rect();
  frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
  const QRect contents = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit);
  const QMargins margins = edit->textMargins();
  constexpr int kSideGap = 2;
  return contents.width() - margins.left() - margins.right() - 2 * kSideGap;
}

}  // namespace

TForm1::TForm1(const LinkPlan& plan, std::string iniPath, std::optional<LanguageChoice> language, QWidget* parent)
    : QWidget(parent), startLink_(plan) {
  // The language first, so that what Qt names as it builds is in it too.
  const LanguageChoice choice = language.value_or(WindowLanguage(kaldor::LoadSettings(iniPath).file));
  UseLanguage(ChosenLanguage(choice));
  BuildLayout();
  {
    const QSignalBlocker quiet(Language_ComboBox);
    Language_ComboBox->setCurrentIndex(Language_ComboBox->findData(static_cast<int>(choice)));
  }
  progress_ = std::make_unique<WindowProgress>(*PAR_ProgressBar);
  inputWhileBusy_ = std::make_unique<InputWhileBusy>(*this, *Stop_Button);
  editor_ = std::make_unique<Editor>(std::move(iniPath), *progress_);
  ConnectHandlers();
  // An exception from the creation handler is shown and start-up goes on.
  try {
    FormCreate();
  } catch (const std::exception& e) {
    ShowExceptionBox(nullptr, e.what());
  } catch (...) {
    ShowUnknownExceptionBox(nullptr);
  }
}

// The link is let go on its own thread, where it was bound.
TForm1::~TForm1() {
  linkThread_.RunBlocking([this] {
    editor_->CloseLink();
    editor_.reset();
  });
}

void TForm1::ConnectHandlers() {
  connect(Sikin_R_Button, &QPushButton::clicked, this, &TForm1::Sikin_R_ButtonClick);
  connect(Sikin_W_Button, &QPushButton::clicked, this, &TForm1::Sikin_W_ButtonClick);
  connect(Sikin_MAX_Button, &QPushButton::clicked, this, &TForm1::Sikin_MAX_ButtonClick);
  connect(Days_R_Button, &QPushButton::clicked, this, &TForm1::Days_R_ButtonClick);
  connect(Days_W_Button, &QPushButton::clicked, this, &TForm1::Days_W_ButtonClick);
  connect(Sikin_Cheat_Button, &QPushButton::clicked, this, &TForm1::Sikin_Cheat_ButtonClick);
  connect(Days_Cheat_Button, &QPushButton::clicked, this, &TForm1::Days_Cheat_ButtonClick);
  connect(F_Dat_Cheat_Button, &QPushButton::clicked, this, &TForm1::F_Dat_Cheat_ButtonClick);
  connect(F_Dat_R_Button, &QPushButton::clicked, this, &TForm1::F_Dat_R_ButtonClick);
  connect(F_Dat_W_Button, &QPushButton::clicked, this, &TForm1::F_Dat_W_ButtonClick);
  connect(F_Dat_Max_Button, &QPushButton::clicked, this, &TForm1::F_Dat_Max_ButtonClick);
  connect(F_Dat_FR_Button, &QPushButton::clicked, this, &TForm1::F_Dat_FR_ButtonClick);
  connect(F_Dat_FW_Button, &QPushButton::clicked, this, &TForm1::F_Dat_FW_ButtonClick);
  connect(F_Dat_Share_Button, &QPushButton::clicked, this, &TForm1::F_Dat_Share_ButtonClick);
  // Ctrl+V on the horse page loads the horse on the clipboard. A box that
  // takes typing (the address box, a spinner) takes its paste itself before
  // the shortcut sees it.
  connect(new QShortcut(QKeySequence::Paste, this), &QShortcut::activated, this, [this] {
    if (TabbedNotebook1->currentWidget() == GroupBox4->parentWidget()) {
      static_cast<void>(PasteHorse(*this));
    }
  });
  connect(Config_OK_Button, &QPushButton::clicked, this, &TForm1::Config_OK_ButtonClick);
  connect(Help_Button, &QPushButton::clicked, this, [this] { ShowManual(this); });
  connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this, [this] { ShowManual(this); });
  connect(Link_Help_Button, &QPushButton::clicked, this, &TForm1::Link_Help_ButtonClick);
  connect(Link_Launch_Button, &QPushButton::clicked, this, &TForm1::Link_Launch_ButtonClick);
  Link_Process_ComboBox->setBeforeOpening([this] { FillProcessList(); });
  // The list's choice is what the address box keeps for the process link.
  connect(Link_Process_ComboBox, &QComboBox::currentTextChanged, this,
          [this] { Link_Address_Edit->setText(ChosenProgram()); });
  connect(URL_Label, &ClickableLabel::clicked, this, &TForm1::URL_LabelClick);
  connect(Email_Label, &ClickableLabel::clicked, this, &TForm1::Email_LabelClick);
  connect(Image2, &ClickableLabel::clicked, this, &TForm1::Image2Click);
  connect(Stop_Button, &QPushButton::clicked, this, &TForm1::StopLinkWork);
  // The read-back box needs no button: it counts from the next operation on.
  connect(Verify_CheckBox, &QCheckBox::toggled, this, [this](bool on) { editor_->SetVerify(on); });
  connect(Link_ComboBox, &QComboBox::currentIndexChanged, this, &TForm1::LinkChosen);

  connect(Journal_CheckBox, &QCheckBox::toggled, this, [this](bool on) { editor_->SetJournal(on); });
  // Only a box the user ticked or cleared is the user's choice.
  connect(Journal_CheckBox, &QCheckBox::clicked, this, [this] { journalChosen_ = true; });
  connect(List_R_Button, &QPushButton::clicked, this, &TForm1::List_R_ButtonClick);
  // Enter or a double click.
  connect(List_Table, &QTableWidget::activated, this,
          [this](const QModelIndex& index) { List_RowChosen(index.row()); });
  connect(Journal_Undo_Button, &QPushButton::clicked, this, &TForm1::Journal_Undo_ButtonClick);
  connect(Journal_Refresh_Button, &QPushButton::clicked, this, &TForm1::ShowJournal);
  // In force at once; stored by the settings button once the user chose.
  connect(Language_ComboBox, &QComboBox::currentIndexChanged, this, [this] {
    languageChosen_ = true;
    UseLanguageChoice(static_cast<LanguageChoice>(Language_ComboBox->currentData().toInt()));
  });
  connect(TabbedNotebook1, &QTabWidget::currentChanged, this, [this](int) {
    if (TabbedNotebook1->currentWidget() == Journal_Table->parentWidget()) {
      ShowJournal();
    }
  });
}

// Start-up: version, settings, and the link last, so that a link that cannot
// be bound is told after the settings it would have used are in place.
// Unlike the old program, a link that cannot be bound does not end the run:
// the window opens, says so in its status line, and refuses console work.
void TForm1::FormCreate() {
  Ver_Label->setText(QString::fromUtf8(kVersionText));
  Ver_Label->adjustSize();
  Build_Label->setText(QStringLiteral("kaldor ") + QString::fromStdString(ProgramVersion()));
  Build_Label->adjustSize();
  LoadSettings();
  const Result<Status> opened = OnLink([this] {
    editor_->UseLink(startLink_);
    return editor_->OpenLink();
  });
  // The page shows the link in force; the other emulators' addresses stay
  // the file's.
  ShowLinkChoice(SavedFromPlan(startLink_, editor_->savedLink()));
  Result<Status> told = opened;
  // Without a cartridge, a new player learns where the demo and the
  // emulators are, in the box that says the cartridge is not there.
  if (!told.value && editor_->link().kind == LinkKind::port && !told.messages.empty()) {
    Message& why = told.messages.back();
    why.body = Phrase(
        KT("link",
           "%1\n\nカートリッジがなくても試せます。「設定＆ver情報」ページの「接続先」で「デモ（内蔵の模擬コンソール）」を選んでください。エミュレータもそこで選べます。"),
        {why.body});
  }
  Report(std::move(told));
  ShowStatusLine();
}

void TForm1::FormClose() {
  linkThread_.RunBlocking([this] { editor_->CloseLink(); });
}

// Closed during an operation, the window stops an emulator's wait (the
// cartridge's bytes are not cut off halfway) and closes once it has ended.
void TForm1::closeEvent(QCloseEvent* event) {
  if (linkBusy_) {
    closing_ = true;
    StopLinkWork();
    event->ignore();
    return;
  }
  FormClose();
  event->accept();
}

// The stop button stands over the status line's end: while it shows, the
// line's text keeps to the room left of it, shortened as a narrower line's
// would be, and has the whole line back after.
void TForm1::BeginLinkWork() {
  linkBusy_ = true;
  progress_->Begin();
  Stop_Button->setVisible(WaitsForPeer(LinkRowOf(editor_->link().kind)));
  Stop_Button->setEnabled(true);
  if (!Stop_Button->isHidden()) {
    PAR_info_Edit->setTextMargins(0, 0, PAR_info_Edit->geometry().right() + 1 - Stop_Button->x(), 0);
    ShowStatusLine();
  }
  inputWhileBusy_->Begin();
}

void TForm1::EndLinkWork() {
  inputWhileBusy_->End();
  if (!Stop_Button->isHidden()) {
    Stop_Button->hide();
    PAR_info_Edit->setTextMargins(0, 0, 0, 0);
    ShowStatusLine();
  }
  progress_->Finish();
  linkBusy_ = false;
  if (closing_) {
    QTimer::singleShot(0, this, &QWidget::close);
  }
}

void TForm1::StopLinkWork() {
  if (Stop_Button->isVisible() && Stop_Button->isEnabled()) {
    progress_->AskStop();
    Stop_Button->setEnabled(false);
  }
}

void TForm1::Wrote(Result<Status> result) {
  if (Shown(std::move(result))) {
    SayWritten();
  }
}

void TForm1::SayWritten() {
  progress_->Say(QCoreApplication::translate("kaldor", "書込みました %1")
                     .arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
}

void TForm1::UseLanguageChoice(LanguageChoice choice) {
  UseLanguage(ChosenLanguage(choice));
  ShowTexts();
}

void TForm1::ShowTexts() {
  Retranslate(this);
  ShowCoreTexts();
  ShowStatusLine();
  ShowListedHorses();
  if (TabbedNotebook1->currentWidget() == Journal_Table->parentWidget()) {
    ShowJournal();
  }
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOutForSize();
}

void TForm1::LoadSettings() {
  const StartSettings& settings = editor_->startSettings();
  SelectPortChoice(settings.choice);
  Busy_UpDown->setValue(settings.spinner);
}

// The link's name as long as the box has room for, the shortest cut in its
// middle if even that is too wide; the state after it always shows whole.
void TForm1::ShowStatusLine() {
  const LinkStatus status = editor_->linkStatus();
  const QFontMetrics metrics = PAR_info_Edit->fontMetrics();
  const QString state = FromUtf8(status.state);
  const int room = TextRoom(PAR_info_Edit) - metrics.horizontalAdvance(state);
  QString name;
  for (const std::string& candidate : status.names) {
    name = FromUtf8(candidate);
    if (metrics.horizontalAdvance(name) <= room) {
      break;
    }
  }
  PAR_info_Edit->setText(metrics.elidedText(name, Qt::ElideMiddle, room) + state);
  PAR_info_Edit->setCursorPosition(0);
}

// -1 (or anything outside the items) leaves no item selected.
void TForm1::SelectPortChoice(int choice) {
  if (QAbstractButton* button = Port_Buttons->button(choice)) {
    button->setChecked(true);
    return;
  }
  Port_Buttons->setExclusive(false);
  for (QAbstractButton* button : Port_Buttons->buttons()) {
    button->setChecked(false);
  }
  Port_Buttons->setExclusive(true);
}

void TForm1::ShowLinkChoice(const SavedLink& choice) {
  pageLink_ = choice;
  {
    const QSignalBlocker quiet(Link_ComboBox);
    Link_ComboBox->setCurrentIndex(Link_ComboBox->findData(static_cast<int>(choice.kind)));
  }
  ShowAddress();
  Verify_CheckBox->setChecked(choice.verify);
  Journal_CheckBox->setChecked(choice.journal.value_or(JournalByDefault(choice.kind)));
  journalChosen_ = false;
  Resume_ComboBox->setCurrentIndex(Resume_ComboBox->findData(static_cast<int>(choice.resume)));
}

// The address box belongs to the emulator chosen: switching keeps what was
// typed for the one before. The journal box takes the new link's own
// default until the user has ticked or cleared it; then it keeps that.
void TForm1::LinkChosen() {
  if (std::string* address = PageAddress(addressFor_)) {
    *address = Link_Address_Edit->text().trimmed().toStdString();
  }
  const LinkKind before = addressFor_;
  ShowAddress();
  if (addressFor_ != before && !journalChosen_) {
    const QSignalBlocker quiet(Journal_CheckBox);  // the link in force keeps its own until saved
    Journal_CheckBox->setChecked(JournalByDefault(addressFor_));
  }
}

void TForm1::ShowAddress() {
  addressFor_ = static_cast<LinkKind>(Link_ComboBox->currentData().toInt());
  const std::string* address = PageAddress(addressFor_);
  const QString shown = address != nullptr ? FromUtf8(*address) : QString();
  Link_Address_Edit->setText(shown);
  Link_Address_Edit->setEnabled(address != nullptr);
  const bool process = addressFor_ == LinkKind::process;
  Link_Address_Edit->setVisible(!process);
  Link_Process_ComboBox->setVisible(process);
  Link_Launch_Button->setVisible(process && kCanLaunch);
  if (process) {
    FillProcessList();
    const int named = shown.isEmpty() ? 0 : Link_Process_ComboBox->findData(shown);
    if (named >= 0) {
      Link_Process_ComboBox->setCurrentIndex(named);
    } else {
      Link_Process_ComboBox->setEditText(shown);
    }
  }
  Link_Help_Button->setEnabled(!LinkRowOf(addressFor_).door.source.empty());
  Resume_ComboBox->setEnabled(LinkRowOf(addressFor_).resumes);
  Resume_Label->setEnabled(LinkRowOf(addressFor_).resumes);
}

// The address the page keeps for an emulator link; none for the others.
std::string* TForm1::PageAddress(LinkKind kind) {
  const LinkRow& row = LinkRowOf(kind);
  return row.savedAddress != nullptr ? &(pageLink_.*row.savedAddress) : nullptr;
}

SavedLink TForm1::ChosenLink() {
  LinkChosen();  // what the box holds now counts
  // An empty box means the address the emulator listens on by default.
  pageLink_ = WithDefaultAddresses(pageLink_);
  SavedLink choice = pageLink_;
  choice.kind = static_cast<LinkKind>(Link_ComboBox->currentData().toInt());
  choice.verify = Verify_CheckBox->isChecked();
  // Stored only when the user chose it: otherwise what the file held stays,
  // and without that each link keeps its default.
  choice.journal = journalChosen_ ? std::optional<bool>(Journal_CheckBox->isChecked()) : editor_->savedLink().journal;
  choice.resume = static_cast<ResumeRule>(Resume_ComboBox->currentData().toInt());
  return choice;
}

void TForm1::widgetsToPage(HorsePage& page) const {
  page.name = F_Name_Edit->text().toStdString();
  for (const FieldControl& control : fieldControls_) {
    SetFieldValue(*control.field, page, control.list != nullptr ? ListValue(control.list) : SpinValue(control.spinner));
  }
  page.returnToNormal = F_Jotai_CheckBox->isChecked();
}

void TForm1::pageToWidgets(const HorsePage& page) {
  F_Name_Edit->setText(FromUtf8(page.name));
  for (const FieldControl& control : fieldControls_) {
    if (control.list != nullptr) {
      SetList(control.list, FieldValue(*control.field, page));
    } else {
      control.spinner->setValue(page.*control.field->number);
    }
  }
  F_Jotai_CheckBox->setChecked(page.returnToNormal);
}

void TForm1::ShowCurrentHorse() { pageToWidgets(editor_->ShownHorse()); }

Stride TForm1::ChosenStride() const {
  return F_No_M_Buttons->checkedId() == static_cast<int>(Stride::up) ? Stride::up : Stride::down;
}

bool TForm1::NumbersReadable(const std::vector<QSpinBox*>& boxes) {
  for (QSpinBox* box : boxes) {
    if (!TypedNumber(*box)) {
      const Message refusal = ErrorMessage(
          KT("support", "ERROR"),
          {KT("game", "%1の欄を %2 から %3 までの整数として読めないため、何もしませんでした。"),
           {box->accessibleName().toStdString(), std::to_string(box->minimum()), std::to_string(box->maximum())}});
      ShowMessages(*this, nullptr, {refusal});
      box->setFocus();
      box->selectAll();
      return false;
    }
  }
  return true;
}

std::vector<QSpinBox*> TForm1::HorseSpinners() const {
  std::vector<QSpinBox*> spinners;
  for (const FieldControl& control : fieldControls_) {
    if (control.spinner != nullptr) {
      spinners.push_back(control.spinner);
    }
  }
  return spinners;
}

std::optional<HorseSlot> TForm1::HorseAt() {
  if (!NumbersReadable({F_No_UpDown})) {
    return std::nullopt;
  }
  return Shown(editor_->HorseAt(F_NO_BADR_Edit->text().toStdString(),
                                static_cast<std::uint32_t>(SpinValue(F_No_UpDown)), ChosenStride()));
}

void TForm1::Sikin_R_ButtonClick() {
  std::int32_t funds = 0;
  if (Shown(OnLink([&] { return editor_->GetFunds(funds); }))) {
    Sikin_Edit->setText(FromUtf8(FundsText(funds)));
  }
}

void TForm1::Sikin_W_ButtonClick() {
  Wrote(OnLink([this, text = Sikin_Edit->text().toStdString()] { return editor_->SetFunds(text); }));
}

void TForm1::Sikin_MAX_ButtonClick() {
  Sikin_Edit->setText(QString::fromLatin1(kFundsMaxText.data(), static_cast<qsizetype>(kFundsMaxText.size())));
}

void TForm1::Days_R_ButtonClick() {
  Calendar calendar;
  if (Shown(OnLink([&] { return editor_->GetCalendar(calendar); }))) {
    Year_UpDown->setValue(calendar.year);
    Mon_UpDown->setValue(calendar.month);
    Week_UpDown->setValue(calendar.week);
  }
}

void TForm1::Days_W_ButtonClick() {
  if (!NumbersReadable({Mon_UpDown, Week_UpDown})) {
    return;
  }
  Wrote(OnLink([this, month = SpinValue(Mon_UpDown), week = SpinValue(Week_UpDown)] {
    return editor_->SetCalendar(month, week);
  }));
}

void TForm1::F_Dat_R_ButtonClick() {
  const std::optional<HorseSlot> slot = HorseAt();
  if (!slot) {
    return;
  }
  // Shown before the link is used, so the address stays in view if it fails.
  F_NO_BADR_now_Edit->setText(FromUtf8(AddressText(slot->address)));
  if (Shown(OnLink([&] { return editor_->GetHorse(*slot); }))) {
    ShowCurrentHorse();
  }
}

void TForm1::F_Dat_W_ButtonClick() {
  if (!NumbersReadable(HorseSpinners())) {
    return;
  }
  const std::optional<HorseSlot> slot = HorseAt();
  if (!slot) {
    return;
  }
  if (!MayWriteHorseTo(*slot)) {
    return;
  }
  HorsePage page;
  widgetsToPage(page);
  const Status written = Shown(OnLink([&] { return editor_->SetHorse(*slot, page); }));
  if (written) {
    // The horse on the page is now the one at this address.
    F_NO_BADR_now_Edit->setText(FromUtf8(AddressText(slot->address)));
    SayWritten();
  }
}

void TForm1::SaveAsCheat(const QString& name, const std::function<Result<Status>()>& write) {
  const std::optional<CheatChoice> choice = FileDialog::getSaveCheatFile(this, name);
  if (!choice) {
    return;
  }
  editor_->RecordCheats(true);
  const Status recorded = Shown(OnLink([&write] { return write(); }));
  editor_->RecordCheats(false);
  if (recorded) {
    Report(editor_->SaveCheats(choice->path.toStdString(), choice->format, choice->mode));
  }
}

void TForm1::Sikin_Cheat_ButtonClick() {
  // The box is read here: the write runs on the link's thread.
  SaveAsCheat(QStringLiteral("kaldor-funds"),
              [this, text = Sikin_Edit->text().toStdString()] { return editor_->SetFunds(text); });
}

void TForm1::Days_Cheat_ButtonClick() {
  if (!NumbersReadable({Mon_UpDown, Week_UpDown})) {
    return;
  }
  SaveAsCheat(QStringLiteral("kaldor-calendar"), [this, month = SpinValue(Mon_UpDown), week = SpinValue(Week_UpDown)] {
    return editor_->SetCalendar(month, week);
  });
}

void TForm1::F_Dat_Cheat_ButtonClick() {
  if (!NumbersReadable(HorseSpinners())) {
    return;
  }
  const std::optional<HorseSlot> slot = HorseAt();
  if (!slot) {
    return;
  }
  if (!MayWriteHorseTo(*slot)) {
    return;
  }
  HorsePage page;
  widgetsToPage(page);
  SaveAsCheat(QStringLiteral("kaldor-horse%1").arg(slot->number), [&] { return editor_->SetHorse(*slot, page); });
}

bool TForm1::MayWriteHorseTo(const HorseSlot& slot) {
  if (!editor_->WritesOverAnotherHorse(slot)) {
    return true;
  }
  CurrentHorse target;
  if (!Shown(OnLink([&] { return editor_->PeekHorse(slot, target); }))) {
    return false;
  }
  return MessageBoxes::ask(this, FromUtf8(editor_->OverwriteQuestion(slot, target).Render()),
                           QString::fromUtf8(kApplicationTitle));
}

void TForm1::F_Dat_Max_ButtonClick() {
  if (!NumbersReadable(HorseSpinners())) {
    return;
  }
  HorsePage page;
  widgetsToPage(page);
  ApplyAllMax(page);
  pageToWidgets(page);
}

// The completion message is dismissed before the page shows the loaded
// horse.
void TForm1::F_Dat_FR_ButtonClick() {
  const QString path = FileDialog::getOpenFileName(this);
  if (path.isEmpty()) {
    return;
  }
  const HorseFileFormat format = Fdat_OldTo99_CheckBox->isChecked() ? HorseFileFormat::old : HorseFileFormat::current;
  if (Shown(editor_->LoadHorse(PathToCore(path), format))) {
    ShowCurrentHorse();
    F_NO_BADR_now_Edit->clear();  // a horse of a file, at no address until it is written
  }
}

void TForm1::F_Dat_FW_ButtonClick() {
  if (!NumbersReadable(HorseSpinners())) {
    return;
  }
  const QString path = FileDialog::getSaveFileName(this);
  if (path.isEmpty()) {
    return;
  }
  if (!MessageBoxes::mayReplace(this, path)) {
    return;
  }
  HorsePage page;
  widgetsToPage(page);
  Report(editor_->SaveHorse(PathToCore(path), page));
}

void TForm1::F_Dat_Share_ButtonClick() {
  // The code and the card are of the page as it stands.
  if (!NumbersReadable(HorseSpinners())) {
    return;
  }
  if (shareDialog_ == nullptr) {
    shareDialog_ = new ShareDialog(*this);
    shareDialog_->setWindowModality(Qt::WindowModal);
  }
  shareDialog_->ShowHorse();
  shareDialog_->open();
}

bool TForm1::PasteHorse(QWidget& owner) {
  const QClipboard& clipboard = *QGuiApplication::clipboard();
  const std::string text = clipboard.text().toStdString();
  const QMimeData* mime = clipboard.mimeData();
  // A code in the text first: a chat message copied whole may bring a
  // picture along, and the text then says what was meant.
  const bool card = mime != nullptr && mime->hasImage() && FindHorseCode(text).fault == HorseCodeFault::noCode;
  const Result<Status> loaded = card ? editor_->LoadHorseCard(GreyPictureOf(qvariant_cast<QImage>(mime->imageData())))
                                     : editor_->LoadHorseCode(text);
  ShowMessages(owner, nullptr, loaded.messages);
  if (!loaded.value) {
    return false;
  }
  ShowCurrentHorse();
  F_NO_BADR_now_Edit->clear();  // as a horse file's: at no address until it is written
  return true;
}

void TForm1::Config_OK_ButtonClick() {
  if (!NumbersReadable({Busy_UpDown})) {
    return;
  }
  const int choice = Port_Buttons->checkedId();  // -1 when no item is selected
  const SavedLink chosen = ChosenLink();
  // The language is stored once the user chose one on the page: one asked
  // for on the command line is for this run.
  std::vector<IniEntry> window;
  if (languageChosen_) {
    window.push_back(WindowLanguageEntry(static_cast<LanguageChoice>(Language_ComboBox->currentData().toInt())));
  }
  Report(OnLink(
      [&, spinner = SpinValue(Busy_UpDown)] { return editor_->SaveSettings(choice, spinner, &chosen, window); }));
  ShowStatusLine();
}

// The list reads at the horse page's base address and stride.
void TForm1::List_R_ButtonClick() {
  if (!NumbersReadable({List_From_UpDown, List_Count_UpDown})) {
    return;
  }
  const QString base = F_NO_BADR_Edit->text();
  List_Place_Label->setText(base + QStringLiteral("  ") + F_No_M_Buttons->checkedButton()->text());
  PlaceTableRows();
  std::vector<ListedHorse> horses;
  const auto first = static_cast<std::uint32_t>(SpinValue(List_From_UpDown));
  const auto count = static_cast<std::uint32_t>(SpinValue(List_Count_UpDown));
  const Stride stride = ChosenStride();
  if (!Shown(OnLink([&] { return editor_->ReadHorses(base.toStdString(), first, count, stride, horses); }))) {
    return;
  }
  listed_ = std::move(horses);
  ShowListedHorses();
  List_Table->resizeColumnsToContents();  // "110/120" whole rather than cut
}

void TForm1::ShowListedHorses() {
  List_Table->setSortingEnabled(false);
  List_Table->setRowCount(static_cast<int>(listed_.size()));
  for (int row = 0; row < List_Table->rowCount(); ++row) {
    const ListedHorse& listed = listed_[static_cast<std::size_t>(row)];
    HorsePage page;
    ShowHorse(listed.horse, page);
    // An unused slot: its number, "（空き）" and nothing else, greyed.
    const bool empty = EmptyRecord(listed.horse.currentHorse);
    std::vector<QTableWidgetItem*> cells = {Cell(static_cast<int>(listed.number)),
                                            new QTableWidgetItem(FromUtf8(empty ? EmptySlotText() : page.name))};
    for (const HorseField& field : HorseFields()) {
      if (field.listed) {
        cells.push_back(empty ? new SortedBy(QString(), -1) : Cell(field, page));
      }
    }
    for (std::size_t column = 0; column < cells.size(); ++column) {
      if (empty) {
        cells[column]->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        cells[column]->setToolTip(QCoreApplication::translate("kaldor", "空き（データが全部0）"));
      }
      List_Table->setItem(row, static_cast<int>(column), cells[column]);
    }
  }
  List_Table->setSortingEnabled(true);
}

void TForm1::List_RowChosen(int row) {
  const QTableWidgetItem* number = List_Table->item(row, 0);
  if (number == nullptr) {
    return;
  }
  F_No_UpDown->setValue(number->data(Qt::UserRole).toInt());
  TabbedNotebook1->setCurrentWidget(GroupBox4->parentWidget());  // the horse page
  F_Dat_R_ButtonClick();
}

void TForm1::ShowJournal() {
  // The file always, and where the link in force journals nothing, that
  // first: an empty page is otherwise a riddle.
  const QString path = FromUtf8(ShownPath(editor_->journal().path()));
  Journal_File_Label->setText(
      editor_->link().journal
          ? path
          : QCoreApplication::translate("kaldor", "この接続では記録していません（設定で入れられます）"));
  Journal_File_Label->setToolTip(path);
  PlaceTableRows();
  const std::vector<JournalEntry> entries = Shown(editor_->JournalEntries());
  Journal_Table->setRowCount(static_cast<int>(entries.size()));
  int row = 0;
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry, ++row) {
    const QString undoes = entry->undoes ? QStringLiteral("#%1").arg(*entry->undoes) : QString();
    const bool here = editor_->JournaledHere(*entry);
    QTableWidgetItem* const cells[] = {
        Cell(static_cast<int>(entry->id)),
        new QTableWidgetItem(LocalTime(entry->time)),
        new QTableWidgetItem(FromUtf8(entry->link)),
        new QTableWidgetItem(
            FromUtf8(DescribeEntryWithChanges(*entry, entries)) +
            (entry->writeFailed ? QCoreApplication::translate("kaldor", "（書込み失敗）") : QString()) +
            (here ? QString() : FromUtf8(Phrase(KT("journal", "（別の接続）")).Render()))),
        new QTableWidgetItem(undoes),
    };
    for (int column = 0; column < Journal_Table->columnCount(); ++column) {
      // A write of another link: shown, greyed, and not undone over this one.
      if (!here) {
        cells[column]->setForeground(palette().brush(QPalette::Disabled, QPalette::Text));
        cells[column]->setToolTip(
            QCoreApplication::translate("kaldor", "別の接続での書込みです。この接続では元に戻せません。"));
      }
      Journal_Table->setItem(row, column, cells[column]);
    }
  }
  Journal_Table->scrollToTop();  // the newest entry, and what became of it
}

// The entry chosen, or without one the newest that can be undone.
void TForm1::Journal_Undo_ButtonClick() {
  std::optional<std::int64_t> id;
  if (const QTableWidgetItem* chosen = Journal_Table->item(Journal_Table->currentRow(), 0)) {
    id = chosen->data(Qt::UserRole).toLongLong();
  }
  if (Shown(OnLink([&] { return editor_->Undo(id); })) == UndoOutcome::undone) {
    SayWritten();
  }
  ShowJournal();
}

void TForm1::FillProcessList() {
  const QString chosen = ChosenProgram();
  const QSignalBlocker quiet(Link_Process_ComboBox);
  Link_Process_ComboBox->clear();
  Link_Process_ComboBox->addItem(QCoreApplication::translate("kaldor", "自動"), QString());
  // The user's programs, those named like emulators first.
  std::vector<RunningProcess> running = RunningProcesses();
  std::erase_if(running, [](const RunningProcess& p) { return !p.sameUser; });
  std::stable_partition(running.begin(), running.end(),
                        [](const RunningProcess& p) { return LooksLikeEmulator(p.name); });
  for (const RunningProcess& p : running) {
    const QString name = FromUtf8(p.name);
    Link_Process_ComboBox->addItem(QStringLiteral("%1 (%2)").arg(name).arg(p.pid), name);
  }
  const int kept = chosen.isEmpty() ? 0 : Link_Process_ComboBox->findData(chosen);
  if (kept >= 0) {
    Link_Process_ComboBox->setCurrentIndex(kept);
  } else {
    Link_Process_ComboBox->setEditText(chosen);
  }
}

QString TForm1::ChosenProgram() const {
  const int index = Link_Process_ComboBox->currentIndex();
  const QString text = Link_Process_ComboBox->currentText().trimmed();
  if (index >= 0 && Link_Process_ComboBox->itemText(index) == text) {
    return Link_Process_ComboBox->itemData(index).toString();
  }
  // A process id typed is kept as its program's name: ids change with every
  // start of the emulator.
  bool number = false;
  text.toLongLong(&number);
  if (number) {
    const std::vector<RunningProcess> running = RunningProcesses();
    const std::vector<RunningProcess> found = MatchProcesses(running, text.toStdString());
    if (found.size() == 1) return FromUtf8(found.front().name);
  }
  return text;
}

void TForm1::Link_Launch_ButtonClick() {
#ifndef _WIN32
  const QString title = QString::fromUtf8(kApplicationTitle);
  const std::optional<QString> command = MessageBoxes::askText(
      this, QCoreApplication::translate("kaldor", "起動するエミュレータのコマンド（例 pcsxr）:"), title);
  if (!command || command->trimmed().isEmpty()) return;
  std::vector<std::string> words;
  for (const QString& word : QProcess::splitCommand(*command)) words.push_back(word.toStdString());
  Messages messages;
  const std::optional<std::int64_t> pid = LaunchReachable(words, messages);
  ShowMessages(*this, progress_.get(), messages.Take());
  if (!pid) return;
  const QString name = FromUtf8(ProgramName(words.front()));
  MessageBoxes::show(
      this,
      QCoreApplication::translate(
          "kaldor", "「%1」を起動しました（プロセスID %2）。\nゲームを始めてから、「設定(O)」を押してください。")
          .arg(name)
          .arg(*pid),
      title, QMessageBox::Information);
  FillProcessList();
  const int started = Link_Process_ComboBox->findData(name);
  if (started >= 0) {
    Link_Process_ComboBox->setCurrentIndex(started);
  } else {
    Link_Process_ComboBox->setEditText(name);
  }
#endif
}

void TForm1::Link_Help_ButtonClick() {
  const LinkRow& row = LinkRowOf(addressFor_);
  if (!row.door.source.empty()) {
    MessageBoxes::show(this, FromUtf8(Phrase(row.door).Render()), FromUtf8(Phrase(row.pageText).Render()),
                       QMessageBox::Information);
  }
}

void TForm1::URL_LabelClick() { ShowManual(this); }

void TForm1::Image2Click() { ShowManual(this); }

void TForm1::Email_LabelClick() { ShowLicence(this); }

}  // namespace kaldor
