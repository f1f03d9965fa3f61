#pragma once
// The manual that ships with kaldor (its README, kept in the program's
// resources so that every copy has it), in a window of its own: F1 anywhere
// in the editor, the settings page's help button and the about block open
// it. Links to other pages open in the user's browser.

class QWidget;

namespace kaldor {

// Shows the manual, the window already open brought to the front. The
// window belongs to owner and goes with it.
void ShowManual(QWidget* owner);

// The licence, in the same way.
void ShowLicence(QWidget* owner);

}  // namespace kaldor
