// The window's layout: every control at its place, in logical pixels, with
// its caption, range and start value.

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/clickable_label.h"
#include "app/horse_field_places.h"
#include "app/number_box.h"
#include "app/process_list_box.h"
#include "app/main_window.h"
#include "app/window_texts.h"
#include "core/game/horse_fields.h"
#include "core/game/horse_list.h"
#include "core/game/horse_page.h"
#include "core/game/horse_transfer.h"
#include "core/link/link_table.h"
#include "core/settings/port_settings.h"

// Resources of a static library have to be pulled in by hand, from the
// global namespace.
static void InitWindowImages() { Q_INIT_RESOURCE(kaldor_images); }

namespace kaldor {

namespace {

// The program's name, the same in every language.
constexpr const char* kWindowTitle = "PSカルドレア リアルタイムエディタ";

constexpr int kClientWidth = 489;
constexpr int kClientHeight = 429;
constexpr int kEditHeight = 20;
constexpr int kSpinHeight = 21;

constexpr SpinnerRange kYearRange{1, 32767};
constexpr SpinnerRange kMonthRange{1, 12};
constexpr SpinnerRange kWeekRange{1, 4};
constexpr int kRetryStep = 20;

template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QString Utf8(const char* utf8) { return QString::fromUtf8(utf8); }

// The font of the old system where it is installed, else a proportional
// Japanese font of the same pixel height, else the fixed-pitch IPA Gothic
// rather than a Latin font with Japanese borrowed from another. The first
// installed one is looked up once and named alone: every family named but
// missing would cost a search through the system's fonts for each size.
// Looked up by any of its names: under a Japanese locale fontconfig lists
// IPAPGothic as "IPA Pゴシック".
QFont WindowFont(int pixels) {
  static const QString family = [] {
    for (const QString& candidate :
         {Utf8("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"), QStringLiteral("IPAPGothic"),
          QStringLiteral("IPAexGothic"), QStringLiteral("Noto Sans CJK JP"), QStringLiteral("IPAGothic")}) {
      if (QFontDatabase::hasFamily(candidate)) {
        return candidate;
      }
    }
    return QString();
  }();
  QFont font;
  if (!family.isEmpty()) {
    font.setFamily(family);
  }
  font.setPixelSize(pixels);
  // Glyph widths as the font designs them, hinted only up and down, as
  // Linux draws them by default: the pages are laid out to those widths, and
  // Windows' full hinting would round each letter wider.
  font.setHintingPreference(QFont::PreferVerticalHinting);
  return font;
}

// A label sized to its text, like the old toolkit's auto-sized labels (also
// when its language changes). source may be empty, for a text set later.
QLabel* Caption(QWidget* parent, TextSource source, int x, int y) {
  auto* label = new QLabel(parent);
  if (*source.text != '\0') {
    SetText(label, source);
  }
  label->move(x, y);
  label->adjustSize();
  return label;
}

QPushButton* Button(QWidget* parent, const char* name, TextSource source, QRect geometry) {
  auto* button = Named(new QPushButton(parent), name);
  SetText(button, source);
  button->setGeometry(geometry);
  return button;
}

QCheckBox* Check(QWidget* parent, const char* name, TextSource source) {
  auto* check = Named(new QCheckBox(parent), name);
  SetText(check, source);
  return check;
}

// A group's frame; a frame without a title has no source.
QGroupBox* Group(QWidget* parent, const char* name, TextSource source, QRect geometry) {
  auto* group = Named(new QGroupBox(parent), name);
  if (source.text != nullptr) {
    SetText(group, source);
  }
  group->setGeometry(geometry);
  return group;
}

// The wheel turns a spinner or a list only while it has the focus; over one
// that has not, it scrolls what lies behind, as on a dense page it must.
class WheelNeedsFocus final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Wheel && !static_cast<QWidget*>(watched)->hasFocus()) {
      event->ignore();
      return true;
    }
    return QObject::eventFilter(watched, event);
  }
};

void TurnOnlyWithFocus(QWidget* control) {
  control->setFocusPolicy(Qt::StrongFocus);
  control->installEventFilter(new WheelNeedsFocus(control));
}

// A spinner and its edit box are one control. Every spinner but the retry
// count groups thousands. label is what the page calls it, for a message
// about text it cannot read (and for screen readers); the horse fields' come
// from the field table.
QSpinBox* Spinner(QWidget* parent, const char* name, QRect geometry, SpinnerRange range, int start,
                  TextSource label = nullptr) {
  auto* spinner = Named(new NumberBox(parent), name);
  if (label.text != nullptr) {
    SetAccessibleName(spinner, label);
  }
  TurnOnlyWithFocus(spinner);
  spinner->setGeometry(geometry);
  spinner->setRange(range.min, range.max);
  spinner->setValue(start);
  spinner->setWrapping(false);
  spinner->setGroupSeparatorShown(true);
  return spinner;
}

// The text is set once the box has its parent's font: a QLineEdit made with
// its text lays it out in the application's font first, which loads a
// Japanese font of the system's beside the window's (2 MB at start).
QLineEdit* Edit(QWidget* parent, const char* name, QRect geometry, const QString& text) {
  auto* edit = Named(new QLineEdit(parent), name);
  edit->setGeometry(geometry);
  edit->setText(text);
  return edit;
}

// A box that shows but takes no typing.
void PaintAsBackground(QWidget* box) {
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Window));
  box->setPalette(palette);
}

// Its entries are the field's, set in the language in force.
QComboBox* List(QWidget* parent, const char* name, QRect geometry) {
  auto* list = Named(new QComboBox(parent), name);
  list->setGeometry(geometry);
  TurnOnlyWithFocus(list);
  list->setEditable(true);
  // Typed text never becomes an entry; it only takes the selection away.
  list->setInsertPolicy(QComboBox::NoInsert);
  return list;
}

// The sizes are those of the old font; a fallback font with wider Latin
// letters makes a control just wide enough for its text.
void FitWidthToText(QLineEdit* edit, const QString& text) {
  // Frame and inner margin on either side, and room for the cursor.
  const int needed = edit->fontMetrics().horizontalAdvance(text) + 11;
  if (needed > edit->width()) {
    edit->resize(needed, edit->height());
  }
}

