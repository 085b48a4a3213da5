/*
 * Resolves the text an item shows; a map number that the catalogue lacks gives an empty text.
 */
#include "ui/dialog_layouts.h"

#include "state/map_catalogue.h"

namespace volpara {

std::string_view dialogItemText(const DialogItem& item) {
    if (item.mapNumber == 0) return item.text;
    const MapDefinition* map = mapDefinition(item.mapNumber);
    return map ? map->caption : std::string_view();
}

}  // namespace volpara
