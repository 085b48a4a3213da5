/*
 * Packs a command's answers into one blank-separated string and unpacks it again.
 */
#include "server/game_store.h"

#include <algorithm>

namespace volpara::server {

std::string joinAnswers(const std::vector<std::string>& answers) {
    std::string out;
    for (const std::string& a : answers)
        out += (out.empty() ? "" : " ") + a;
    return out;
}

std::vector<std::string> splitAnswers(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        // After the last blank find() gives npos, and min() then ends the word at the text's end.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        out.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

}  // namespace volpara::server
