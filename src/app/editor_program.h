#pragma once
// The editor program from its command line to its window's last event:
// what main() runs once the application object stands.

#include <QString>
#include <QStringList>

namespace kaldor {

// arguments[0] is the program. A command line that cannot be run is told on
// stderr and in a message box, with status 2; otherwise the window runs
// until it is closed, and the event loop's status comes back.
int RunEditorProgram(const QStringList& arguments, const QString& executablePath);

}  // namespace kaldor
