#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace volpara {

enum class ControlKind { Button, ListBox, Edit };

// The 21 controls of the strip below the map, in the window's creation (and tab) order. The
// window's own names (Button1, ListBox1, Edit1, ...) are the `name` column of their table.
enum ControlId : int {
    buildBreweryButton,  // Button1 .. Button7 open their panels
    expandBreweryButton,
    buildWarehouseButton,
    transportButton,
    transferButton,
    pricesButton,
    newBrandButton,
    endTurnButton,    // "Nächste Runde"
    brandList,        // a brewery to build or to expand
    okButton,         // the open panel's "OK" (or "Verkäufe", "Löschen")
    cancelButton,     // "Abbrechen"
    listingList,      // sales, market shares, orders
    stepsField,       // the number of expansion steps
    firstPriceField,  // the prices, per brand slot
    secondPriceField,
    thirdPriceField,
    amountField,      // litres or dollars to move
    stockList,        // the brands in stock to transport
    destinationList,  // the city beer or money goes to
    originList,       // the city an order starts from
    orderGoodsList,   // "Dollar" or a brand's litres
    controlCount
};

inline constexpr ControlId priceField[] = {firstPriceField, secondPriceField, thirdPriceField};

inline constexpr std::string_view fontSansSerif = "MS Sans Serif";
inline constexpr std::string_view fontFixedPitch = "Courier New";

// The state of one control as the game reads and writes it; a front-end only mirrors it.
struct Control {
    std::string_view name;
    ControlKind kind = ControlKind::Button;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool sorted = false;

    bool visible = false;
    std::string caption;  // buttons
    std::vector<std::string> items;
    int selected = -1;
    std::string text;  // edit fields
    std::string fontName{fontSansSerif};

    void clear() {
        items.clear();
        selected = -1;
    }
    // Appends, or inserts at its alphabetical place in a sorted list; returns the index.
    int add(std::string item);
    // Selects the entry with exactly this text; false when there is none.
    bool selectText(std::string_view item);
    const std::string* selectedText() const;
};

class Controls {
  public:
    Controls();
    Control& operator[](ControlId id) { return controls_[static_cast<std::size_t>(id)]; }
    const Control& operator[](ControlId id) const {
        return controls_[static_cast<std::size_t>(id)];
    }
    static std::optional<ControlId> find(std::string_view name);
    const std::array<Control, controlCount>& all() const { return controls_; }

  private:
    std::array<Control, controlCount> controls_;
};

// The order a sorted list box keeps: alphabetical without regard to case, umlauts beside their
// base letters.
bool listBoxLess(std::string_view a, std::string_view b);

}  // namespace volpara