// A radio group: a titled box of radio buttons stacked top to bottom, with
// the buttons' positions as their ids.
QButtonGroup* RadioItems(QGroupBox* group, const QStringList& items, int top, int pitch) {
  constexpr int kLeft = 8;
  auto* buttons = new QButtonGroup(group);
  int y = top;
  int id = 0;
  int widest = 0;
  for (const QString& item : items) {
    auto* radio = new QRadioButton(item, group);
    widest = std::max(widest, radio->sizeHint().width());
    buttons->addButton(radio, id++);
  }
  if (kLeft + widest + 4 > group->width()) {
    group->resize(kLeft + widest + 4, group->height());
  }
  for (QAbstractButton* radio : buttons->buttons()) {
    radio->setGeometry(kLeft, y, group->width() - kLeft - 4, pitch);
    y += pitch;
  }
  return buttons;
}

ClickableLabel* Link(QWidget* parent, const char* name, TextSource text, int x, int y) {
  auto* label = Named(new ClickableLabel(QString(), parent), name);
  SetText(label, text);
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, Qt::blue);
  label->setPalette(palette);
  QFont font = label->font();
  font.setUnderline(true);
  label->setFont(font);
  label->setCursor(Qt::WhatsThisCursor);
  label->move(x, y);
  label->adjustSize();
  return label;
}

// A table of rows picked whole, that fills what is left of the page under
// its controls and scrolls.
QTableWidget* Table(QWidget* page, const char* name, QRect geometry, int columns) {
  auto* table = Named(new QTableWidget(0, columns, page), name);
  table->setGeometry(geometry);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->verticalHeader()->setVisible(false);
  table->verticalHeader()->setDefaultSectionSize(18);
  table->horizontalHeader()->setHighlightSections(false);
  return table;
}

// A group's note wraps where a line of it is wider than the group, as in a
// fixed-pitch font, whose kana and punctuation are all full width; the
// buttons below it, and the group's foot, then stand lower, and the group
// higher where its foot would pass the lowest line of the pages. Again at
// each change of language: the texts' own sizing knows nothing of the wrap.
void PlaceBelowNote(QGroupBox* group, const char* note, std::initializer_list<QPushButton*> buttons) {
  constexpr int kSide = 12;
  constexpr int kButtonsTop = 66;
  constexpr int kGap = 6;
  constexpr int kFoot = 14;
  constexpr int kTop = 220;
  constexpr int kLowest = 337;  // the horse page's frame ends there
  auto* label = group->findChild<QLabel*>(QString::fromLatin1(note));
  label->setWordWrap(true);
  const int width = group->width() - 2 * kSide;
  label->resize(width, label->heightForWidth(width));
  const int top = std::max(kButtonsTop, label->geometry().bottom() + 1 + kGap);
  int height = 0;
  for (QPushButton* button : buttons) {
    button->move(button->x(), top);
    height = std::max(height, button->height());
  }
  group->resize(group->width(), top + height + kFoot);
  group->move(group->x(), std::min(kTop, kLowest - group->height()));
}

// As wide as a list's widest entry in the language in force needs, measured
// as QComboBox measures it: its size hint keeps the entries it first saw.
int ListWidth(const QComboBox* list) {
  const QFontMetrics metrics = list->fontMetrics();
  int widest = 0;
  for (int index = 0; index < list->count(); ++index) {
    widest = std::max(widest, metrics.boundingRect(list->itemText(index)).width());
  }
  QStyleOptionComboBox option;
  option.initFrom(list);
  option.editable = list->isEditable();
  option.frame = list->hasFrame();
  return list->style()
      ->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, std::max(metrics.height(), 14) + 2), list)
      .width();
}

// Where a group's title's letters end, in the group's coordinates. A font
// whose lines are taller than its letters (Noto Sans CJK's by nearly half)
// sets them lower than the old font did.
int TitleFoot(const QGroupBox* group) {
  QStyleOptionGroupBox option;
  option.initFrom(group);
  option.text = group->title();
  option.lineWidth = 1;
  option.textAlignment = group->alignment();
  option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  const QRect label = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
  const QFontMetrics metrics = group->fontMetrics();
  return label.top() + metrics.ascent() + metrics.tightBoundingRect(group->title()).bottom();
}

// Every column of the horse list wide enough for its title, beside the sort
// indicator where that stands, and for each entry of its field's list, in
// the language in force: the widths are the old font's for the Japanese. A
// column is never narrowed here; a read sizes them to what they hold.
void FitListColumns(QTableWidget* table) {
  const QHeaderView* header = table->horizontalHeader();
  const QStyle* style = table->style();
  // The item view's margin either side of an entry, and the grid line.
  const int entryChrome =
      2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1) + (table->showGrid() ? 1 : 0);
  std::vector<QStringList> entries(static_cast<std::size_t>(table->columnCount()));
  std::size_t column = 2;  // after number and name
  for (const HorseField& field : HorseFields()) {
    if (!field.listed) continue;
    if (field.isList()) {
      for (const std::string& entry : ChoiceTexts(field)) entries[column].append(QString::fromStdString(entry));
    }
    ++column;
  }
  for (int index = 0; index < table->columnCount(); ++index) {
    const QTableWidgetItem* title = table->horizontalHeaderItem(index);
    if (title == nullptr) continue;
    QStyleOptionHeader option;
    option.initFrom(header);
    option.rect = QRect(0, 0, table->columnWidth(index), header->sizeHint().height());
    option.section = index;
    option.text = title->text();
    if (header->isSortIndicatorShown() && header->sortIndicatorSection() == index) {
      option.sortIndicator = header->sortIndicatorOrder() == Qt::AscendingOrder ? QStyleOptionHeader::SortDown
                                                                                : QStyleOptionHeader::SortUp;
    }
    const int titleChrome =
        option.rect.width() - style->subElementRect(QStyle::SE_HeaderLabel, &option, header).width();
    int needed = header->fontMetrics().horizontalAdvance(title->text()) + titleChrome;
    for (const QString& entry : entries[static_cast<std::size_t>(index)]) {
      needed = std::max(needed, table->fontMetrics().horizontalAdvance(entry) + entryChrome);
    }
    if (needed > table->columnWidth(index)) table->setColumnWidth(index, needed);
  }
}

}  // namespace

