#pragma once
// The editor window: five pages (ranch, racehorse, the list of horses, the
// write journal, settings and version),
// the status line, the link's progress bar and the link picture. Every
// control is a member under its own name, every handler a slot that makes
// one call into the core.

#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/link_thread.h"
#include "app/window_messages.h"
#include "app/window_progress.h"
#include "core/editor/editor.h"
#include "core/game/current_horse.h"
#include "core/game/horse_list.h"
#include "core/game/horse_page.h"
#include "core/support/language.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace kaldor {

class ClickableLabel;
struct HorseField;
class ProcessListBox;
class InputWhileBusy;
class ShareDialog;

class TForm1 final : public QWidget {
  Q_OBJECT

 public:
  // Builds the window from its layout and runs FormCreate, which puts the
  // link of the plan in force; the window stays hidden until shown. The
  // settings page can later put another link in force. The window speaks
  // the language asked for, else the one the settings file keeps.
  TForm1(const LinkPlan& plan, std::string iniPath, std::optional<LanguageChoice> language = std::nullopt,
         QWidget* parent = nullptr);
  ~TForm1() override;

  // What the buttons call.
  Editor& editor() { return *editor_; }
  const Editor& editor() const { return *editor_; }

  // The horse page's controls as page values, and back.
  void widgetsToPage(HorsePage& page) const;
  void pageToWidgets(const HorsePage& page);

  // The horse on the clipboard onto the horse page, as a horse file's load
  // puts it there: from a horse code in the clipboard's text (a whole chat
  // message will do), else from a card picture. Nothing is sent to the
  // console. What the core said is shown over owner; false when nothing was
  // loaded.
  bool PasteHorse(QWidget& owner);

  // The notebook and the controls under the window.
  QTabWidget* TabbedNotebook1 = nullptr;
  QLineEdit* PAR_info_Edit = nullptr;
  QProgressBar* PAR_ProgressBar = nullptr;
  ClickableLabel* Image2 = nullptr;
  // Shown while an emulator link works: stops its wait (also Escape).
  QPushButton* Stop_Button = nullptr;

  // Page "牧場関係".
  QGroupBox* GroupBox2 = nullptr;
  QLineEdit* Sikin_Edit = nullptr;
  QGroupBox* GroupBox7 = nullptr;
  QPushButton* Sikin_R_Button = nullptr;
  QPushButton* Sikin_W_Button = nullptr;
  QPushButton* Sikin_MAX_Button = nullptr;
  QGroupBox* GroupBox3 = nullptr;
  QSpinBox* Year_UpDown = nullptr;
  QSpinBox* Mon_UpDown = nullptr;
  QSpinBox* Week_UpDown = nullptr;
  QGroupBox* GroupBox8 = nullptr;
  QPushButton* Days_R_Button = nullptr;
  QPushButton* Days_W_Button = nullptr;
  // Each write saved as cheat codes instead of sent.
  QGroupBox* Cheat_GroupBox = nullptr;
  QPushButton* Sikin_Cheat_Button = nullptr;
  QPushButton* Days_Cheat_Button = nullptr;

  // Page "競走馬関係".
  QGroupBox* GroupBox4 = nullptr;
  QGroupBox* GroupBox10 = nullptr;
  QSpinBox* F_No_UpDown = nullptr;
  QGroupBox* F_No_M_RadioGroup = nullptr;
  QButtonGroup* F_No_M_Buttons = nullptr;  // ids 0 "a-0x960", 1 "a+0x78"
  QLineEdit* F_NO_BADR_Edit = nullptr;
  QLineEdit* F_NO_BADR_now_Edit = nullptr;
  QLineEdit* F_Name_Edit = nullptr;
  // The fields' controls, each where app/horse_field_places puts it.
  QSpinBox* F_Age_UpDown = nullptr;
  QComboBox* F_Sei_ComboBox = nullptr;
  QComboBox* F_Col_ComboBox = nullptr;
  QSpinBox* F_KTaiju_UpDown = nullptr;
  QSpinBox* F_GTaiju_UpDown = nullptr;
  QSpinBox* F_SP_N_UpDown = nullptr;
  QSpinBox* F_SP_M_UpDown = nullptr;
  QSpinBox* F_ST_N_UpDown = nullptr;
  QSpinBox* F_ST_M_UpDown = nullptr;
  QSpinBox* F_SK_N_UpDown = nullptr;
  QSpinBox* F_SK_M_UpDown = nullptr;
  QSpinBox* F_KS_N_UpDown = nullptr;
  QSpinBox* F_KS_M_UpDown = nullptr;
  QSpinBox* F_Con_UpDown = nullptr;
  QSpinBox* F_Hiro_UpDown = nullptr;
  QSpinBox* F_Kai_UpDown = nullptr;
  QSpinBox* F_Dato_UpDown = nullptr;
  QSpinBox* F_Ken_UpDown = nullptr;
  QSpinBox* F_KisyuY_UpDown = nullptr;
  QSpinBox* F_Seityo_UpDown = nullptr;
  QCheckBox* F_Jotai_CheckBox = nullptr;
  QPushButton* F_Dat_Max_Button = nullptr;
  QGroupBox* GroupBox5 = nullptr;
  QPushButton* F_Dat_R_Button = nullptr;
  QPushButton* F_Dat_W_Button = nullptr;
  QPushButton* F_Dat_Cheat_Button = nullptr;
  QGroupBox* GroupBox6 = nullptr;
  QPushButton* F_Dat_FR_Button = nullptr;
  QPushButton* F_Dat_FW_Button = nullptr;
  QCheckBox* Fdat_OldTo99_CheckBox = nullptr;
  // "共有…": the page's horse as a horse code and a card (ShareDialog).
  QPushButton* F_Dat_Share_Button = nullptr;

