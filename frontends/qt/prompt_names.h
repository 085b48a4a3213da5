#pragma once

#include <QRect>
#include <QString>
#include <vector>

namespace volpara {

// A text painted or shown beside the controls, where it lies.
struct Prompt {
    QRect box;
    QString text;
};

// The prompt nearest to the left of `control` on its row, or else above it in its column: the
// name a screen reader gives a field or a list, which have no caption of their own. Empty when
// none lies there; a trailing colon is left out.
QString promptFor(QRect control, const std::vector<Prompt>& prompts);

}  // namespace volpara