void TForm1::BuildLayout() {
  InitWindowImages();
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Utf8(kWindowTitle));
  // The original's size, and no smaller; it may be enlarged, for the
  // horse list and the journal (LayOutForSize). The size is not stored.
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
  setMinimumSize(kClientWidth, kClientHeight);
  resize(kClientWidth, kClientHeight);
  move(70, 27);
  setFont(WindowFont(12));
  const QPixmap icon(QStringLiteral(":/images/kaldor_icon.xpm"));
  setWindowIcon(QIcon(icon));

  TabbedNotebook1 = Named(new QTabWidget(this), "TabbedNotebook1");
  TabbedNotebook1->setGeometry(8, 6, 473, 379);
  // The tab captions are 15 pixels high, which also puts the pages about 26
  // pixels below the notebook's top, where the layout expects them.
  TabbedNotebook1->tabBar()->setFont(WindowFont(15));
  auto* ranchPage = new QWidget;
  auto* horsePage = new QWidget;
  auto* listPage = new QWidget;
  auto* journalPage = new QWidget;
  auto* settingsPage = new QWidget;
  const std::pair<QWidget*, const char*> pages[] = {{ranchPage, QT_TRANSLATE_NOOP("kaldor", "牧場関係")},
                                                    {horsePage, QT_TRANSLATE_NOOP("kaldor", "競走馬関係")},
                                                    {listPage, QT_TRANSLATE_NOOP("kaldor", "馬一覧")},
                                                    {journalPage, QT_TRANSLATE_NOOP("kaldor", "書込履歴")},
                                                    {settingsPage, QT_TRANSLATE_NOOP("kaldor", "設定＆ver情報")}};
  for (const auto& [page, source] : pages) {
    SetTabText(TabbedNotebook1, TabbedNotebook1->addTab(page, QString()), source);
  }
  BuildRanchPage(ranchPage);
  BuildHorsePage(horsePage);
  BuildListPage(listPage);
  BuildJournalPage(journalPage);
  BuildSettingsPage(settingsPage);
  TabbedNotebook1->setCurrentIndex(0);

  PAR_info_Edit = Edit(this, "PAR_info_Edit", {6, 400, 163, kEditHeight}, Utf8("RETRY:2000回  PORT:$320"));
  PAR_info_Edit->setReadOnly(true);
  PaintAsBackground(PAR_info_Edit);

  PAR_ProgressBar = Named(new QProgressBar(this), "PAR_ProgressBar");
  PAR_ProgressBar->setGeometry(176, 400, 209, 18);
  PAR_ProgressBar->setRange(0, 100);
  PAR_ProgressBar->setValue(0);
  PAR_ProgressBar->setTextVisible(false);

  const QPixmap linkPicture(QStringLiteral(":/images/link_bitmap.xpm"));
  Image2 = Named(new ClickableLabel(this), "Image2");
  Image2->setPixmap(linkPicture);
  Image2->setGeometry(394, 394, linkPicture.width(), linkPicture.height());
  SetToolTip(Image2, QT_TRANSLATE_NOOP("kaldor", "クリックすると説明書を開きます"));

  // Over the status line's end, while an emulator link works.
  Stop_Button = Button(this, "Stop_Button", QT_TRANSLATE_NOOP("kaldor", "中止"), {125, 399, 44, kEditHeight + 2});
  SetToolTip(Stop_Button, QT_TRANSLATE_NOOP("kaldor", "エミュレータの応答を待つのをやめます（Esc）"));
  Stop_Button->hide();
  ShowCoreTexts();
}

void TForm1::LayOutForSize() {
  // The original pages keep their places at the top left; the notebook and
  // the two tables take the room beyond the original size, and the line
  // below the notebook stays at the bottom.
  const int dx = width() - kClientWidth;
  const int dy = height() - kClientHeight;
  TabbedNotebook1->setGeometry(8, 6, 473 + dx, 379 + dy);
  // Each table below the row above it, which a long text makes taller.
  const std::pair<QTableWidget*, QWidget*> tables[] = {{List_Table, List_Place_Label},
                                                       {Journal_Table, Journal_File_Label}};
  for (const auto& [table, above] : tables) {
    const int top = std::max(40, above->geometry().bottom() + 1);
    table->setGeometry(6, top, 455 + dx, 340 - top + dy);
  }
  PAR_info_Edit->move(6, 400 + dy);
  Stop_Button->move(125, 399 + dy);
  PAR_ProgressBar->move(176, 400 + dy);
  Image2->move(394, 394 + dy);
}

