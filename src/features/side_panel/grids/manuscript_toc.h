#pragma once

// The chapters of a markdown manuscript: its level-2 headings ("## " at the very start of a
// line). A line ends at LF, CR, U+2028 or U+2029, so a heading written with CR LF line ends has
// no CR in its title. Offsets count UTF-16 units, the unit of the editor's caret.

#include <QList>
#include <QString>

struct ManuscriptChapterHeading {
    // Trimmed, never empty.
    QString title;
    // Where the heading line starts (its "## ").
    int offset = 0;

    bool operator==(const ManuscriptChapterHeading&) const = default;
};

namespace ManuscriptToc {
// LF, CR, U+2028 and U+2029.
bool endsLine(QChar c);
// Every chapter in text order. Lines starting with "### ", "# ", "##" without a blank, or with
// blanks before the number signs are no chapters, nor is "## " followed only by blanks.
QList<ManuscriptChapterHeading> parse(const QString& text);
} // namespace ManuscriptToc
