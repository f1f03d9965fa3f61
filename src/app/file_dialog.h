#pragma once
// The open and save dialogs of the horse page, the save dialog of a horse
// card, and the save dialog for cheat codes. A test sets what the next dialog returns (an empty name is a
// cancel) and no dialog opens.

#include <QString>

#include <optional>

#include "core/cheats/cheat_file.h"

class QWidget;

namespace kaldor {

// Where and how to save cheat codes.
struct CheatChoice {
  QString path;
  CheatFormat format = CheatFormat::retroarch;
  CheatMode mode = CheatMode::once;
};

class FileDialog {
 public:
  // The chosen path, or an empty string when the user cancelled. Every
  // dialog starts in the folder one of them returned last, the user's
  // documents before any did; each with the name it returned the last time. The open dialog also
  // returns a typed name of a file that does not exist (its load then reports
  // that it cannot be opened); the save dialog returns an existing file's
  // name too, for the window to ask before replacing it.
  // The open dialog offers horse files and horse cards (PNG, JPEG) alike.
  static QString getOpenFileName(QWidget* parent);
  static QString getSaveFileName(QWidget* parent);
  // A horse card, as PNG; offering name ("サクラ.png") in the folder of the
  // last dialog.
  static QString getSaveCardFileName(QWidget* parent, const QString& name);

  static void setNextFileName(const QString& name);

  // The cheat file: its name, the emulator as the file type, and whether the
  // values are written once or held. nullopt when the user cancelled. Each
  // dialog starts in the folder, type and mode it returned the last time,
  // offering name (what is saved: "kaldor-funds") with the type's suffix.
  static std::optional<CheatChoice> getSaveCheatFile(QWidget* parent, const QString& name);
  static void setNextCheatChoice(const std::optional<CheatChoice>& choice);
  // The file name the last cheat dialog offered (for tests).
  static const QString& offeredCheatName() { return offeredCheat_; }
  // Where the next dialog starts.
  static QString startFolder();

 private:
  enum class Kind { open, save, saveCard };
  static QString run(QWidget* parent, Kind kind, QString& last);

  static std::optional<QString> nextFileName_;
  static QString lastOpen_;
  static QString lastSave_;
  static QString lastCard_;
  static std::optional<std::optional<CheatChoice>> nextCheat_;
  static CheatChoice lastCheat_;
  static QString offeredCheat_;
  static QString lastFolder_;
};

}  // namespace kaldor