void TForm1::BuildRanchPage(QWidget* page) {
  GroupBox2 = Group(page, "GroupBox2", QT_TRANSLATE_NOOP("kaldor", "資金"), {6, 14, 443, 75});
  Sikin_Edit = Edit(GroupBox2, "Sikin_Edit", {16, 32, 142, kEditHeight}, QStringLiteral("0"));
  GroupBox7 = Group(GroupBox2, "GroupBox7", nullptr, {184, 14, 244, 52});
  Sikin_R_Button = Button(GroupBox7, "Sikin_R_Button", QT_TRANSLATE_NOOP("kaldor", "PSから読込"), {8, 11, 90, 30});
  Sikin_W_Button = Button(GroupBox7, "Sikin_W_Button", QT_TRANSLATE_NOOP("kaldor", "PSへ書込"), {102, 11, 90, 30});
  Sikin_MAX_Button = Button(GroupBox7, "Sikin_MAX_Button", QT_TRANSLATE_NOOP("kaldor", "MAX"), {196, 11, 40, 30});

  GroupBox3 = Group(page, "GroupBox3", QT_TRANSLATE_NOOP("kaldor", "年月週"), {6, 117, 443, 76});
  Year_UpDown = Spinner(GroupBox3, "Year_UpDown", {12, 34, 64, kSpinHeight}, kYearRange, 1,
                        QT_TRANSLATE_NOOP3("kaldor", "年", "a box's name"));
  // The write sends the month and week only: a year that could be changed
  // here would be reported written and stay as it was.
  Year_UpDown->setReadOnly(true);
  Year_UpDown->setButtonSymbols(QAbstractSpinBox::NoButtons);
  PaintAsBackground(Year_UpDown);
  SetToolTip(Year_UpDown, QT_TRANSLATE_NOOP("kaldor", "年はゲームが進めます。kaldor は読むだけで、書き込みません。"));
  Caption(GroupBox3, QT_TRANSLATE_NOOP("kaldor", "年"), 80, 38);
  Mon_UpDown = Spinner(GroupBox3, "Mon_UpDown", {100, 34, 44, kSpinHeight}, kMonthRange, 1,
                       QT_TRANSLATE_NOOP3("kaldor", "月", "a box's name"));
  Caption(GroupBox3, QT_TRANSLATE_NOOP("kaldor", "月"), 148, 38);
  Week_UpDown = Spinner(GroupBox3, "Week_UpDown", {168, 34, 38, kSpinHeight}, kWeekRange, 1,
                        QT_TRANSLATE_NOOP3("kaldor", "週", "a box's name"));
  Caption(GroupBox3, QT_TRANSLATE_NOOP("kaldor", "週"), 210, 38);
  GroupBox8 = Group(GroupBox3, "GroupBox8", nullptr, {236, 20, 195, 46});
  Days_R_Button = Button(GroupBox8, "Days_R_Button", QT_TRANSLATE_NOOP("kaldor", "PSから読込"), {8, 8, 88, 30});
  Days_W_Button = Button(GroupBox8, "Days_W_Button", QT_TRANSLATE_NOOP("kaldor", "PSへ書込"), {100, 8, 88, 30});

  Cheat_GroupBox = Group(page, "Cheat_GroupBox", QT_TRANSLATE_NOOP("kaldor", "チートコード"), {6, 220, 443, 110});
  Named(Caption(Cheat_GroupBox,
                QT_TRANSLATE_NOOP("kaldor",
                                  "PSへ書き込む代わりに、エミュレータやチートカートリッジ用のチートコードとして\n"
                                  "ファイルに保存します。PSからは今の値を読むだけです。"),
                12, 24),
        "Cheat_Note_Label");
  Sikin_Cheat_Button = Button(Cheat_GroupBox, "Sikin_Cheat_Button",
                              QT_TRANSLATE_NOOP("kaldor", "資金をチートで保存..."), {12, 66, 180, 30});
  Days_Cheat_Button = Button(Cheat_GroupBox, "Days_Cheat_Button",
                             QT_TRANSLATE_NOOP("kaldor", "年月週をチートで保存..."), {200, 66, 180, 30});
}

void TForm1::BuildHorsePage(QWidget* page) {
  GroupBox4 = Group(page, "GroupBox4", nullptr, {6, 0, 451, 337});
  QWidget* box = GroupBox4;

  // Which horse: number, stride and base address.
  GroupBox10 = Group(box, "GroupBox10", QT_TRANSLATE_NOOP("kaldor", "馬番号配置関係"), {8, 8, 233, 81});
  Caption(GroupBox10, QT_TRANSLATE_NOOP("kaldor", "馬番号"), 8, 24);
  F_No_UpDown = Spinner(GroupBox10, "F_No_UpDown", {46, 20, 66, kSpinHeight}, range::kHorseNumber, 0,
                        QT_TRANSLATE_NOOP("kaldor", "馬番号"));
  F_No_M_RadioGroup =
      Group(GroupBox10, "F_No_M_RadioGroup", QT_TRANSLATE_NOOP("kaldor", "ｱﾄﾞﾚｽの差"), {118, 8, 108, 47});
  F_No_M_Buttons = RadioItems(F_No_M_RadioGroup, {QStringLiteral("a-0x960"), QStringLiteral("a+0x78")}, 15, 15);
  F_No_M_Buttons->button(static_cast<int>(Stride::down))->setChecked(true);
  const QString baseText =
      QString::fromLatin1(kDefaultHorseBaseText.data(), static_cast<qsizetype>(kDefaultHorseBaseText.size()));
  F_NO_BADR_Edit = Edit(GroupBox10, "F_NO_BADR_Edit", {8, 57, 57, kEditHeight}, baseText);
  FitWidthToText(F_NO_BADR_Edit, baseText);
  F_NO_BADR_now_Edit =
      Edit(GroupBox10, "F_NO_BADR_now_Edit", {F_NO_BADR_Edit->geometry().right() + 6, 57, 65, kEditHeight}, QString());
  FitWidthToText(F_NO_BADR_now_Edit, baseText);
  PaintAsBackground(F_NO_BADR_now_Edit);

  // The name, above the left column of fields.
  Caption(box, QT_TRANSLATE_NOOP("kaldor", "馬名"), 10, 101);
  F_Name_Edit = Edit(box, "F_Name_Edit", {64, 98, 116, kEditHeight}, QString());
  F_Name_Edit->setReadOnly(true);
  PaintAsBackground(F_Name_Edit);
  BuildFieldControls(box);

  // Right, below the fields: return to normal, all to maximum, cheats.
  constexpr int kRightLabel = 306;
  F_Jotai_CheckBox = Check(box, "F_Jotai_CheckBox", QT_TRANSLATE_NOOP("kaldor", "馬を普通に戻す"));
  F_Jotai_CheckBox->setGeometry(kRightLabel, 213, 130, 18);
  F_Dat_Max_Button = Button(box, "F_Dat_Max_Button", QT_TRANSLATE_NOOP("kaldor", "全てMAX"), {338, 240, 72, 33});
  F_Dat_Cheat_Button =
      Button(box, "F_Dat_Cheat_Button", QT_TRANSLATE_NOOP("kaldor", "チートで保存..."), {326, 284, 112, 30});
  SetToolTip(
      F_Dat_Cheat_Button,
      QT_TRANSLATE_NOOP("kaldor", "PSへ書き込む代わりに、変わるところをチートコードとしてファイルに保存します。"));

  // Bottom: the console and the file.
  GroupBox5 = Group(box, "GroupBox5", nullptr, {21, 248, 129, 78});
  F_Dat_R_Button = Button(GroupBox5, "F_Dat_R_Button", QT_TRANSLATE_NOOP("kaldor", "PSから読込"), {10, 8, 109, 29});
  F_Dat_W_Button = Button(GroupBox5, "F_Dat_W_Button", QT_TRANSLATE_NOOP("kaldor", "PSへ書込"), {10, 41, 109, 29});
  GroupBox6 = Group(box, "GroupBox6", nullptr, {171, 232, 142, 97});
  F_Dat_FR_Button =
      Button(GroupBox6, "F_Dat_FR_Button", QT_TRANSLATE_NOOP("kaldor", "馬データファイル読込"), {4, 8, 134, 26});
  F_Dat_FW_Button =
      Button(GroupBox6, "F_Dat_FW_Button", QT_TRANSLATE_NOOP("kaldor", "馬データファイル書込"), {4, 38, 134, 26});
  Fdat_OldTo99_CheckBox =
      Check(GroupBox6, "Fdat_OldTo99_CheckBox", QT_TRANSLATE_NOOP("kaldor", "旧カルドレアのデータを読込む"));
  Fdat_OldTo99_CheckBox->setFont(WindowFont(8));
  Fdat_OldTo99_CheckBox->setGeometry(6, 70, 134, 18);
  SetToolTip(Fdat_OldTo99_CheckBox,
             QT_TRANSLATE_NOOP(
                 "kaldor", "旧PSカルドレアのエディタで保存した馬データを読込みたいときはここをチェックしてください。"));
  // Above the file buttons, in the room between the weights and the right
  // column's labels; after the file group in the tab order.
  F_Dat_Share_Button = Button(box, "F_Dat_Share_Button", QT_TRANSLATE_NOOP("kaldor", "共有…"), {171, 197, 128, 26});
  SetToolTip(
      F_Dat_Share_Button,
      QT_TRANSLATE_NOOP(
          "kaldor",
          "この馬を馬コードや馬カード（QRコードの画像）にして送ります。送られた馬もここから読込めます（Ctrl+V）。"));
}

