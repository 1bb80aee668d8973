/*
 * Finds the numbered blanks in a text with a pattern and builds the next one from the largest
 * number found.
 */
#include "features/messaging/templates/template_blanks.h"

#include <QRegularExpression>

#include <algorithm>

namespace template_blanks {

QList<qint64> extractPlaceholderIndices(const QString& text)
{
    static const QRegularExpression blank(QStringLiteral("\\{\\{([0-9]+)\\}\\}"));
    QList<qint64> found;
    for (auto it = blank.globalMatch(text); it.hasNext();) {
        bool ok = false;
        const qint64 n = it.next().captured(1).toLongLong(&ok);
        // Repeats are dropped here: "{{3}} {{1}} {{3}}" gives 1 and 3, so the next blank is {{4}},
        // not the unused {{2}}.
        if (ok && n >= 1 && !found.contains(n)) found << n;
    }
    std::sort(found.begin(), found.end());
    return found;
}

Inserted insertBlank(const QString& text, int selectionStart, int selectionEnd)
{
    const QList<qint64> present = extractPlaceholderIndices(text);
    const QString blank = QStringLiteral("{{%1}}").arg(present.isEmpty() ? 1 : present.last() + 1);
    if (selectionStart < 0 || selectionEnd < 0) return {text + blank, int(text.size() + blank.size())};
    // Min and max accept a selection dragged backwards. "Hi {{1}}" with 2 and 0 becomes "{{2}}
    // {{1}}", caret 5.
    const int start = std::clamp(std::min(selectionStart, selectionEnd), 0, int(text.size()));
    const int end = std::clamp(std::max(selectionStart, selectionEnd), 0, int(text.size()));
    QString next = text;
    next.replace(start, end - start, blank);
    return {next, int(start + blank.size())};
}

} // namespace template_blanks
