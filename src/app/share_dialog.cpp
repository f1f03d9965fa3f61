/*
 * Builds the dialog that shares the page's horse, and writes files whole for it. ShowHorse reads
 * the window's widgets into one page and derives both the code and the card from it; copying and
 * saving then use those results, not the widgets. The constructor leaves code and card empty, so
 * ShowHorse has to run before either is of use. A paste goes through the window and, when it
 * succeeds, comes back through ShowHorse.
 */
#include "app/share_dialog.h"

#include <QByteArray>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

#include "app/file_dialog.h"
#include "app/horse_card_picture.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "app/window_messages.h"
#include "app/window_texts.h"
#include "core/support/file_replacement.h"

namespace kaldor {

namespace {

// The preview: the card at two fifths of its size.
constexpr int kPreviewWidth = kHorseCardWidth * 2 / 5;
// Multiplied before it is divided: in integers 2 / 5 alone would be 0, while a height of 500 gives
// 1000 / 5 = 200.
constexpr int kPreviewHeight = kHorseCardHeight * 2 / 5;

// Returns the widget with its own type, so that creating, naming and assigning fit in one
// expression.
template <typename Widget>
Widget* Named(Widget* widget, const char* name) {
  widget->setObjectName(QString::fromLatin1(name));
  return widget;
}

QPushButton* Button(QWidget* parent, const char* name, TextSource source) {
  auto* button = Named(new QPushButton(parent), name);
  SetText(button, source);
  // Buttons in a QDialog are auto-default otherwise, and Enter in the code field would press one
  // of them.
  button->setAutoDefault(false);
  return button;
}

// The name offered for a card: the horse's, without the characters Windows
// keeps out of file names.
QString CardFileName(const QString& horseName) {
  // Trimmed first, so a name of blanks alone counts as empty and becomes "kaldor-horse.png".
  // Inside a name each forbidden or control character turns into one "_": "A/B:C" gives
  // "A_B_C.png".
  QString name = horseName.trimmed();
  for (QChar& c : name) {
    if (QStringLiteral("\\/:*?\"<>|").contains(c) || c.unicode() < 0x20) c = QLatin1Char('_');
  }
  return (name.isEmpty() ? QStringLiteral("kaldor-horse") : name) + QStringLiteral(".png");
}

}  // namespace

// Every path through here adds at least one message, so a caller may show the messages and ignore
// the status. The %1 in done is filled with the path.
Status SaveWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, const Text& done,
                     Messages& messages) {
  FileReplacement out;
  if (!out.Open(PathFromUtf8(path))) {
    messages.Add(
        ErrorMessage(KT("support", "ERROR"),
                     {KT("editor", "ファイル %1 を作れません。フォルダがあり、書き込めるか確かめてください。\n%1: %2"),
                      {ShownPath(path), FileErrorReason(out.error())}}));
    return Error::fileOpen;
  }
  // Commit is tried only after a complete write; it is the step that puts the new bytes in path's
  // place, so a failure before it leaves the old file.
  if (!out.Write(bytes) || !out.Commit()) {
    messages.Add(ErrorMessage(KT("support", "ERROR"),
                              {KT("editor", "ファイル %1 に書き込めませんでした。元のファイルはそのままです。\n%1: %2"),
                               {ShownPath(path), FileErrorReason(out.error())}}));
    return Error::file;
  }
  messages.Add(InformationMessage(KT("files", "情報"), {done, {ShownPath(path)}}));
  // A folder error comes after the file is already in place: it adds a second message, and the
  // result is still success.
  if (out.folderError()) messages.Add(UnsyncedSaveMessage(path, out.folderError()));
  return {};
}