// Each field's control at its place, with the field table's range (a list
// its entries, set with the page label by ShowCoreTexts) and the start
// value of an empty page. A field without a place gets no control.
void TForm1::BuildFieldControls(QWidget* box) {
  const HorsePage start;
  for (const HorseFieldPlace& place : HorseFieldPlaces()) {
    const HorseField* field = FindHorseField(place.key);
    if (field == nullptr) continue;
    QLabel* label = nullptr;
    if (place.caption && place.mark != nullptr) {
      Caption(box, place.mark, place.caption->x(), place.caption->y());  // the window's own text
    } else if (place.caption) {
      label = Caption(box, "", place.caption->x(), place.caption->y());  // the page label, set by ShowCoreTexts
    }
    FieldControl control{field, nullptr, nullptr, label};
    if (field->isList()) {
      control.list = List(box, place.name, place.control);
      if (place.list != nullptr) this->*place.list = control.list;
    } else {
      control.spinner = Spinner(box, place.name, place.control, field->range, *FieldValue(*field, start));
      if (place.spinner != nullptr) this->*place.spinner = control.spinner;
    }
    fieldControls_.push_back(control);
  }
}

void TForm1::BuildListPage(QWidget* page) {
  Named(Caption(page, QT_TRANSLATE_NOOP("kaldor", "開始番号"), 8, 14), "List_From_Label");
  List_From_UpDown = Spinner(page, "List_From_UpDown", {62, 10, 66, kSpinHeight}, range::kHorseNumber, 0,
                             QT_TRANSLATE_NOOP("kaldor", "開始番号"));
  Named(Caption(page, QT_TRANSLATE_NOOP("kaldor", "頭数"), 138, 14), "List_Count_Label");
  List_Count_UpDown =
      Spinner(page, "List_Count_UpDown", {166, 10, 54, kSpinHeight}, {1, static_cast<int>(kLargestList)},
              static_cast<int>(kDefaultListCount), QT_TRANSLATE_NOOP("kaldor", "頭数"));
  List_R_Button = Button(page, "List_R_Button", QT_TRANSLATE_NOOP("kaldor", "PSから読込"), {232, 6, 90, 28});
  List_Place_Label = Named(Caption(page, "", 332, 14), "List_Place_Label");
  SetToolTip(List_Place_Label,
             QT_TRANSLATE_NOOP("kaldor", "競走馬関係のページのベースアドレスとアドレスの差で読みます。"));
  // Number and name, then the listed fields under their page labels; a
  // field without a width of its own here gets the narrow default.
  std::vector<int> widths = {36, 104};
  const std::pair<std::string_view, int> fieldWidths[] = {
      {"colour", 70}, {"speed", 56}, {"stamina", 56}, {"guts", 56}, {"temper", 48}};
  for (const HorseField& field : HorseFields()) {
    if (!field.listed) {
      continue;
    }
    int width = 34;
    for (const auto& [key, pixels] : fieldWidths) {
      if (key == field.key) {
        width = pixels;
      }
    }
    widths.push_back(width);
  }
  List_Table = Table(page, "List_Table", {6, 40, 455, 300}, static_cast<int>(widths.size()));
  SetHeaders(List_Table, {QT_TRANSLATE_NOOP("kaldor", "番号"), QT_TRANSLATE_NOOP("kaldor", "馬名")});
  List_Table->setSortingEnabled(true);
  List_Table->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);  // by number until told otherwise
  SetToolTip(List_Table,
             QT_TRANSLATE_NOOP("kaldor", "ダブルクリックかEnterで、その馬を競走馬関係のページに読み込みます。"));
  for (std::size_t column = 0; column < widths.size(); ++column) {
    List_Table->setColumnWidth(static_cast<int>(column), widths[column]);
  }
  // The sort indicator takes room beside the title of the column it stands on.
  connect(List_Table->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this,
          [this] { FitListColumns(List_Table); });
}

