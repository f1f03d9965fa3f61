/*
 * Asks the user for the path of a horse file, a horse card or a cheat file, and remembers the
 * answers in static members for as long as the program runs. The horse dialogs go through run(),
 * which is handed the remembered name to offer and to update; the cheat dialog has its own method,
 * as it also returns a format and a mode. Both take a prepared answer instead of opening a dialog
 * when one is set, use it up, and then record it as if the user had chosen it. The last folder is
 * shared by both, so a file chosen in one moves where the other starts.
 */
#include "app/file_dialog.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QStandardPaths>

#include <string_view>
#include <vector>

namespace kaldor {

// Empty optional: no answer is waiting and the dialog opens. An optional holding an empty string
// is an answer too, the cancel.
std::optional<QString> FileDialog::nextFileName_;
QString FileDialog::lastOpen_;
QString FileDialog::lastSave_;
QString FileDialog::lastCard_;
// The outer optional says whether an answer is waiting, the inner one whether that answer is a
// choice or a cancel.
std::optional<std::optional<CheatChoice>> FileDialog::nextCheat_;
CheatChoice FileDialog::lastCheat_;
QString FileDialog::offeredCheat_;
QString FileDialog::lastFolder_;

namespace {

// A file type as the dialog lists it: its name in the language in force,
// then its patterns, which Qt reads from the parentheses at its end.
QString FileType(const QString& name, const char* patterns) {
  return name + QStringLiteral(" (") + QLatin1String(patterns) + QLatin1Char(')');
}

}  // namespace

// Open and save pass separate names, so opening a file does not change the name the save dialog
// offers.
QString FileDialog::getOpenFileName(QWidget* parent) { return run(parent, Kind::open, lastOpen_); }

QString FileDialog::getSaveFileName(QWidget* parent) { return run(parent, Kind::save, lastSave_); }

QString FileDialog::getSaveCardFileName(QWidget* parent, const QString& name) {
  // The card of another horse is another file: the name is the horse's,
  // the folder the last dialog's.
  const QString folder = startFolder();
  // Set before run(), which reads it as the name to select: "サクラ.png" in /home/u becomes
  // /home/u/サクラ.png. Without a folder the bare name is offered.
  lastCard_ = folder.isEmpty() ? name : QDir(folder).filePath(name);
  return run(parent, Kind::saveCard, lastCard_);
}

// The folder last used this session, the user's documents before that;
// never the program's own folder, where a shortcut starts it.
QString FileDialog::startFolder() {
  if (!lastFolder_.isEmpty()) return lastFolder_;
  return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void FileDialog::setNextFileName(const QString& name) { nextFileName_ = name; }

// last is one of the static names, changed in place, and only when a path was chosen.
QString FileDialog::run(QWidget* parent, Kind kind, QString& last) {
  QString chosen;
  if (nextFileName_) {
    chosen = *nextFileName_;
    // One prepared answer serves one call; the next call opens a dialog again unless another is
    // set.
    nextFileName_.reset();
  } else {
    // The files of the kind first, then every file: a typed name is taken as
    // it is, and a name without a suffix gets the kind's when it is the type
    // chosen. Horse cards load as horse files do.
    const bool save = kind != Kind::open;
    QFileDialog dialog(parent);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Qt would otherwise ask before replacing a file, and the window asks that itself.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    QStringList filters;
    QString suffix;
    switch (kind) {
      case Kind::open:
        filters = {FileType(QCoreApplication::translate("kaldor", "馬データ・馬カード"), "*.horse *.png *.jpg *.jpeg"),
                   FileType(QCoreApplication::translate("kaldor", "馬データ", "a file type"), "*.horse"),
                   FileType(QCoreApplication::translate("kaldor", "馬カード", "a file type"), "*.png *.jpg *.jpeg")};
        break;
      case Kind::save:
        filters = {FileType(QCoreApplication::translate("kaldor", "馬データ", "a file type"), "*.horse")};
        suffix = QStringLiteral("horse");
        break;
      case Kind::saveCard:
        filters = {FileType(QCoreApplication::translate("kaldor", "馬カード", "a file type"), "*.png")};
        suffix = QStringLiteral("png");
        break;
    }
    filters << FileType(QCoreApplication::translate("kaldor", "すべてのファイル"), "*");
    dialog.setNameFilters(filters);
    if (save) {
      dialog.setDefaultSuffix(suffix);
      // The suffix follows the chosen type. With the kind's own type, first in the list, "a"
      // becomes "a.horse"; with all files the suffix is empty and "a" stays "a". The list is
      // captured by value, after the last type was added.
      QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                       [&dialog, filters, suffix](const QString& filter) {
                         dialog.setDefaultSuffix(filter == filters.constFirst() ? suffix : QString());
                       });
    }
    dialog.setDirectory(startFolder());
    if (!last.isEmpty()) {
      dialog.selectFile(last);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      chosen = dialog.selectedFiles().constFirst();
    }
  }
  // A cancel leaves both memories as they were. A chosen /a/b/x.horse makes /a/b the folder
  // startFolder() gives to each kind of dialog, not just this one.
  if (!chosen.isEmpty()) {
    last = chosen;
    lastFolder_ = QFileInfo(chosen).absolutePath();
  }
  return chosen;
}

namespace {

// The cheat dialog's file types: the emulators' files first, bare codes last.
std::vector<const CheatFileType*> DialogFileTypes() {
  // Two passes keep the order of CheatFileTypes() within each group. The result points at its
  // entries and copies none, so they must outlive it.
  std::vector<const CheatFileType*> types;
  for (const CheatFileType& type : CheatFileTypes()) {
    if (!type.bareCodes) types.push_back(&type);
  }
  for (const CheatFileType& type : CheatFileTypes()) {
    if (type.bareCodes) types.push_back(&type);
  }
  return types;
}

// The length is passed along because a string_view need not end in a zero byte.
QString FromView(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

// Passing nullopt still fills the outer optional, so it prepares a cancel and does not clear a
// waiting answer.
void FileDialog::setNextCheatChoice(const std::optional<CheatChoice>& choice) { nextCheat_ = choice; }

std::optional<CheatChoice> FileDialog::getSaveCheatFile(QWidget* parent, const QString& name) {
  std::optional<CheatChoice> chosen;
  const std::vector<const CheatFileType*> types = DialogFileTypes();
  // The index of a format in types, which is also its index in the filters built below, one for
  // each type in the same order. A format not in the list gives 0, the first type.
  const auto typeOf = [&types](CheatFormat format) {
    for (std::size_t k = 0; k < types.size(); ++k) {
      if (types[k]->format == format) return k;
    }
    return std::size_t{0};
  };
  const std::size_t last = typeOf(lastCheat_.format);
  const QString folder = startFolder();
  // Stored before the prepared answer is looked at, so offeredCheatName() is right even when no
  // dialog opens. The suffix comes from the type chosen last, and the dot is added here.
  offeredCheat_ = name + QLatin1Char('.') + FromView(types[last]->suffix);
  const QString offered = folder.isEmpty() ? offeredCheat_ : QDir(folder).filePath(offeredCheat_);
  if (nextCheat_) {
    chosen = *nextCheat_;
    nextCheat_.reset();
  } else {
    // Qt's own dialog, so that the once/held choice can stand in it.
    QFileDialog dialog(parent, QCoreApplication::translate("kaldor", "チートコードとして保存"));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    QStringList filters;
    for (const CheatFileType* type : types) filters.append(QString::fromStdString(CheatFilter(*type)));
    dialog.setNameFilters(filters);
    // Type and suffix are set together for the start; the connection below keeps them together
    // when the user picks another type.
    dialog.selectNameFilter(filters[static_cast<qsizetype>(last)]);
    dialog.setDefaultSuffix(FromView(types[last]->suffix));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, &types, filters](const QString& filter) {
      // indexOf gives -1 for an unknown filter, which as size_t is the largest value; it fails the
      // size test below and the first type is used.
      const auto type = static_cast<std::size_t>(filters.indexOf(filter));
      dialog.setDefaultSuffix(FromView(types[type < types.size() ? type : 0]->suffix));
    });
    // The offered path brings the start folder with it, as this dialog is given no directory of
    // its own.
    dialog.selectFile(offered);

    auto* modeLabel = new QLabel(QCoreApplication::translate("kaldor", "書き方:"), &dialog);
    auto* mode = new QComboBox(&dialog);
    mode->setObjectName(QStringLiteral("Cheat_Mode_ComboBox"));
    // Each entry carries its CheatMode as data, and the result is read from that, not from the
    // position. The preselection further down does go by position: 0 is once, 1 is hold.
    mode->addItem(QCoreApplication::translate("kaldor", "一度だけ書き込む（ゲームは後で値を変えられる）"),
                  static_cast<int>(CheatMode::once));
    mode->addItem(QCoreApplication::translate("kaldor", "値を保ち続ける（毎フレーム書き込む）"),
                  static_cast<int>(CheatMode::hold));
    mode->setCurrentIndex(lastCheat_.mode == CheatMode::hold ? 1 : 0);
    modeLabel->setBuddy(mode);
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
      // A new last row of Qt's own layout: with 4 rows and 3 columns the label goes to row 4,
      // column 0, and the box to columns 1 and 2.
      const int row = grid->rowCount();
      grid->addWidget(modeLabel, row, 0);
      grid->addWidget(mode, row, 1, 1, grid->columnCount() - 1);
    }
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
      // The same fallback as for the suffix, so the format returned agrees with the suffix the
      // dialog added.
      const auto type = static_cast<std::size_t>(filters.indexOf(dialog.selectedNameFilter()));
      chosen = CheatChoice{dialog.selectedFiles().constFirst(), types[type < types.size() ? type : 0]->format,
                           static_cast<CheatMode>(mode->currentData().toInt())};
    }
  }
  // Only a real choice is remembered; after a cancel the next dialog offers the same type, mode
  // and folder again.
  if (chosen) {
    lastCheat_ = *chosen;
    lastFolder_ = QFileInfo(chosen->path).absolutePath();
  }
  return chosen;
}

}  // namespace kaldor