  // Page "馬一覧": every horse at a glance, one to pick.
  QLabel* List_Place_Label = nullptr;  // the base and stride of the horse page
  QSpinBox* List_From_UpDown = nullptr;
  QSpinBox* List_Count_UpDown = nullptr;
  QPushButton* List_R_Button = nullptr;
  QTableWidget* List_Table = nullptr;  // a row a horse; sortable by column

  // Page "書込履歴": the write journal, newest first, and undo.
  QLabel* Journal_File_Label = nullptr;
  QTableWidget* Journal_Table = nullptr;  // a row an entry; the id in column 0
  QPushButton* Journal_Undo_Button = nullptr;
  QPushButton* Journal_Refresh_Button = nullptr;

  // Page "設定＆ver情報".
  ClickableLabel* Image1 = nullptr;
  QLabel* App_Name_Label = nullptr;
  QLabel* Ver_Label = nullptr;
  QLabel* Build_Label = nullptr;
  ClickableLabel* URL_Label = nullptr;
  ClickableLabel* Email_Label = nullptr;
  QGroupBox* GroupBox1 = nullptr;
  QGroupBox* Port_RadioGroup = nullptr;
  QButtonGroup* Port_Buttons = nullptr;  // ids 0..4
  QLabel* Label1 = nullptr;
  QSpinBox* Busy_UpDown = nullptr;
  QPushButton* Config_OK_Button = nullptr;
  QPushButton* Help_Button = nullptr;  // the manual, as F1 opens it
  // Which link stands behind the console, and whether writes are read back.
  QGroupBox* Link_GroupBox = nullptr;
  QComboBox* Link_ComboBox = nullptr;       // item data: LinkKind
  QLineEdit* Link_Address_Edit = nullptr;   // HOST:PORT of the emulator chosen
  QPushButton* Link_Help_Button = nullptr;  // "？": how to switch the chosen emulator's side on
  // The process link's program in place of the address box: "自動" (every
  // emulator), then the programs running (item data: the program's name).
  ProcessListBox* Link_Process_ComboBox = nullptr;
  QPushButton* Link_Launch_Button = nullptr;  // "起動…": an emulator the process link may read (Linux)
  QCheckBox* Verify_CheckBox = nullptr;
  QLabel* Resume_Label = nullptr;
  QComboBox* Resume_ComboBox = nullptr;  // item data: ResumeRule
  QCheckBox* Journal_CheckBox = nullptr;
  // The window's language, in force at once, saved by the settings button.
  QLabel* Language_Label = nullptr;
  QComboBox* Language_ComboBox = nullptr;  // item data: LanguageChoice

 public slots:
  void Sikin_R_ButtonClick();
  void Sikin_W_ButtonClick();
  void Sikin_MAX_ButtonClick();
  void Days_R_ButtonClick();
  void Days_W_ButtonClick();
  void F_Dat_R_ButtonClick();
  void F_Dat_W_ButtonClick();
  void F_Dat_Max_ButtonClick();
  void Sikin_Cheat_ButtonClick();
  void Days_Cheat_ButtonClick();
  void F_Dat_Cheat_ButtonClick();
  void F_Dat_FR_ButtonClick();
  void F_Dat_FW_ButtonClick();
  void F_Dat_Share_ButtonClick();
  void Config_OK_ButtonClick();
  void List_R_ButtonClick();
  // The horse of the row: its number onto the horse page, which reads it.
  void List_RowChosen(int row);
  void Journal_Undo_ButtonClick();
  void ShowJournal();
  void URL_LabelClick();
  void Email_LabelClick();
  void Link_Help_ButtonClick();
  void Link_Launch_ButtonClick();
  void Image2Click();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void BuildLayout();
  void BuildRanchPage(QWidget* page);
  void BuildHorsePage(QWidget* page);
  // Every field of the field table that has a place: its control (a spinner
  // or a list) and the words before it.
  void BuildFieldControls(QWidget* box);
  void BuildListPage(QWidget* page);
  void BuildJournalPage(QWidget* page);
  void BuildSettingsPage(QWidget* page);
  void BuildLinkGroup(QWidget* page);
  // Places what grows with the window for its size.
  void LayOutForSize();
  // The link group's rows, each control as wide as its text.
  void PlaceLinkRows();
  // The rows above the list's and the journal's tables, each control as
  // wide as its text.
  void PlaceTableRows();
  // Every text in the language in force: the window's own, the core's (the
  // horse fields' names, the lists' entries, the links' names) and what the
  // pages show of the console and the journal.
  void ShowTexts();
  void ShowCoreTexts();
  void UseLanguageChoice(LanguageChoice choice);
  void ConnectHandlers();

