#include "state/language.h"

#include <algorithm>
#include <array>
#include <span>

namespace volpara {

namespace {

struct TranslatedText {
    std::string_view german;  // after its context and a \x04 where it has one
    std::string_view text;    // the forms for every number, each ending in a NUL
};

struct Catalogue {
    std::string_view code;
    std::span<const TranslatedText> texts;  // sorted by `german`, byte by byte
    unsigned long long pluralCount;
    unsigned long long (*pluralForm)(unsigned long long n);  // the catalogue's Plural-Forms rule
};

// Made from po/*.po at build time: the catalogues[] of every language.
#include "catalogues.inc"

// The lookup halves its way through each table.
static_assert([] {
    for (const Catalogue& c : catalogues)
        if (!std::is_sorted(c.texts.begin(), c.texts.end(),
                            [](const TranslatedText& a, const TranslatedText& b) {
                                return a.german < b.german;
                            }))
            return false;
    return true;
}());

// Null stands for the source language, whose texts need no table.
const Catalogue* current = nullptr;

// "en_GB.UTF-8", "en@euro" and "EN" all name "en".
std::string languageCode(std::string_view locale) {
    // Without a separator the search gives npos, and substr then takes the whole name.
    const std::size_t end = locale.find_first_of("_.@-");
    std::string code(locale.substr(0, end));
    for (char& c : code)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return code;
}

const Catalogue* catalogueFor(std::string_view code) {
    for (const Catalogue& c : catalogues)
        if (c.code == code) return &c;
    return nullptr;
}

const TranslatedText* find(std::string_view key) {
    const auto it = std::lower_bound(
        current->texts.begin(), current->texts.end(), key,
        [](const TranslatedText& entry, std::string_view k) { return entry.german < k; });
    return it != current->texts.end() && it->german == key ? &*it : nullptr;
}

}  // namespace

// Every catalogue text is a literal of the generated table, so each of its forms ends in a NUL.
const char* tr(const char* german) {
    if (current == nullptr || german == nullptr) return german;
    const TranslatedText* found = find(german);
    return found ? found->text.data() : german;
}

const char* trc(const char* context, const char* german) {
    if (current == nullptr || german == nullptr) return german;
    const TranslatedText* found = find(std::string(context) + '\x04' + german);
    return found ? found->text.data() : german;
}

const char* trn(const char* german, long long count) {
    if (current == nullptr || german == nullptr) return german;
    const TranslatedText* found = find(german);
    if (found == nullptr) return german;
    const unsigned long long n = count < 0 ? 0ULL - static_cast<unsigned long long>(count)
                                           : static_cast<unsigned long long>(count);
    // A rule that names a form the catalogue lacks gets its last one.
    unsigned long long form = std::min(current->pluralForm(n), current->pluralCount - 1);
    std::string_view forms = found->text;
    for (; form > 0; --form) {
        const std::size_t end = forms.find('\0');
        if (end == std::string_view::npos) break;  // a text without plural forms
        forms.remove_prefix(end + 1);
    }
    return forms.data();
}

std::vector<std::string_view> availableLanguages() {
    std::vector<std::string_view> codes{sourceLanguage};
    for (const Catalogue& c : catalogues)
        codes.push_back(c.code);
    return codes;
}

std::string_view language() {
    return current ? current->code : sourceLanguage;
}

bool setLanguage(std::string_view code) {
    const std::string wanted = languageCode(code);
    if (wanted == sourceLanguage) {
        current = nullptr;
        return true;
    }
    const Catalogue* found = catalogueFor(wanted);
    // An unknown code leaves the current language in force.
    if (found == nullptr) return false;
    current = found;
    return true;
}

std::string_view languageFromEnvironment(
    const std::function<std::string(std::string_view name)>& variable) {
    const auto available = [](std::string_view locale) -> std::string_view {
        const std::string code = languageCode(locale);
        if (code == sourceLanguage) return sourceLanguage;
        const Catalogue* c = catalogueFor(code);
        // Hands out the catalogue's own view, since one of the local string would dangle after the
        // return.
        return c ? c->code : std::string_view{};
    };
    const std::string list = variable("LANGUAGE");
    // Takes the first available entry: "xx:en" is tried at 0 and 3, then start becomes 6, past the
    // size of 5, and the loop ends.
    for (std::size_t start = 0; start <= list.size();) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        if (const std::string_view found =
                available(std::string_view(list).substr(start, end - start));
            !found.empty())
            return found;
        start = end + 1;
    }
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string locale = variable(name);
        if (locale.empty()) continue;
        const std::string_view found = available(locale);
        // The first variable that is set decides, even when its language is not available: later
        // ones are not consulted.
        return found.empty() ? sourceLanguage : found;
    }
    return sourceLanguage;
}

}  // namespace volpara
