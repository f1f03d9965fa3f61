#pragma once
// The core's messages as the window's modal message boxes.

#include "core/support/notifier.h"

class QWidget;

namespace kaldor {

class WindowProgress;

class WindowNotifier final : public Notifier {
 public:
  // progress may be null; when given, the bar shows where the link stood
  // while the box is open.
  WindowNotifier(QWidget& owner, WindowProgress* progress) : owner_(owner), progress_(progress) {}

  void Notify(std::string_view text, std::string_view caption, MessageKind kind) override;

 private:
  QWidget& owner_;
  WindowProgress* progress_;
};

}  // namespace kaldor
