/*
 * Builds the overwrite question; the name is copied because %s needs a terminated string.
 */
#include "ui/box_texts.h"

#include "state/text_format.h"

namespace volpara {

std::string replaceQuestion(std::string_view fileName) {
    return formatText(tr("%s existiert bereits.\nWollen Sie sie ersetzen?"),
                      std::string(fileName).c_str());
}

}  // namespace volpara
