#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace volpara {

// "Speichern unter" as every front-end's save dialog ends it, once the player chose a name.

// The chosen path, with ".vsg" appended when its file name has no extension.
std::string savedGamePath(std::string_view chosen);

// Asks the player, with this caption and question, whether to replace a file; true for "Ja".
using ConfirmReplace = std::function<bool(const std::string& caption, const std::string& question)>;

// The file to write for the chosen path, or nothing when that file exists and the player
// would not replace it: the dialog then asks for a name again.
std::optional<std::string> saveAsTarget(std::string_view chosen, const ConfirmReplace& confirm);

}  // namespace volpara
