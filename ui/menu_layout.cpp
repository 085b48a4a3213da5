/*
 * Scans the menu table from top to bottom for the command with a given name.
 */
#include "ui/menu_layout.h"

namespace volpara {

std::optional<MenuCommand> findMenuCommand(std::string_view name) {
    for (const MenuRow& row : menuRows)
        if (row.kind == MenuRowKind::Command && row.name == name) return row.command;
    return std::nullopt;
}

}  // namespace volpara