void TForm1::BuildJournalPage(QWidget* page) {
  Journal_Undo_Button = Button(page, "Journal_Undo_Button", QT_TRANSLATE_NOOP("kaldor", "元に戻す"), {8, 6, 90, 28});
  SetToolTip(Journal_Undo_Button,
             QT_TRANSLATE_NOOP("kaldor",
                               "選んだ書込みの前の内容をPSへ書き戻します。その後に書き換えられていたら何もしません。"));
  Journal_Refresh_Button =
      Button(page, "Journal_Refresh_Button", QT_TRANSLATE_NOOP("kaldor", "更新"), {104, 6, 60, 28});
  // The file, or why there is none: a sentence that wraps to a second line
  // in a wide font, beside the buttons and above the table; a single line
  // stands where the original's did.
  Journal_File_Label = Named(Caption(page, "", 172, 4), "Journal_File_Label");
  Journal_File_Label->setWordWrap(true);
  Journal_File_Label->setFixedSize(6 + 455 - 172, 36);  // to the table's right end
  Journal_Table = Table(page, "Journal_Table", {6, 40, 455, 300}, 5);
  SetHeaders(Journal_Table, {QT_TRANSLATE_NOOP("kaldor", "番号"), QT_TRANSLATE_NOOP("kaldor", "日時"),
                             QT_TRANSLATE_NOOP("kaldor", "接続先"), QT_TRANSLATE_NOOP("kaldor", "内容"),
                             QT_TRANSLATE_NOOP("kaldor", "取消し")});
  // Every column in view, whatever an entry says: the content takes the
  // room the others leave, and is cut short with "…" where it must be.
  QHeaderView* header = Journal_Table->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setSectionResizeMode(3, QHeaderView::Stretch);
  Journal_Table->setTextElideMode(Qt::ElideRight);
}

void TForm1::BuildSettingsPage(QWidget* page) {
  Image1 = Named(new ClickableLabel(page), "Image1");
  Image1->setPixmap(QPixmap(QStringLiteral(":/images/kaldor_icon.xpm")));
  Image1->setGeometry(70, 51, 32, 32);
  SetToolTip(Image1, QT_TRANSLATE_NOOP("kaldor", "馬～～(謎)"));

  App_Name_Label = Named(Caption(page, "", 160, 13), "App_Name_Label");
  App_Name_Label->setText(Utf8(kWindowTitle));
  App_Name_Label->adjustSize();
  Ver_Label = Named(Caption(page, "", 275, 26), "Ver_Label");      // set at start
  Build_Label = Named(Caption(page, "", 275, 40), "Build_Label");  // this build, below the original's text
  // Where the original's author's page and address stood: kaldor's manual
  // and licence, which ship with it.
  URL_Label = Link(page, "URL_Label", QT_TRANSLATE_NOOP("kaldor", "説明書（F1）"), 237, 58);
  SetToolTip(URL_Label, QT_TRANSLATE_NOOP("kaldor", "kaldor の説明書を開きます"));
  Email_Label = Link(page, "Email_Label", QT_TRANSLATE_NOOP("kaldor", "MIT ライセンス"), 269,
                     73);  // 70 in the original, whose font had a shorter line
  SetToolTip(Email_Label, QT_TRANSLATE_NOOP("kaldor", "kaldor のライセンスを開きます"));

  GroupBox1 = Group(page, "GroupBox1", QT_TRANSLATE_NOOP("kaldor", "ポート設定"), {22, 142, 411, 136});
  Port_RadioGroup = Group(GroupBox1, "Port_RadioGroup", QT_TRANSLATE_NOOP("kaldor", "ポート番号"), {13, 19, 135, 103});
  // The last port is named for the cartridge and the program that use it.
  const TextSource lastPort = QT_TRANSLATE_NOOP("kaldor", "$378(X-T in caetla)");
  Port_Buttons = RadioItems(
      Port_RadioGroup,
      {QStringLiteral("$300"), QStringLiteral("$310"), QStringLiteral("$320"), QStringLiteral("$330"), Tr(lastPort)},
      16, 17);
  SetText(Port_Buttons->button(4), lastPort);
  Port_Buttons->button(kDefaultPortChoice)->setChecked(true);
  SetToolTip(
      Port_RadioGroup,
      QT_TRANSLATE_NOOP("kaldor", "お使いのコムズリンクの設定に合わせてください。ゲームリンクのPC98は$310固定です。"));
  Label1 = Named(Caption(GroupBox1, QT_TRANSLATE_NOOP("kaldor", "リトライ回数"), 196, 28), "Label1");
  Busy_UpDown = Spinner(GroupBox1, "Busy_UpDown", {276, 24, 66, kSpinHeight}, {0, kRetrySpinnerMax}, kDefaultRetryLimit,
                        QT_TRANSLATE_NOOP("kaldor", "リトライ回数"));
  Busy_UpDown->setSingleStep(kRetryStep);
  Busy_UpDown->setGroupSeparatorShown(false);
  Config_OK_Button = Button(GroupBox1, "Config_OK_Button", QT_TRANSLATE_NOOP("kaldor", "設定(&O)"), {306, 88, 79, 33});
  Help_Button = Button(GroupBox1, "Help_Button", QT_TRANSLATE_NOOP("kaldor", "ヘルプ"), {196, 88, 79, 33});
  SetToolTip(Help_Button, QT_TRANSLATE_NOOP("kaldor", "kaldor の説明書を開きます（F1）"));
  // The languages by their own names; the system's in the window's.
  Language_Label = Named(Caption(GroupBox1, QT_TRANSLATE_NOOP("kaldor", "言語"), 196, 60), "Language_Label");
  Language_ComboBox = Named(new QComboBox(GroupBox1), "Language_ComboBox");
  Language_ComboBox->setGeometry(276, 56, 66, kSpinHeight);
  TurnOnlyWithFocus(Language_ComboBox);
  AddItem(Language_ComboBox, QT_TRANSLATE_NOOP("kaldor", "自動"), static_cast<int>(LanguageChoice::automatic));
  for (const LanguageRow& row : kLanguageRows) {
    Language_ComboBox->addItem(QString::fromUtf8(row.name.data(), static_cast<qsizetype>(row.name.size())),
                               static_cast<int>(ChoiceOf(row.language)));
  }
  SetToolTip(
      Language_ComboBox,
      QT_TRANSLATE_NOOP("kaldor", "画面の言語です。「自動」はシステムの言語に従います。「設定(&O)」で保存されます。"));
  Language_Label->setBuddy(Language_ComboBox);

  BuildLinkGroup(page);
}

