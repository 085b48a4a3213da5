/*
 * Turns a game's options into JSON text and back. Reading refuses the whole text when a required
 * member is missing or of another kind, the map is out of range or the language is unknown. Names
 * are treated more mildly: they are cleaned and shortened, not refused for their length.
 */
#include "server/game_options.h"

#include <boost/json.hpp>

#include "setup/names.h"
#include "state/language.h"
#include "state/map_catalogue.h"

namespace volpara::server {

namespace json = boost::json;

namespace {

// The longest name the new-game dialog takes, in characters.
constexpr std::size_t nameLimit = 59;

// Null both for a missing member and for one of another kind, so the caller needs a single test.
// The kind must match exactly: 1.0 parses as a double and does not pass for int64.
const json::value* member(const json::object& o, std::string_view name, json::kind kind) {
    const json::value* v = o.if_contains(json::string_view(name.data(), name.size()));
    return v && v->kind() == kind ? v : nullptr;
}

}  // namespace

std::string optionsJson(const GameOptions& o) {
    return json::serialize(json::object{{"map", o.map},
                                        {"pro", o.proMode},
                                        {"build", o.buildTimes},
                                        {"events", o.events},
                                        {"name1", o.name1},
                                        {"name2", o.name2},
                                        {"language", o.language}});
}

std::optional<GameOptions> parseOptions(std::string_view text) {
    boost::system::error_code error;
    // Malformed text is reported through the error code here instead of by an exception.
    const json::value v = json::parse(json::string_view(text.data(), text.size()), error);
    const json::object* o = error ? nullptr : v.if_object();
    if (!o) return std::nullopt;
    const json::value* map = member(*o, "map", json::kind::int64);
    const json::value* pro = member(*o, "pro", json::kind::bool_);
    const json::value* build = member(*o, "build", json::kind::bool_);
    const json::value* events = member(*o, "events", json::kind::bool_);
    const json::value* name1 = member(*o, "name1", json::kind::string);
    const json::value* name2 = member(*o, "name2", json::kind::string);
    if (!map || !pro || !build || !events || !name1 || !name2) return std::nullopt;
    // Compared as 64 bits before the cast to int below, so that 4294967297 is refused and cannot
    // wrap round to map 1.
    if (map->as_int64() < 1 || map->as_int64() > mapCount) return std::nullopt;
    GameOptions options;
    options.map = static_cast<int>(map->as_int64());
    options.proMode = pro->as_bool();
    options.buildTimes = build->as_bool();
    options.events = events->as_bool();
    // Control characters go first, so they use up none of the 59 places.
    options.name1 =
        firstCharacters(stripControlCharacters(std::string(name1->as_string())), nameLimit);
    options.name2 =
        firstCharacters(stripControlCharacters(std::string(name2->as_string())), nameLimit);
    // Without a language the struct's default "de" stays.
    if (const json::value* language = o->if_contains("language")) {
        if (!language->is_string()) return std::nullopt;
        options.language = std::string(language->as_string());
        bool known = false;
        for (std::string_view l : availableLanguages())
            known = known || l == options.language;
        if (!known) return std::nullopt;
    }
    return options;
}

}  // namespace volpara::server
