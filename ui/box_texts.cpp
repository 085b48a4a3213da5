#include "ui/box_texts.h"

namespace volpara {

std::string replaceQuestion(std::string_view fileName) {
    std::string text(fileName);
    text += " existiert bereits.\nWollen Sie sie ersetzen?";
    return text;
}

}  // namespace volpara
