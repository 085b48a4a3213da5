#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace volpara {

// The help's start page, as the paths below the folder of the help pages to try in turn: the
// page of the language (in a folder named by its code), then the German one every build has.
std::vector<std::string> helpStartPages(std::string_view languageCode);

}  // namespace volpara
