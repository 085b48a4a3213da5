/*
 * Gives assistive technology a tree for a map whose cities and text lines are only painted.
 * describeCitiesOf() stores the widget with its source and installs mapFactory(), through which Qt
 * gets a MapInterface for that widget. The children are numbered in one run: the real child
 * widgets, then the cities, then the lines. A DrawnInterface knows just the map and its position
 * and asks the source afresh for its text, place, role and state, so the answers follow the game.
 */
#include "frontends/qt/map_accessible.h"

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <memory>

#include "frontends/qt/qt_text.h"

namespace volpara {

namespace {

// The map: a list of the cities, after the controls of the strip that lie on it, then the
// lines of text the strip paints.
class MapInterface final : public QAccessibleWidget {
  public:
    MapInterface(QWidget* map, MapCitiesSource source);
    ~MapInterface() override;

    int childCount() const override {
        const MapCities c = cities();
        return QAccessibleWidget::childCount() + static_cast<int>(c.names.size() + c.lines.size());
    }
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;

    // Without a source there are neither cities nor lines, and only the controls remain as
    // children.
    MapCities cities() const { return source_ ? source_() : MapCities{}; }

  private:
    MapCitiesSource source_;
    // Position i holds the id of the DrawnInterface with index i. Mutable because child() is const
    // yet adds entries on demand.
    mutable std::vector<QAccessible::Id> children_;
};

// A city, or a line of the strip's text: child `index` of the drawn ones, cities first.
class DrawnInterface final : public QAccessibleInterface {
  public:
    // The map is not owned; the pointer stays good because ~MapInterface() deletes these children.
    DrawnInterface(const MapInterface* map, int index) : map_(map), index_(index) {}

    bool isValid() const override { return map_ && map_->isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return map_->window(); }
    QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
        QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return const_cast<MapInterface*>(map_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (t != QAccessible::Name) return {};
        const MapCities c = map_->cities();
        if (isCity(c)) return toQString(c.names[static_cast<std::size_t>(index_)]);
        return isLine(c) ? line(c).text : QString();
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        // Fetched once per query, so that the kind of child and its area come from the same state.
        // areas must be at least as long as names.
        const MapCities c = map_->cities();
        QRect area;
        if (isCity(c))
            area = c.areas[static_cast<std::size_t>(index_)];
        else if (isLine(c))
            area = line(c).area;
        // The source gives areas in the map's pixels, while map_->rect() is in screen coordinates:
        // a label at (40, 30) on a map at (200, 100) is reported at (240, 130).
        return area.isNull() ? area : area.translated(map_->rect().topLeft());
    }
    QAccessible::Role role() const override {
        return isCity(map_->cities()) ? QAccessible::ListItem : QAccessible::StaticText;
    }
    QAccessible::State state() const override {
        QAccessible::State s;
        const MapCities c = map_->cities();
        if (isCity(c)) {
            s.selectable = true;
            // The default of -1 matches no index, so then no city is reported as selected.
            s.selected = c.selected == index_;
        } else {
            s.readOnly = true;
        }
        return s;
    }

  private:
    // The kind is worked out from the present number of cities: child 0 is a city during a game,
    // but the first line of text while names is empty.
    bool isCity(const MapCities& c) const { return index_ < static_cast<int>(c.names.size()); }
    bool isLine(const MapCities& c) const {
        return !isCity(c) &&
               index_ - static_cast<int>(c.names.size()) < static_cast<int>(c.lines.size());
    }
    // Call it only when isLine() holds for the same `c`. With ten cities, index 12 is lines[2].
    // The reference points into `c`.
    const MapCities::Line& line(const MapCities& c) const {
        return c.lines[static_cast<std::size_t>(index_) - c.names.size()];
    }

    const MapInterface* map_;
    int index_;
};

MapInterface::MapInterface(QWidget* map, MapCitiesSource source)
    : QAccessibleWidget(map, QAccessible::List), source_(std::move(source)) {}

MapInterface::~MapInterface() {
    // Registered interfaces belong to Qt's cache and would stay there with a dangling map_.
    for (QAccessible::Id id : children_)
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface* MapInterface::child(int index) const {
    const int controls = QAccessibleWidget::childCount();
    if (index < controls) return QAccessibleWidget::child(index);
    index -= controls;
    const MapCities c = cities();
    if (index < 0 || index >= static_cast<int>(c.names.size() + c.lines.size())) return nullptr;
    // Ids are made in order up to the one asked for, so that position and index agree: if drawn
    // child 4 is asked for first, 0 to 4 are registered. Later calls return the same interface.
    while (static_cast<int>(children_.size()) <= index)
        children_.push_back(QAccessible::registerAccessibleInterface(
            new DrawnInterface(this, static_cast<int>(children_.size()))));
    return QAccessible::accessibleInterface(children_[static_cast<std::size_t>(index)]);
}

int MapInterface::indexOfChild(const QAccessibleInterface* child) const {
    // Looks among the drawn children registered so far; anything else is left to the base class,
    // which knows the widgets.
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (QAccessible::accessibleInterface(children_[i]) == child)
            return QAccessibleWidget::childCount() + static_cast<int>(i);
    return QAccessibleWidget::indexOfChild(child);
}

QAccessibleInterface* MapInterface::childAt(int x, int y) const {
    // The controls lie on the map, so they come first. The rest is tested in child order: where
    // areas overlap, a city wins over a line.
    if (QAccessibleInterface* control = QAccessibleWidget::childAt(x, y)) return control;
    for (int i = QAccessibleWidget::childCount(); i < childCount(); ++i)
        if (QAccessibleInterface* city = child(i); city && city->rect().contains(x, y)) return city;
    return nullptr;
}

struct Described {
    // Turns null when the widget is destroyed, so a new object at the same address is not taken
    // for the map.
    QPointer<QWidget> map;
    MapCitiesSource source;
};

Described& described() {
    static Described d;
    return d;
}

// Qt asks this for objects of every kind; null leaves the object to the other factories and Qt's
// own.
QAccessibleInterface* mapFactory(const QString&, QObject* object) {
    const Described& d = described();
    if (d.map && object == d.map.data()) return new MapInterface(d.map, d.source);
    return nullptr;
}

}  // namespace

void describeCitiesOf(QWidget* map, MapCitiesSource source) {
    // Again for every application: its end drops the factories, and a window shown at another
    // scale has an application of its own. The same factory is installed only once.
    QAccessible::installFactory(mapFactory);
    // There is one slot, so a later map replaces the earlier one. A MapInterface already made
    // keeps its own copy of its source.
    described() = {map, std::move(source)};
}

}  // namespace volpara
