#pragma once
// What the eye checks on a page, measured: every text of a label, a radio
// button, a check box, a push button, a box that only shows it or a group's
// title fits its control, stays inside the frame of the group it stands in
// without touching the line, and runs into no neighbour and under no button;
// every column of a table shows its title and its entries whole, and a list
// each of its entries.

#include <QStringList>

class QWidget;

namespace kaldor::test {

// One line per fault: the control's object name (or its text) and what is
// wrong; empty when none.
QStringList LayoutFaults(const QWidget& page);
// The same for the controls that stand in parent itself, not for those
// inside them: the window's line below its pages.
QStringList FaultsBeside(const QWidget& parent);

}  // namespace kaldor::test
