#include "app/main_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QUrl>

#include <exception>
#include <utility>

#include "app/application.h"
#include "app/clickable_label.h"
#include "app/file_dialog.h"
#include "core/link/unavailable_console.h"
#include "core/link/verifying_console.h"
#include "core/game/horse_transfer.h"
#include "core/game/ranch.h"
#include "core/settings/port_settings.h"

namespace kaldor {

namespace {

constexpr const char* kVersionText = "ver 0.02b 1999/11/30";
// Appended to the status line when the console cannot be reached this run.
constexpr const char* kNoLinkSuffix = "  リンクなし";

QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// A spinner's number: typed text counts when it is a whole number within the
// range, any other text leaves the last value.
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

std::string LocalPath(const QString& path) { return QFile::encodeName(path).toStdString(); }

// The core has told the user about any failure; the window changes nothing.
void Reported(Status) {}

TForm1::LinkFactory& LinkFactoryHook() {
  static TForm1::LinkFactory factory;
  return factory;
}

// The link as the status line names it, short enough for its box. The
// cartridge on the port pair keeps the old program's text.
QString LinkStatusText(const LinkOptions& link, const LinkSettings& inForce) {
  switch (link.kind) {
    case LinkKind::port:
      break;
    case LinkKind::gdb:
      return QStringLiteral("GDB:") + FromUtf8(link.gdbAddress);
    case LinkKind::sim:
      // Without a RAM image the simulated console runs the demo game.
      if (link.demo || link.ramPath.empty()) {
        return QStringLiteral("DEMO");
      }
      return QStringLiteral("SIM:") + QFileInfo(QFile::decodeName(link.ramPath.c_str())).fileName();
  }
  return FromUtf8(ShowLinkStatus(inForce));
}

// Whether the link on the settings page is another one than the link in
// force. A RAM image and the demo game are both the simulated console: the
// page cannot tell them apart, so neither replaces the other.
bool OtherLink(const LinkChoice& chosen, const LinkOptions& inForce) {
  if (chosen.kind != inForce.kind) {
    return true;
  }
  return chosen.kind == LinkKind::gdb && chosen.gdbAddress != inForce.gdbAddress;
}

}  // namespace

void TForm1::setLinkFactory(LinkFactory factory) { LinkFactoryHook() = std::move(factory); }

TForm1::TForm1(const LinkOptions& linkOptions, std::string iniPath, bool useSavedLink, QWidget* parent)
    : QWidget(parent), iniPath_(std::move(iniPath)), linkOptions_(linkOptions), useSavedLink_(useSavedLink) {
  BuildLayout();
  progress_ = std::make_unique<WindowProgress>(*PAR_ProgressBar);
  notifier_ = std::make_unique<WindowNotifier>(*this, progress_.get());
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

TForm1::~TForm1() { FormClose(); }

void TForm1::ConnectHandlers() {
  connect(Sikin_R_Button, &QPushButton::clicked, this, &TForm1::Sikin_R_ButtonClick);
  connect(Sikin_W_Button, &QPushButton::clicked, this, &TForm1::Sikin_W_ButtonClick);
  connect(Sikin_MAX_Button, &QPushButton::clicked, this, &TForm1::Sikin_MAX_ButtonClick);
  connect(Days_R_Button, &QPushButton::clicked, this, &TForm1::Days_R_ButtonClick);
  connect(Days_W_Button, &QPushButton::clicked, this, &TForm1::Days_W_ButtonClick);
  connect(F_Dat_R_Button, &QPushButton::clicked, this, &TForm1::F_Dat_R_ButtonClick);
  connect(F_Dat_W_Button, &QPushButton::clicked, this, &TForm1::F_Dat_W_ButtonClick);
  connect(F_Dat_Max_Button, &QPushButton::clicked, this, &TForm1::F_Dat_Max_ButtonClick);
  connect(F_Dat_FR_Button, &QPushButton::clicked, this, &TForm1::F_Dat_FR_ButtonClick);
  connect(F_Dat_FW_Button, &QPushButton::clicked, this, &TForm1::F_Dat_FW_ButtonClick);
  connect(Config_OK_Button, &QPushButton::clicked, this, &TForm1::Config_OK_ButtonClick);
  connect(URL_Label, &ClickableLabel::clicked, this, &TForm1::URL_LabelClick);
  connect(Email_Label, &ClickableLabel::clicked, this, &TForm1::Email_LabelClick);
  connect(Image2, &ClickableLabel::clicked, this, &TForm1::Image2Click);
}

// Start-up: version, settings, and the link last, so that a link that cannot
// be bound is told after the settings it would have used are in place.
void TForm1::FormCreate() {
  Ver_Label->setText(QString::fromUtf8(kVersionText));
  Ver_Label->adjustSize();
  LoadSettings();
  BindLink();
}

void TForm1::FormClose() {
  if (setup_ && setup_->bound()) {
    setup_->Release();
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TForm1::LoadSettings() {
  const StartSettings settings = kaldor::LoadSettings(iniPath_);
  SelectPortChoice(settings.choice);
  linkSettings_ = settings.link;
  savedLink_ = settings.linkChoice;
  ShowStatusLine();
  Busy_UpDown->setValue(settings.spinner);
}

// The settings page shows the link in force: the file's, or the one the
// command line named; the emulator address and the read-back box come from
// the file unless the command line named them.
void TForm1::BindLink() {
  if (useSavedLink_) {
    linkOptions_.kind = savedLink_.kind;
    linkOptions_.gdbAddress = savedLink_.gdbAddress;
  } else if (linkOptions_.kind == LinkKind::gdb && linkOptions_.gdbAddress.empty()) {
    linkOptions_.gdbAddress = savedLink_.gdbAddress;
  }
  LinkChoice shown = savedLink_;
  shown.kind = linkOptions_.kind;
  if (shown.kind == LinkKind::gdb) {
    shown.gdbAddress = linkOptions_.gdbAddress;
  }
  ShowLinkChoice(shown);
  SetUpLink();
}

// Unlike the old program, a link that cannot be bound does not end the run:
// the window opens, says so in its status line, and refuses console work.
void TForm1::SetUpLink() {
  linkFailed_ = false;
  unavailable_.reset();
  std::string failure;
  const LinkFactory& factory = LinkFactoryHook();
  setup_ = factory ? factory(linkOptions_, linkSettings_, *progress_, *notifier_, failure)
                   : LinkSetup::Create(linkOptions_, linkSettings_, *progress_, *notifier_, failure);
  if (setup_ && setup_->Bind(failure)) {
    ShowStatusLine();
    return;
  }
  linkFailed_ = true;
  if (!setup_) {
    unavailable_ = std::make_unique<UnavailableConsole>(failure, *notifier_);
  }
  ShowStatusLine();
  notifier_->Notify(failure, {}, MessageKind::plain);
}

// The next operation goes through the chosen link. The old one is let go
// first: the cartridge's ports are handed back before any are asked for.
void TForm1::SwitchLink(const LinkChoice& chosen) {
  LinkOptions next;
  next.kind = chosen.kind;
  next.demo = chosen.kind == LinkKind::sim;
  if (chosen.kind == LinkKind::gdb) {
    next.gdbAddress = chosen.gdbAddress;
  }
  FormClose();
  verifying_.reset();
  setup_.reset();
  linkOptions_ = std::move(next);
  SetUpLink();
}

void TForm1::ShowStatusLine() {
  QString text = LinkStatusText(linkOptions_, linkSettings_);
  if (linkFailed_) {
    text += QString::fromUtf8(kNoLinkSuffix);
  }
  PAR_info_Edit->setText(text);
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

void TForm1::ShowLinkChoice(const LinkChoice& choice) {
  Link_Buttons->button(static_cast<int>(choice.kind))->setChecked(true);
  Link_Gdb_Edit->setText(FromUtf8(choice.gdbAddress));
  Verify_CheckBox->setChecked(choice.verify);
}

LinkChoice TForm1::ChosenLink() const {
  LinkChoice choice;
  for (const LinkKind kind : {LinkKind::port, LinkKind::sim, LinkKind::gdb}) {
    if (Link_Buttons->checkedId() == static_cast<int>(kind)) {
      choice.kind = kind;
    }
  }
  // An empty box means the address the emulators' servers listen on by default.
  const QString address = Link_Gdb_Edit->text().trimmed();
  if (!address.isEmpty()) {
    choice.gdbAddress = address.toStdString();
  }
  choice.verify = Verify_CheckBox->isChecked();
  return choice;
}

// The read-back box needs no button: it counts from the next operation on.
Console& TForm1::console() {
  Console& link = setup_ ? setup_->console() : *unavailable_;
  if (!Verify_CheckBox->isChecked()) {
    return link;
  }
  verifying_ = std::make_unique<VerifyingConsole>(link, *notifier_);
  return *verifying_;
}

void TForm1::widgetsToPage(HorsePage& page) const {
  page.name = F_Name_Edit->text().toStdString();
  page.age = SpinValue(F_Age_UpDown);
  page.sex = ListValue(F_Sei_ComboBox);
  page.colour = ListValue(F_Col_ComboBox);
  page.baseWeight = SpinValue(F_KTaiju_UpDown);
  page.weight = SpinValue(F_GTaiju_UpDown);
  page.speed = SpinValue(F_SP_N_UpDown);
  page.speedMax = SpinValue(F_SP_M_UpDown);
  page.stamina = SpinValue(F_ST_N_UpDown);
  page.staminaMax = SpinValue(F_ST_M_UpDown);
  page.guts = SpinValue(F_SK_N_UpDown);
  page.gutsMax = SpinValue(F_SK_M_UpDown);
  page.temper = SpinValue(F_KS_N_UpDown);
  page.temperMax = SpinValue(F_KS_M_UpDown);
  page.condition = SpinValue(F_Con_UpDown);
  page.fatigue = SpinValue(F_Hiro_UpDown);
  page.fatigueRecovery = SpinValue(F_Kai_UpDown);
  page.dirtAptitude = SpinValue(F_Dato_UpDown);
  page.health = SpinValue(F_Ken_UpDown);
  page.jockeyPriority = SpinValue(F_KisyuY_UpDown);
  page.growthType = SpinValue(F_Seityo_UpDown);
  page.returnToNormal = F_Jotai_CheckBox->isChecked();
}

void TForm1::pageToWidgets(const HorsePage& page) {
  F_Name_Edit->setText(FromUtf8(page.name));
  F_Age_UpDown->setValue(page.age);
  SetList(F_Sei_ComboBox, page.sex);
  SetList(F_Col_ComboBox, page.colour);
  F_KTaiju_UpDown->setValue(page.baseWeight);
  F_GTaiju_UpDown->setValue(page.weight);
  F_SP_N_UpDown->setValue(page.speed);
  F_SP_M_UpDown->setValue(page.speedMax);
  F_ST_N_UpDown->setValue(page.stamina);
  F_ST_M_UpDown->setValue(page.staminaMax);
  F_SK_N_UpDown->setValue(page.guts);
  F_SK_M_UpDown->setValue(page.gutsMax);
  F_KS_N_UpDown->setValue(page.temper);
  F_KS_M_UpDown->setValue(page.temperMax);
  F_Con_UpDown->setValue(page.condition);
  F_Hiro_UpDown->setValue(page.fatigue);
  F_Kai_UpDown->setValue(page.fatigueRecovery);
  F_Dato_UpDown->setValue(page.dirtAptitude);
  F_Ken_UpDown->setValue(page.health);
  F_KisyuY_UpDown->setValue(page.jockeyPriority);
  F_Seityo_UpDown->setValue(page.growthType);
  F_Jotai_CheckBox->setChecked(page.returnToNormal);
}

void TForm1::ShowCurrentHorse() {
  HorsePage page;
  ShowHorse(horse_, page);
  pageToWidgets(page);
}

std::optional<std::uint32_t> TForm1::HorseAddress() {
  const std::string baseText = F_NO_BADR_Edit->text().toStdString();
  const std::optional<std::uint32_t> base = ParseBaseAddress(baseText);
  if (!base) {
    notifier_->Notify(BadBaseAddressMessage(baseText), "ERROR", MessageKind::error);
    return std::nullopt;
  }
  const auto number = static_cast<std::uint32_t>(SpinValue(F_No_UpDown));
  const Stride stride =
      F_No_M_Buttons->checkedId() == static_cast<int>(Stride::up) ? Stride::up : Stride::down;
  return HorseRecordAddress(*base, number, stride);
}

void TForm1::Sikin_R_ButtonClick() {
  std::int32_t funds = 0;
  if (ReadFunds(console(), funds)) {
    Sikin_Edit->setText(FromUtf8(FundsText(funds)));
  }
}

void TForm1::Sikin_W_ButtonClick() {
  Reported(WriteFunds(console(), Sikin_Edit->text().toStdString(), *notifier_));
}

void TForm1::Sikin_MAX_ButtonClick() {
  Sikin_Edit->setText(QString::fromLatin1(kFundsMaxText.data(), static_cast<qsizetype>(kFundsMaxText.size())));
}

void TForm1::Days_R_ButtonClick() {
  Calendar calendar;
  if (ReadCalendar(console(), calendar)) {
    Year_UpDown->setValue(calendar.year);
    Mon_UpDown->setValue(calendar.month);
    Week_UpDown->setValue(calendar.week);
  }
}

void TForm1::Days_W_ButtonClick() {
  Reported(WriteCalendar(console(), SpinValue(Mon_UpDown), SpinValue(Week_UpDown)));
}

void TForm1::F_Dat_R_ButtonClick() {
  const std::optional<std::uint32_t> address = HorseAddress();
  if (!address) {
    return;
  }
  // Shown before the link is used, so the address stays in view if it fails.
  F_NO_BADR_now_Edit->setText(FromUtf8(AddressText(*address)));
  if (ReadHorse(console(), *address, horse_, *notifier_)) {
    ShowCurrentHorse();
  }
}

void TForm1::F_Dat_W_ButtonClick() {
  const std::optional<std::uint32_t> address = HorseAddress();
  if (!address) {
    return;
  }
  HorsePage page;
  widgetsToPage(page);
  // A write refused before sending (a range outside main RAM) leaves the
  // current horse as it was; any other outcome keeps what was collected.
  CurrentHorse collected = horse_;
  CollectHorse(page, collected.currentHorse);
  const Status status = WriteHorse(console(), *address, collected, *notifier_);
  if (status.error() != Error::refused) horse_ = collected;
  Reported(status);
}

void TForm1::F_Dat_Max_ButtonClick() {
  HorsePage page;
  widgetsToPage(page);
  ApplyAllMax(page);
  pageToWidgets(page);
}

// The completion message comes from the core and is dismissed before the
// page shows the loaded horse.
void TForm1::F_Dat_FR_ButtonClick() {
  const QString path = FileDialog::getOpenFileName(this);
  if (path.isEmpty()) {
    return;
  }
  const Status status = Fdat_OldTo99_CheckBox->isChecked()
                            ? ImportOldHorseFile(LocalPath(path), horse_, oldHorse_, *notifier_)
                            : LoadHorseFile(LocalPath(path), horse_, *notifier_);
  if (status) {
    ShowCurrentHorse();
  }
}

void TForm1::F_Dat_FW_ButtonClick() {
  const QString path = FileDialog::getSaveFileName(this);
  if (path.isEmpty()) {
    return;
  }
  HorsePage page;
  widgetsToPage(page);
  Reported(SaveHorseFile(LocalPath(path), page, horse_, *notifier_));
}

void TForm1::Config_OK_ButtonClick() {
  const int choice = Port_Buttons->checkedId();  // -1 when no item is selected
  const LinkChoice chosen = ChosenLink();
  Reported(ApplySettings(iniPath_, choice, SpinValue(Busy_UpDown), linkSettings_, *notifier_, &chosen));
  if (OtherLink(chosen, linkOptions_)) {
    SwitchLink(chosen);
  }
  ShowStatusLine();
}

void TForm1::URL_LabelClick() { QDesktopServices::openUrl(QUrl(QStringLiteral(KALDOR_HOMEPAGE_URL))); }

void TForm1::Image2Click() { QDesktopServices::openUrl(QUrl(QStringLiteral(KALDOR_HOMEPAGE_URL))); }

void TForm1::Email_LabelClick() {
  QDesktopServices::openUrl(QUrl(QStringLiteral("mailto:") + QStringLiteral(KALDOR_CONTACT_EMAIL)));
}

}  // namespace kaldor