// The window is the Qt parent and deletes the dialog, so window_ stays valid for as long as the
// dialog is used. Labels and buttons get their texts through SetText, which keeps the source for a
// later change of language.
ShareDialog::ShareDialog(TForm1& window) : QDialog(&window), window_(window) {
  setObjectName(QStringLiteral("Share_Dialog"));
  SetText(this, QT_TRANSLATE_NOOP("kaldor", "馬を共有"));

  Share_Card_Label = Named(new QLabel(this), "Share_Card_Label");
  // Fixed, so the layout already has its final size while there is no picture yet.
  Share_Card_Label->setFixedSize(kPreviewWidth, kPreviewHeight);
  SetAccessibleName(Share_Card_Label, QT_TRANSLATE_NOOP("kaldor", "馬カード"));

  auto* codeLabel = Named(new QLabel(this), "Share_Code_Label");
  SetText(codeLabel, QT_TRANSLATE_NOOP("kaldor", "馬コード(&C)："));
  Share_Code_Edit = Named(new QLineEdit(this), "Share_Code_Edit");
  Share_Code_Edit->setReadOnly(true);
  // The buddy makes the label's Alt+C shortcut move the focus to the code field.
  codeLabel->setBuddy(Share_Code_Edit);
  SetAccessibleName(Share_Code_Edit, QT_TRANSLATE_NOOP("kaldor", "馬コード"));

  Share_Copy_Button = Button(this, "Share_Copy_Button", QT_TRANSLATE_NOOP("kaldor", "コピー"));
  SetToolTip(
      Share_Copy_Button,
      QT_TRANSLATE_NOOP("kaldor", "馬コードをクリップボードにコピーします。チャットやメールに貼り付けて送れます。"));
  Share_Save_Button = Button(this, "Share_Save_Button", QT_TRANSLATE_NOOP("kaldor", "カードを保存…"));
  SetToolTip(Share_Save_Button,
             QT_TRANSLATE_NOOP("kaldor", "馬カードを PNG の画像として保存します。QRコードに馬コードが入っています。"));
  Share_Paste_Button = Button(this, "Share_Paste_Button", QT_TRANSLATE_NOOP("kaldor", "貼り付け"));
  SetToolTip(Share_Paste_Button,
             QT_TRANSLATE_NOOP("kaldor",
                               "クリップボードの馬コード（メッセージ全体でも）か馬カードの画像から馬を読込みます。"));
  Share_Close_Button = Button(this, "Share_Close_Button", QT_TRANSLATE_NOOP("kaldor", "閉じる"));

  auto* note = Named(new QLabel(this), "Share_Note_Label");
  SetText(note,
          QT_TRANSLATE_NOOP("kaldor", "読込んだ馬はページに表示されるだけです。PSへは「PSへ書込」で書き込みます。"));
  note->setWordWrap(true);

  auto* codeRow = new QHBoxLayout;
  codeRow->addWidget(codeLabel);
  codeRow->addWidget(Share_Code_Edit, 1);
  codeRow->addWidget(Share_Copy_Button);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Share_Save_Button);
  buttons->addWidget(Share_Paste_Button);
  buttons->addStretch(1);
  buttons->addWidget(Share_Close_Button);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Share_Card_Label, 0, Qt::AlignHCenter);
  layout->addLayout(codeRow);
  layout->addWidget(note);
  layout->addLayout(buttons);

  connect(Share_Copy_Button, &QPushButton::clicked, this, &ShareDialog::Share_Copy_ButtonClick);
  connect(Share_Save_Button, &QPushButton::clicked, this, &ShareDialog::Share_Save_ButtonClick);
  connect(Share_Paste_Button, &QPushButton::clicked, this, &ShareDialog::Share_Paste_ButtonClick);
  connect(Share_Close_Button, &QPushButton::clicked, this, &QDialog::accept);
}

void ShareDialog::ShowHorse() {
  HorsePage page;
  // Takes what the widgets hold now, including edits not yet written anywhere. The card is drawn
  // from the same page and code, so the two can't disagree.
  window_.widgetsToPage(page);
  const std::string code = window_.editor().HorseCode(page);
  card_ = DrawHorseCard(page, code);
  Share_Code_Edit->setText(QString::fromStdString(code));
  // setText leaves the cursor at the end, which would scroll a long code to its tail; this shows
  // its beginning.
  Share_Code_Edit->setCursorPosition(0);
  // Only the preview is scaled; card_ keeps its full size for saving.
  Share_Card_Label->setPixmap(
      QPixmap::fromImage(card_.scaled(kPreviewWidth, kPreviewHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void ShareDialog::Share_Copy_ButtonClick() { QGuiApplication::clipboard()->setText(Share_Code_Edit->text()); }

void ShareDialog::Share_Save_ButtonClick() {
  // The suggested name comes from the name field as it is now, while the picture is the one
  // ShowHorse drew last.
  const QString path = FileDialog::getSaveCardFileName(this, CardFileName(window_.F_Name_Edit->text()));
  if (path.isEmpty()) {
    return;
  }
  if (!MessageBoxes::mayReplace(this, path)) {
    return;
  }
  // Kept in a local because the span passed below only borrows its bytes.
  const QByteArray png = EncodePng(card_);
  Messages messages;
  // The status is dropped on purpose: success and failure alike are told by the messages shown
  // next.
  static_cast<void>(
      SaveWholeFile(path.toStdString(),
                    {reinterpret_cast<const std::uint8_t*>(png.constData()), static_cast<std::size_t>(png.size())},
                    KT("kaldor", "馬カードを %1 に保存しました。"), messages));
  ShowMessages(*this, nullptr, messages.list());
}

void ShareDialog::Share_Paste_ButtonClick() {
  // On false the dialog keeps the code and card it had; on true they are made anew from the page,
  // not from the clipboard.
  if (window_.PasteHorse(*this)) {
    ShowHorse();
  }
}

}  // namespace kaldor
