#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace volpara {

enum class ControlKind { Button, ListBox, Edit };

// The 21 controls of the strip below the map, in the window's creation (and tab) order.
enum ControlId : int {
    Button1,
    Button2,
    Button3,
    Button4,
    Button5,
    Button6,
    Button7,
    Button8,
    ListBox1,
    Button9,
    Button10,
    ListBox2,
    Edit1,
    Edit2,
    Edit3,
    Edit4,
    Edit5,
    ListBox3,
    ListBox4,
    ListBox5,
    ListBox6,
    controlCount
};

// The controls by what the panels use them for; their names above are the window's own.
inline constexpr ControlId brandList = ListBox1;        // a brewery to build or to expand
inline constexpr ControlId listingList = ListBox2;      // sales, market shares, orders
inline constexpr ControlId stepsField = Edit1;          // the number of expansion steps
inline constexpr ControlId amountField = Edit5;         // litres or dollars to move
inline constexpr ControlId stockList = ListBox3;        // the brands in stock to transport
inline constexpr ControlId destinationList = ListBox4;  // the city beer or money goes to
inline constexpr ControlId originList = ListBox5;       // the city an order starts from
inline constexpr ControlId orderGoodsList = ListBox6;   // "Dollar" or a brand's litres
inline constexpr ControlId priceField[] = {Edit2, Edit3, Edit4};  // per brand slot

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
