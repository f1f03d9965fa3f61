#pragma once
// What the eye checks on a page, measured: every text of a label, a radio
// button, a check box, a push button or a group's title fits its control,
// stays inside the frame of the group it stands in without touching the
// line, and runs into no neighbour.

#include <QStringList>

class QWidget;

namespace kaldor::test {

// One line per fault: the control's object name (or its text) and what is
// wrong; empty when none.
QStringList LayoutFaults(const QWidget& page);

}  // namespace kaldor::test