// Below the port settings: which link stands behind the console with the
// emulator's address, then how writes are checked and whether the game runs
// on after an edit. Two rows (PlaceLinkRows).
void TForm1::BuildLinkGroup(QWidget* page) {
  // What is chosen here takes effect with the settings button, and the
  // title says so: a new player looks for it nowhere else.
  Link_GroupBox = Group(page, "Link_GroupBox", QT_TRANSLATE_NOOP("kaldor", "接続先（「設定(O)」で切り替わります）"),
                        {22, 282, 411, 62});

  Link_ComboBox = Named(new QComboBox(Link_GroupBox), "Link_ComboBox");
  TurnOnlyWithFocus(Link_ComboBox);
  for (const LinkRow* row : SettingsPageLinks()) {
    Link_ComboBox->addItem(QString(), static_cast<int>(row->kind));  // named by ShowCoreTexts
  }
  SetToolTip(
      Link_ComboBox,
      QT_TRANSLATE_NOOP("kaldor",
                        "PSとの通信の方法です。カートリッジはポート設定のポートで、エミュレータはそのGDBサーバーか"
                        "RetroArchのネットワークコマンドで、デモはPSがなくても試せる内蔵の模擬コンソールで動きます。"));

  Link_Help_Button = Named(new QPushButton(QStringLiteral("?"), Link_GroupBox), "Link_Help_Button");
  SetToolTip(Link_Help_Button, QT_TRANSLATE_NOOP("kaldor", "このエミュレータで接続を受けられるようにする方法です"));
  SetAccessibleName(Link_Help_Button, QT_TRANSLATE_NOOP("kaldor", "エミュレータ側の設定"));

  Link_Process_ComboBox = Named(new ProcessListBox(Link_GroupBox), "Link_Process_ComboBox");
  SetToolTip(
      Link_Process_ComboBox,
      QT_TRANSLATE_NOOP(
          "kaldor",
          "ゲームを動かしているエミュレータのプログラムです。「自動」なら、動いているエミュレータすべてから探します。名前を入れることもできます。"));
  Link_Process_ComboBox->hide();
  Link_Launch_Button =
      Button(Link_GroupBox, "Link_Launch_Button", QT_TRANSLATE_NOOP("kaldor", "起動…"), {0, 0, 50, 20});
  SetToolTip(
      Link_Launch_Button,
      QT_TRANSLATE_NOOP(
          "kaldor",
          "エミュレータをkaldorから起動します。Linuxで kernel.yama.ptrace_scope が 1 でも、こうして起動したエミュレータは読めます。"));
  Link_Launch_Button->hide();

  Link_Address_Edit = Named(new QLineEdit(Link_GroupBox), "Link_Address_Edit");
  SetToolTip(
      Link_Address_Edit,
      QT_TRANSLATE_NOOP(
          "kaldor",
          "エミュレータのGDBサーバー、またはRetroArchのネットワークコマンドのアドレスとポート番号（ホスト:ポート）です。"));

  Verify_CheckBox = Check(Link_GroupBox, "Verify_CheckBox", QT_TRANSLATE_NOOP("kaldor", "読み戻し確認"));
  SetToolTip(Verify_CheckBox,
             QT_TRANSLATE_NOOP("kaldor",
                               "チェックすると、PSへ書き込むたびにその範囲を読み戻し、書いた値と違えば知らせます。"));

  Resume_Label = Named(new QLabel(Link_GroupBox), "Resume_Label");
  SetText(Resume_Label, QT_TRANSLATE_NOOP("kaldor", "ゲーム"));
  Resume_ComboBox = Named(new QComboBox(Link_GroupBox), "Resume_ComboBox");
  TurnOnlyWithFocus(Resume_ComboBox);
  AddItem(Resume_ComboBox, QT_TRANSLATE_NOOP("kaldor", "自動で再開"), static_cast<int>(ResumeRule::automatic));
  AddItem(Resume_ComboBox, QT_TRANSLATE_NOOP("kaldor", "いつも再開"), static_cast<int>(ResumeRule::always));
  AddItem(Resume_ComboBox, QT_TRANSLATE_NOOP("kaldor", "再開しない"), static_cast<int>(ResumeRule::never));
  Journal_CheckBox = Check(Link_GroupBox, "Journal_CheckBox", QT_TRANSLATE_NOOP("kaldor", "書込履歴"));
  SetToolTip(
      Journal_CheckBox,
      QT_TRANSLATE_NOOP("kaldor",
                        "チェックすると、PSへ書き込むたびに書き換える前の内容を書込履歴に残し、あとで元に戻せます。"));
  SetToolTip(
      Resume_ComboBox,
      QT_TRANSLATE_NOOP("kaldor",
                        "GDBのエミュレータが接続中にゲームを止めるとき、編集のあとでゲームを続けさせるかどうかです。"
                        "「自動で再開」は、接続のためにゲームを止めたとエミュレータが知らせたときだけ再開します。"));
}

