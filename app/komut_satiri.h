#pragma once
// The pictures named on the program's command line: a file manager's "Open with" passes them as
// paths or as file:// URIs (the menu entry's %F).
#include <QStringList>

namespace lokumix {

// The files among the arguments (the program's own name first, as QCoreApplication::arguments()
// gives them), in their order: a file:// URI becomes its local path, a relative path is taken from
// the current folder. A first "--" only ends the options and is no file.
QStringList komutSatiriDosyalari(const QStringList& argumanlar);

} // namespace lokumix
