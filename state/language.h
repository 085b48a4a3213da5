#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace volpara {

// German is the game's own language: its texts are the keys of every other language's
// catalogue, and a text a catalogue lacks stays German.
inline constexpr std::string_view sourceLanguage = "de";

// Marks a text for the catalogues where it is kept in a table and translated where it is read.
constexpr const char* N_(const char* german) {
    return german;
}

// The text in the chosen language: the catalogue's translation of `german`, else `german`
// itself, so the result lives no longer than the argument. A format stays a format, so the
// translated one is what gets formatted.
#if defined(__GNUC__)
__attribute__((format_arg(1)))
#endif
const char*
tr(const char* german);
inline std::string tr(const std::string& german) {
    return tr(german.c_str());
}

// The same for a text that another place uses in another sense: the catalogue keys it by
// `context` too, so each place may be translated in its own words.
#if defined(__GNUC__)
__attribute__((format_arg(2)))
#endif
const char*
trc(const char* context, const char* german);

// The same for a text that stands beside a number: the catalogue's form for `count` by its
// Plural-Forms rule. German has one text for every number.
#if defined(__GNUC__)
__attribute__((format_arg(1)))
#endif
const char*
trn(const char* german, long long count);

// "de" plus every language a catalogue was built for.
std::vector<std::string_view> availableLanguages();
// The language the texts are shown in; "de" until set.
std::string_view language();
// Chooses a language by its code ("en", or a locale such as "en_GB.UTF-8"); false, leaving
// the language as it was, when there is no catalogue for it.
bool setLanguage(std::string_view code);

// The language a program started in the desktop's locale should speak: the first of
// LANGUAGE's list that is available, else that of the first set of LC_ALL, LC_MESSAGES and
// LANG when it is available, else German. `variable` returns a variable's value or "".
std::string_view languageFromEnvironment(
    const std::function<std::string(std::string_view name)>& variable);

}  // namespace volpara
