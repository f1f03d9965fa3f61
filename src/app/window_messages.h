#pragma once
// What an editor call had to say, as the window's modal message boxes.

#include <vector>

#include "core/support/message.h"

class QWidget;

namespace kaldor {

class WindowProgress;

// Shows the messages in order, each box waiting for the user. progress may
// be null; when given, the bar shows where the link stood while the boxes
// are open, and is emptied after them.
void ShowMessages(QWidget& owner, WindowProgress* progress, const std::vector<Message>& messages);

}  // namespace kaldor
