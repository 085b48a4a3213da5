#pragma once

#include <QAccessibleWidget>
#include <functional>
#include <string>
#include <vector>

namespace volpara {

// What assistive technology learns of the map: its ten cities by name, the selected one
// selected, and the lines of text the strip below it paints (a city's figures, a panel's
// prompts). Both are drawn, not widgets, so the map tells of them itself.
struct MapCities {
    std::vector<std::string> names;  // empty before a game
    int selected = -1;
    std::vector<QRect> areas;  // where each city's label lies, in the map's pixels
    struct Line {
        QString text;
        QRect area;
    };
    std::vector<Line> lines;  // from top to bottom
};
using MapCitiesSource = std::function<MapCities()>;

// Makes every widget of that object name speak for its cities through `source`. Once per
// program; the widget must outlive its interface, as a widget does.
void describeCitiesOf(QWidget* map, MapCitiesSource source);

}  // namespace volpara