  void FormCreate();
  void FormClose();
  void LoadSettings();
  void ShowStatusLine();
  void SelectPortChoice(int choice);
  void ShowLinkChoice(const SavedLink& choice);
  SavedLink ChosenLink();
  std::string* PageAddress(LinkKind kind);

  // Runs an editor call that may use the link on the link's thread, and
  // returns its result once it has ended. Meanwhile the window repaints,
  // shows the busy cursor and the link's progress, ignores input but for the
  // stop button, and, when the window is closed, stops an emulator's wait
  // and closes once the call has ended.
  template <typename Work>
  auto OnLink(Work work) {
    BeginLinkWork();
    try {
      auto result = linkThread_.Run(std::move(work));
      EndLinkWork();
      return result;
    } catch (...) {
      EndLinkWork();
      throw;
    }
  }
  void BeginLinkWork();
  void EndLinkWork();
  void StopLinkWork();

  // The value of an editor call, once what it had to say has been shown
  // (not when the window is closing).
  template <typename T>
  T Shown(Result<T> result) {
    if (!closing_) {
      ShowMessages(*this, progress_.get(), result.messages);
    }
    return std::move(result.value);
  }
  // A write: when it completed, the progress bar says so until the next
  // operation.
  void Wrote(Result<Status> result);
  void SayWritten();
  // An editor call whose outcome the window does not need: the messages say
  // it all, and the window changes nothing.
  void Report(Result<Status> result) { static_cast<void>(Shown(std::move(result))); }

  // The record address from base text, number and stride; nullopt (after
  // telling the user) when the base text holds no address.
  std::optional<HorseSlot> HorseAt();
  // Before the page's horse is written over another horse than its own:
  // that horse is read and the user asked, naming both. False when the user
  // said no or the read failed.
  bool MayWriteHorseTo(const HorseSlot& slot);
  Stride ChosenStride() const;
  // Every box a button uses holds a number of its range; the first that does
  // not is named to the user and gets the focus, and the button does nothing.
  bool NumbersReadable(const std::vector<QSpinBox*>& boxes);
  std::vector<QSpinBox*> HorseSpinners() const;
  void ShowCurrentHorse();
  void ShowListedHorses();
  // Asks where and how, then runs write (on the link's thread: it reads no
  // widget) with the editor recording cheats instead of sending, and saves
  // them.
  // name is what the dialog offers ("kaldor-funds").
  void SaveAsCheat(const QString& name, const std::function<Result<Status>()>& write);

  // Keeps the address box's text for the link it was typed for, and shows
  // the chosen link's own.
  void LinkChosen();
  void ShowAddress();
  // The process list anew, the program chosen kept; and that program's name
  // as the address box keeps it (never a process id).
  void FillProcessList();
  QString ChosenProgram() const;

  // A horse field's control on the horse page: a spinner or a list, and
  // its page label (none for a mark of the page's own or no words).
  struct FieldControl {
    const HorseField* field;
    QSpinBox* spinner;
    QComboBox* list;
    QLabel* label;
  };
  std::vector<FieldControl> fieldControls_;  // in the order of the places

  std::vector<ListedHorse> listed_;       // what the list page shows
  LinkPlan startLink_;                    // the link the command line chose, put in force by FormCreate
  SavedLink pageLink_;                    // the link page's values, the addresses of links not shown among them
  LinkKind addressFor_ = LinkKind::port;  // whose address the box holds
  bool languageChosen_ = false;           // the user chose a language on the page
  bool journalChosen_ = false;            // the user ticked or cleared the journal box since the page was shown
  bool linkBusy_ = false;                 // an editor call runs on the link's thread
  bool closing_ = false;                  // the window was closed during it: it closes once the call has ended
  LinkThread linkThread_;                 // ends after the editor, which is let go on it
  std::unique_ptr<WindowProgress> progress_;
  std::unique_ptr<InputWhileBusy> inputWhileBusy_;
  std::unique_ptr<Editor> editor_;
  ShareDialog* shareDialog_ = nullptr;  // made when first opened, a child of the window
};

}  // namespace kaldor
