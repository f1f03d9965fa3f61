#pragma once
// "共有…" on the horse page: the page's horse as a horse code to copy into
// a chat and as a card picture to save and post, and a paste that loads a
// horse from a code or a card on the clipboard as a horse file's load does
// (nothing is sent to the console until the page's write).

#include <QDialog>
#include <QImage>

#include <cstdint>
#include <span>
#include <string>

#include "core/support/message.h"
#include "core/support/status.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace kaldor {

class TForm1;

class ShareDialog final : public QDialog {
  Q_OBJECT

 public:
  explicit ShareDialog(TForm1& window);

  // The page's horse anew, as its code and its card.
  void ShowHorse();
  // The card as it is saved (the preview shows it scaled down).
  const QImage& card() const { return card_; }

  QLabel* Share_Card_Label = nullptr;
  QLineEdit* Share_Code_Edit = nullptr;
  QPushButton* Share_Copy_Button = nullptr;
  QPushButton* Share_Save_Button = nullptr;
  QPushButton* Share_Paste_Button = nullptr;
  QPushButton* Share_Close_Button = nullptr;

 public slots:
  void Share_Copy_ButtonClick();
  void Share_Save_ButtonClick();
  void Share_Paste_ButtonClick();

 private:
  TForm1& window_;
  QImage card_;
};

// A file's bytes written whole in path's place, or not at all, as every file
// kaldor replaces is (file_replacement.h); what happened is said in
// messages, done naming what was saved ("馬カードを %1 に保存しました。").
Status SaveWholeFile(const std::string& path, std::span<const std::uint8_t> bytes, const Text& done,
                     Messages& messages);

}  // namespace kaldor
