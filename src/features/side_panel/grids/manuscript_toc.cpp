#include "features/side_panel/grids/manuscript_toc.h"

namespace ManuscriptToc {

bool endsLine(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\n' || u == u'\r' || u == u'\u2028' || u == u'\u2029';
}

// The lines are split here rather than by a multi-line regular expression, whose "$" ends a
// line only at LF and would leave the CR of a CR LF heading in its title.
QList<ManuscriptChapterHeading> parse(const QString& text)
{
    QList<ManuscriptChapterHeading> chapters;
    const qsizetype length = text.size();
    qsizetype start = 0;
    while (start <= length) {
        qsizetype end = start;
        while (end < length && !endsLine(text.at(end))) ++end;
        const QStringView line = QStringView(text).mid(start, end - start);
        if (line.size() > 3 && line.startsWith(u"## ")) {
            const QString title = line.mid(3).trimmed().toString();
            if (!title.isEmpty()) chapters.append({title, int(start)});
        }
        start = end + 1;
    }
    return chapters;
}

} // namespace ManuscriptToc
