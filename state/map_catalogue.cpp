/*
 * Holds the fixed data of the three maps and copies the names a game needs from it into its
 * GameState. Every lookup for a map goes through mapDefinition, which turns a map number into a
 * catalogue entry or null, and the other map functions settle what null means for their callers.
 * Costs are read straight from the catalogue at each request, while names are copied into the
 * state, so s.mapNumber must be set before loadMapNames runs and the names need loading again when
 * it changes. Month names depend on no map and can be filled in at any time.
 */
#include "state/map_catalogue.h"

namespace volpara {

// clang-format off
const std::array<MapDefinition, mapCount> mapCatalogue = {{
    {N_("Halbinsel"),
     {{
         // city            demand wages  founding brand         qual  cost  slot 1                slot 2             firm
         {"Lügstein",        800, 1.25f, "Lügsteiner",          1.25f, 2.05f, "Krummbacher",        "Prinzen-Pils",    "Steinhauer"},
         {"Thomsdorf",      1200, 0.70f, "Heide-Teufel",        0.80f, 1.95f, "Moorbräu",           "Thom's Export",   "Heidekamp"},
         {"Protzingfors",  22000, 1.05f, "Protzinger Bier",     1.05f, 2.07f, "Feltlin's",          "Hilde Pilsener",  "Protz & Söhne"},
         {"Seewehr",       18000, 0.95f, "Seewehr Pilsener",    0.95f, 1.96f, "Lenzberger",         "Käpt'n Blaubier", "Kapitän Lenz"},
         {"Breitburg",     15000, 1.10f, "Breitmacher",         1.00f, 1.90f, "Breitburger Alt",    "Bolzenbier",      "Breitenbach KG"},
         {"LaMiella",      16000, 1.00f, "Sabba Sabba Premium", 1.00f, 2.05f, "Sabba Sabba Export", "Boombastique",    "Miella & Co"},
         {"Freistatt",     12000, 0.85f, "Freibier",            0.90f, 2.02f, "Wüstes Bier",        "Oasenfrisch",     "Freiherr Otto"},
         {"Wolfsburg",      5000, 1.15f, "Lupolonia",           1.20f, 2.18f, "Volksbier",          "Byteburger",      "Wolfram Lupp"},
         {"Melkerstiege",   4000, 0.90f, "Gerber Pils",         1.10f, 2.15f, "Ratskeller Spezial", "Hammelberger",    "Gerberei Melk"},
         {"Kha'Sar",       20000, 1.00f, "Kha's",               0.85f, 1.80f, "Cr'zke Zekk",        "Donestani",       "Sar Khadim"},
     }},
     {{
         {{ 0, 21, 11, 23, 24, 30, 24, 34, 42, 16}},
         {{21,  0, 10, 22, 23, 29, 30, 37, 41, 22}},
         {{11, 10,  0, 12, 13, 19, 20, 27, 31, 12}},
         {{23, 22, 12,  0, 13, 19, 29, 27, 31, 21}},
         {{24, 23, 13, 13,  0,  6, 16, 14, 18,  8}},
         {{30, 29, 19, 19,  6,  0, 22, 20, 12, 14}},
         {{24, 30, 20, 29, 16, 22,  0, 10, 28,  8}},
         {{34, 37, 27, 27, 14, 20, 10,  0, 18, 18}},
         {{42, 41, 31, 31, 18, 12, 28, 18,  0, 26}},
         {{16, 22, 12, 21,  8, 14,  8, 18, 26,  0}},
     }}},
    {N_("Inselgruppe"),
     {{
         {"Morkalas",      15000, 0.60f, "Magakhan",            0.65f, 1.92f, "Rupeldinger",        "Kassmach Plus",   "Morkal Brüder"},
         {"Rohland",        2000, 0.85f, "Radebrecher",         0.90f, 2.25f, "Quake Ultra",        "Rohländer Union", "Rohde GmbH"},
         {"Malzbruck",      9000, 1.20f, "Kronenpils",          1.10f, 2.13f, "Blumenbier",         "Hopfigbräu Extra","Malzer & Krone"},
         {"Knoopingen",     5000, 1.05f, "Knoopig Pilsener",    1.00f, 2.10f, "Hannchen Premium",   "Yo-Bier",         "Knoop Erben"},
         {"Modderhafen",    4000, 0.95f, "Modderbräu",          0.95f, 2.17f, "Schlickbier",        "Brackwasser",     "Hafenbräu AG"},
         {"Wrong Island",   3500, 0.90f, "Bertweiser",          0.85f, 1.97f, "Ernies Erstes",      "Bibobier",        "Bertram Insel"},
         {"Wichtelstein",   6000, 1.00f, "Waldschlößchen Pils", 1.05f, 2.38f, "Zwergentrunk",       "Gnominger",       "Wichtelmann"},
         {"Grünbach",       3000, 1.15f, "Erlener Spezial",     1.05f, 2.08f, "Zweibecher Pils",    "Aasbach Alt",     "Erlenhof"},
         {"Annwald",        2500, 1.05f, "Förster's",           1.00f, 2.12f, "Falkenbräu",         "Dunkel-Pils",     "Försterei Ann"},
         {"Kathrinki",     11000, 1.30f, "Meyerhoffs No.1",     1.15f, 2.10f, "Meyerhoffs No.2",    "Meyerhoffs No.3", "Meyerhoff"},
     }},
     {{
         {{ 0, 43, 75, 25, 35, 50, 41, 57, 51, 65}},
         {{43,  0, 54, 18,  8, 43, 20, 36, 30, 44}},
         {{75, 54,  0, 50, 46, 75, 34, 18, 44, 58}},
         {{25, 18, 50,  0, 10, 25, 16, 32, 26, 40}},
         {{35,  8, 46, 10,  0, 35, 12, 28, 22, 36}},
         {{50, 43, 75, 25, 35,  0, 41, 57, 51, 65}},
         {{41, 20, 34, 16, 12, 41,  0, 16, 10, 24}},
         {{57, 36, 18, 32, 28, 57, 16,  0, 26, 40}},
         {{51, 30, 44, 26, 22, 51, 10, 26,  0, 34}},
         {{65, 44, 58, 40, 36, 65, 24, 40, 34,  0}},
     }}},
    {N_("Festland"),
     {{
         {"Greifenburg",    3000, 1.30f, "Adlerkrone",          1.35f, 2.38f, "Kaiserschaum Edel",  "Lanzenberger",        "Greif & Adler"},
         {"Serpentina",     8000, 1.05f, "Silvana",             1.00f, 2.22f, "Bergbräu",           "Felsquell Export",    "Serpentin KG"},
         {"Finsterwald",   12000, 0.90f, "Kronen-Dunkel",       0.95f, 2.35f, "Räuberbräu",         "Einhorn Extra",       "Finster & Sohn"},
         {"Feuerstein",    21000, 1.10f, "Schmidt Spezial",     1.05f, 2.24f, "Feuerwasser",        "Herby´s Herb",        "Schmidt"},
         {"Kuhdorf",       18000, 0.75f, "Wiesenthaler",        0.75f, 2.09f, "Goldgerster Pils",   "Melkstoff",           "Wiesenthal"},
         {"Ankerfeld",     35000, 1.15f, "Ankerfelder Premium", 1.20f, 2.37f, "Faßhafener",         "Deichinger Pilsener", "Anker-Bräu AG"},
         {"Sandmühlen",    28000, 1.20f, "Müller-Bier",         1.25f, 2.40f, "Windradler",         "Ziegelsteiner",       "Müllerhaus"},
         {"Bimmelburg",    10000, 0.85f, "Tee-Bier",            0.90f, 2.30f, "Wörg-Bräu",          "Klingelpils",         "Bimmel GmbH"},
         {"Einsamsdorf",    1500, 0.80f, "Luna Spezial",        0.85f, 2.27f, "Piratensaft",        "Insel-Bier",          "Einsiedler"},
         {"Fischau",        7500, 0.85f, "Entenstoner",         0.80f, 2.05f, "Heringer Weißbier",  "Fischauer Brise",     "Hering & Ente"},
     }},
     {{
         {{ 0, 26, 42, 16, 37, 27, 24, 31, 36, 39}},
         {{26,  0, 16, 10, 28, 21, 18, 25, 30, 33}},
         {{42, 16,  0, 26, 12, 16, 34, 41, 25, 28}},
         {{16, 10, 26,  0, 21, 11,  8, 15, 20, 23}},
         {{37, 28, 12, 21,  0, 10, 29, 34, 19, 17}},
         {{27, 21, 16, 11, 10,  0, 19, 24,  9, 12}},
         {{24, 18, 34,  8, 29, 19,  0,  7, 22, 31}},
         {{31, 25, 41, 15, 34, 24,  7,  0, 15, 36}},
         {{36, 30, 25, 20, 19,  9, 22, 15,  0, 21}},
         {{39, 33, 28, 23, 17, 12, 31, 36, 21,  0}},
     }}},
}};
// clang-format on

const MapDefinition* mapDefinition(int mapNumber) {
    // The range is tested before 1 is subtracted: number 0 would otherwise become -1 and, cast to
    // std::size_t, a huge index that operator[] does not check. Number 3 gives index 2,
    // "Festland", while 0 and 4 give null. The pointer refers to the constant catalogue, so it
    // stays valid for the whole run and nobody frees it.
    if (mapNumber < 1 || mapNumber > mapCount) return nullptr;
    return &mapCatalogue[static_cast<std::size_t>(mapNumber - 1)];
}

// The result refers to a table and copies nothing. A caller that keeps the reference while
// s.mapNumber changes goes on reading the former map's costs.
const TransportCosts& transportCosts(const GameState& s) {
    // Static because a reference to it is returned and must outlive the call; the empty braces set
    // all its cells to zero.
    static constexpr TransportCosts unknownMap{};
    const MapDefinition* map = mapDefinition(s.mapNumber);
    // Both branches are constant objects of the same type, so the conditional yields one of them
    // itself and no temporary copy that the returned reference would outlive.
    return map == nullptr ? unknownMap : map->transportCost;
}

// Reads the cell [from][to] as it stands and never swaps the pair. The tables are symmetric, so
// both directions cost the same (on map 1, cities 0 and 1 give 21 either way); whoever edits a
// cost must change both cells to keep it so.
int transportCost(const GameState& s, int from, int to) {
    // Negative indices have to be caught here, before the casts below turn them into huge unsigned
    // ones.
    if (from < 0 || to < 0 || from >= cityCount || to >= cityCount) return 0;
    return transportCosts(s)[static_cast<std::size_t>(from)][static_cast<std::size_t>(to)];
}

// Takes only names from the catalogue; the demand, wages, quality and cost factor in the same rows
// are not copied into the state here.
void loadMapNames(GameState& s) {
    const MapDefinition* map = mapDefinition(s.mapNumber);
    // Leaving before the first write keeps the state's names from being partly replaced.
    if (map == nullptr) return;
    for (int k = 0; k < cityCount; ++k) {
        const MapRow& row = map->rows[static_cast<std::size_t>(k)];
        s.cityName[k] = row.cityName;
        s.companyName[k] = row.companyName;
        // All three brand slots are replaced together, in the order brand0, brand1, brand2. The
        // conversions are spelled out because std::string's constructor from a string_view is
        // explicit.
        s.brandName[k] = {std::string(row.brand0), std::string(row.brand1),
                          std::string(row.brand2)};
    }
}

// Stores the German texts as they are, from "Januar" at index 0 to "Dezember" at index 11. N_ only
// marks them, so a change of language needs no refill, but whoever shows a month has to pass it
// through tr.
void fillMonthNames(GameState& s) {
    // The bound comes from the catalogue's array, so s.monthName must have room for at least as
    // many entries.
    for (std::size_t m = 0; m < monthNames.size(); ++m)
        s.monthName[m] = monthNames[m];
}

}  // namespace volpara
