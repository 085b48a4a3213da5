#pragma once

#include <QLocale>

namespace volpara {

// The language of Qt's own texts: the headings and sizes of the file dialogs, the context
// menus of the edit fields, the buttons of message boxes. They follow the language of the
// game's texts (German unless chosen otherwise); this is the one place that chooses.
QLocale toolkitLocale();

// Loads Qt's translations for toolkitLocale() and installs them in the application. Without
// them (not installed) Qt keeps its English; false then. Call once, after the application
// object exists.
bool installToolkitTexts();

}  // namespace volpara
