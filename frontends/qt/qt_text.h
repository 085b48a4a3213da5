#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "state/language.h"

namespace volpara {

// The core's texts are UTF-8.
inline QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The core's translation of a German text. Inside a widget's members a plain tr() would be
// QObject::tr, which knows nothing of the game's catalogues.
inline QString translated(const char* german) {
    return QString::fromUtf8(volpara::tr(german));
}
// For the texts of the core's tables.
inline QString translated(std::string_view german) {
    return translated(std::string(german).c_str());
}

}  // namespace volpara
