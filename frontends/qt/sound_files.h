#pragma once

#include <QString>
#include <QUrl>

namespace volpara {

// Where wave file `name` is found: the current directory, beside the program, the installed
// data directory, and last the copy built into the program. Empty when nowhere.
QUrl findSound(const QString& name);

}  // namespace volpara
