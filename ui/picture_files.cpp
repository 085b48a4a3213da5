/*
 * Turns a picture id into its file name: fixed names for maps, title and icons, numbered ones for
 * the animation, and an empty string otherwise.
 */
#include "ui/picture_files.h"

#include "platform/canvas.h"
#include "state/text_format.h"

namespace volpara {

std::string pictureFileName(int id) {
    switch (id) {
        case pictureMap1:
            return "map1.png";
        case pictureMap2:
            return "map2.png";
        case pictureMap3:
            return "map3.png";
        case pictureTitle:
            return "title.png";
        case pictureBrewery:
            return "brewery.png";
        case pictureWarehouse:
            return "warehouse.png";
        default:
            break;
    }
    // The animation pictures and their masks keep their numbers in their names.
    const bool animation = id >= pictureAnimationFirst && id < pictureAnimationFirst + 4;
    // A mask's id is its picture's id plus maskOffset; the file name keeps that full sum, not the
    // picture's own number.
    const bool mask =
        id - maskOffset >= pictureAnimationFirst && id - maskOffset < pictureAnimationFirst + 4;
    if (animation || mask) return formatText("anim%d.png", id);
    return {};
}

}  // namespace volpara
