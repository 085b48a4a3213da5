#include "frontends/qt/prompt_names.h"

#include <algorithm>
#include <cstdlib>

namespace volpara {

QString promptFor(QRect control, const std::vector<Prompt>& prompts) {
    // A line of the window font is 13 pixels high; a field may be lower than its prompt.
    constexpr int lineHeight = 13;
    const Prompt* best = nullptr;
    int bestDistance = 1 << 30;
    for (const Prompt& p : prompts) {
        const QString text = p.text.trimmed();
        if (text.isEmpty()) continue;
        const QRect& t = p.box;
        const bool sameRow = t.top() + lineHeight > control.top() &&
                             t.top() < control.top() + std::max(control.height(), lineHeight);
        const bool toTheLeft = sameRow && t.right() < control.left() + 2;
        const bool above =
            t.top() < control.top() && t.left() <= control.right() && t.right() >= control.left();
        if (!toTheLeft && !above) continue;
        // Above counts four times: a prompt two rows up is rarely the field's own.
        const int distance =
            toTheLeft ? control.left() - t.right()
                      : (control.top() - t.top()) * 4 + std::abs(control.left() - t.left());
        if (distance < bestDistance) {
            best = &p;
            bestDistance = distance;
        }
    }
    QString name = best ? best->text.trimmed() : QString();
    if (name.endsWith(QLatin1Char(':'))) name.chop(1);
    return name;
}

}  // namespace volpara