void TForm1::PlaceLinkRows() {
  constexpr int kLeft = 10;
  constexpr int kGap = 10;
  constexpr int kRowHeight = 20;
  constexpr int kHeight = 62;
  constexpr int kFoot = 4;
  // Below the title's letters, lower only where they come lower; the rows
  // close up first, the group grows only after.
  const int kFirstRow = std::max(16, TitleFoot(Link_GroupBox) + 1);
  const int kSecondRow = std::max(38, kFirstRow + kRowHeight + 1);
  Link_GroupBox->resize(Link_GroupBox->width(), std::max(kHeight, kSecondRow + kRowHeight + kFoot));
  auto place = [](QWidget* widget, int x, int y) {
    const auto* list = qobject_cast<const QComboBox*>(widget);
    widget->setGeometry(x, y, list != nullptr ? ListWidth(list) : widget->sizeHint().width(), kRowHeight);
    return x + widget->width() + kGap;
  };
  const int x = place(Link_ComboBox, kLeft, kFirstRow);
  // The "？" at the row's end, square.
  const int help = Link_GroupBox->width() - kLeft - kRowHeight;
  Link_Help_Button->setGeometry(help, kFirstRow, kRowHeight, kRowHeight);
  Link_Address_Edit->setGeometry(x, kFirstRow, help - kGap / 2 - x, kRowHeight);
  // The process link's list in the address box's place, its start button
  // before the "？" where there is one.
  const int launch = help - kGap / 2 - Link_Launch_Button->sizeHint().width();
  Link_Launch_Button->setGeometry(launch, kFirstRow, Link_Launch_Button->sizeHint().width(), kRowHeight);
  Link_Process_ComboBox->setGeometry(x, kFirstRow, (kCanLaunch ? launch : help) - kGap / 2 - x, kRowHeight);
  const int resume =
      place(Resume_Label, place(Journal_CheckBox, place(Verify_CheckBox, kLeft, kSecondRow), kSecondRow), kSecondRow);
  place(Resume_ComboBox, resume - kGap / 2, kSecondRow);
}

// The rows above the list's and the journal's tables, kaldor's own pages:
// each control where the layout put it, or after the one before it where
// a text needs more room; a button as wide as its text. The text at a
// row's end takes what is left of it to the table's right end, in more
// lines where one is too wide (the list's place in two, else on a line of
// its own under the row); the table starts below it.
void TForm1::PlaceTableRows() {
  constexpr int kLabelGap = 4;  // a caption and its box
  constexpr int kGap = 10;      // a box and the next caption or button
  constexpr int kRowEnd = 6 + 455;
  constexpr int kRowHeight = 36;
  struct Placed {
    QWidget* widget;
    int left;  // the layout's place
    int gap;   // at least, after the one before
  };
  auto place = [](std::initializer_list<Placed> row) {
    int x = 0;
    for (const Placed& p : row) {
      if (auto* button = qobject_cast<QPushButton*>(p.widget)) {
        // Its text and the style's margins beside it.
        const int needed = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&'))) +
                           button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) + 2;
        button->resize(std::max(button->width(), needed), button->height());
      }
      x = std::max(p.left, x + p.gap);
      p.widget->move(x, p.widget->y());
      x += p.widget->width();
    }
  };
  QWidget* list = List_Table->parentWidget();
  QLabel* from = list->findChild<QLabel*>(QStringLiteral("List_From_Label"));
  List_Place_Label->setWordWrap(false);
  List_Place_Label->adjustSize();
  List_Place_Label->move(List_Place_Label->x(), 14);
  place({{from, 8, 0},
         {List_From_UpDown, 62, kLabelGap},
         {list->findChild<QLabel*>(QStringLiteral("List_Count_Label")), 138, kGap},
         {List_Count_UpDown, 166, kLabelGap},
         {List_R_Button, 232, kGap},
         {List_Place_Label, 332, kGap}});
  if (List_Place_Label->geometry().right() >= kRowEnd) {
    const int room = kRowEnd - List_Place_Label->x();
    List_Place_Label->setWordWrap(true);
    const bool fits = !List_Place_Label->text().isEmpty() && List_Place_Label->heightForWidth(room) <= kRowHeight &&
                      List_Place_Label->minimumSizeHint().width() <= room;
    if (fits) {
      List_Place_Label->setGeometry(List_Place_Label->x(), 4, room, kRowHeight);
    } else {
      List_Place_Label->setWordWrap(false);
      List_Place_Label->move(from->x(), List_R_Button->geometry().bottom() + 3);
    }
  }
  place({{Journal_Undo_Button, 8, 0}, {Journal_Refresh_Button, 104, 6}, {Journal_File_Label, 172, 8}});
  const int fileWidth = kRowEnd - Journal_File_Label->x();
  Journal_File_Label->setFixedSize(fileWidth, std::max(kRowHeight, Journal_File_Label->heightForWidth(fileWidth)));
  LayOutForSize();
}

// The core's texts in the window, in the language in force: the horse
// fields' names (the list's headers, the spinners' names), the lists'
// entries (the selection kept) and the links' names.
void TForm1::ShowCoreTexts() {
  auto text = [](const std::string& utf8) { return QString::fromStdString(utf8); };
  int column = 2;  // after number and name
  for (const HorseField& field : HorseFields()) {
    if (field.listed) {
      List_Table->setHorizontalHeaderItem(column++, new QTableWidgetItem(text(FieldLabel(field))));
    }
  }
  for (const FieldControl& control : fieldControls_) {
    if (control.label != nullptr) {
      control.label->setText(text(PageLabel(*control.field)));
      control.label->adjustSize();
    }
    if (control.spinner != nullptr) {
      control.spinner->setAccessibleName(text(FieldLabel(*control.field)));
      continue;
    }
    QComboBox* list = control.list;
    list->setAccessibleName(text(FieldLabel(*control.field)));
    const QString typed = list->currentText();
    const int chosen = list->currentIndex();
    const bool typedOwn = chosen < 0 || list->itemText(chosen) != typed;
    list->clear();
    for (const std::string& entry : ChoiceTexts(*control.field)) {
      list->addItem(text(entry));
    }
    list->setCurrentIndex(chosen);
    if (typedOwn) {
      list->setEditText(typed);  // what the user typed, not an entry
    }
  }
  for (int i = 0; i < Link_ComboBox->count(); ++i) {
    const LinkRow& row = LinkRowOf(static_cast<LinkKind>(Link_ComboBox->itemData(i).toInt()));
    Link_ComboBox->setItemText(i, text(std::string(row.pageText.In(CurrentLanguage()))));
  }
  FitListColumns(List_Table);
  if (Link_Process_ComboBox->count() > 0) {
    Link_Process_ComboBox->setItemText(0, QCoreApplication::translate("kaldor", "自動"));
  }
  Language_ComboBox->resize(std::max(66, ListWidth(Language_ComboBox)), Language_ComboBox->height());
  PlaceBelowNote(Cheat_GroupBox, "Cheat_Note_Label", {Sikin_Cheat_Button, Days_Cheat_Button});
  PlaceLinkRows();
  PlaceTableRows();
}

}  // namespace kaldor
