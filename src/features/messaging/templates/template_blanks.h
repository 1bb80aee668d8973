#pragma once

// The numbered blanks of a template text ("{{1}}", "{{2}}", ...): which a text holds, and the
// next one put into a field at its selection, as one pure step the form applies to its field.

#include <QList>
#include <QString>

namespace template_blanks {

// The distinct blank numbers of the text, ascending; only "{{<digits>}}" with nothing else
// between the braces, and numbers from 1 (a number too large to read counts as 0, so none).
QList<qint64> extractPlaceholderIndices(const QString& text);

struct Inserted {
    QString text;
    int caret = 0;
    bool operator==(const Inserted&) const = default;
};
// The next blank (one above the largest, "{{1}}" without any) over the selection [start, end],
// at the caret when they are equal, or at the end when either is negative; the caret right
// behind it.
Inserted insertBlank(const QString& text, int selectionStart, int selectionEnd);

} // namespace template_blanks
