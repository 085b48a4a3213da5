#include <array>
#include <iterator>

#include "actions/action_panel.h"
#include "actions/edit_input.h"
#include "state/language.h"
#include "state/text_format.h"

namespace volpara {

namespace {

constexpr int priceRow[brandSlots] = {440, 464, 488};
static_assert(std::size(priceField) == brandSlots);

}  // namespace

void ActionPanel::drawPrices() {
    const GameState& s = game_.state;
    const int c = s.currentCompany;
    const int k = s.selectedCity;
    for (int y : priceRow)
        paint(532, y, "$");
    paint(15, 440, formatText(tr("Ändere Preise in %s:"), s.cityName[k].c_str()));
    // Slot 0 is always in use; a free slot keeps its field, empty and unnamed.
    for (int b = 0; b < brandSlots; ++b) {
        std::string& field = controls_[priceField[b]].text;
        if (b == 0 || s.brandQuality[c][b] != 0) {
            paintRight(450, priceRow[b], s.brandName[c][b]);
            field = formatText("%1.2f", static_cast<double>(s.price[c][b][k]));
        } else {
            field.clear();
        }
    }
}

ActionPanel::After ActionPanel::changePrices() {
    GameState& s = game_.state;
    const int c = s.currentCompany;
    // All fields are read before any price changes: one that holds no price keeps them all.
    std::array<float, brandSlots> prices{};
    for (int b = 0; b < brandSlots; ++b) {
        const std::string& text = controls_[priceField[b]].text;
        const bool freeSlot = b != 0 && s.brandQuality[c][b] == 0;
        if (freeSlot && text.find_first_not_of(' ') == std::string::npos) continue;
        const TypedNumber price = readPriceText(text);
        if (!price.isAmount()) {
            warn(tr("Ungültige Eingabe!"));
            return After::StayOpen;
        }
        prices[static_cast<std::size_t>(b)] = readPrice(text);
    }
    hooks().playSound(SoundEffect::Cash);
    // Every slot is written, the free ones too; buying a brand sets its prices anew.
    for (int b = 0; b < brandSlots; ++b)
        s.price[c][b][s.selectedCity] = prices[static_cast<std::size_t>(b)];
    return After::Close;
}

}  // namespace volpara
