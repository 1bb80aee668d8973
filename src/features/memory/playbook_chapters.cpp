#include "features/memory/playbook_chapters.h"

namespace {
QStringList chapterLines(const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return normalised.split(QLatin1Char('\n'));
}

bool isChapterLine(const QString& line) { return line.startsWith(QLatin1String("## ")); }
} // namespace

namespace playbook_chapters {
QString stripLeadingH1(const QString& text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines.at(i).trimmed().isEmpty()) continue;
        if (lines.at(i).startsWith(QLatin1String("# "))) lines.removeAt(i);
        break;
    }
    return lines.join(QLatin1Char('\n'));
}

Parsed parse(const QString& text)
{
    const QStringList lines = chapterLines(text);
    qsizetype first = 0;
    while (first < lines.size() && !isChapterLine(lines.at(first))) ++first;
    Parsed parsed;
    parsed.preamble = stripLeadingH1(lines.mid(0, first).join(QLatin1Char('\n'))).trimmed();
    for (qsizetype i = first; i < lines.size();) {
        Chapter chapter;
        chapter.title = lines.at(i).mid(3).trimmed();
        qsizetype end = i + 1;
        while (end < lines.size() && !isChapterLine(lines.at(end))) ++end;
        chapter.body = lines.mid(i + 1, end - i - 1).join(QLatin1Char('\n')).trimmed();
        parsed.chapters.append(chapter);
        i = end;
    }
    return parsed;
}

bool hasChapters(const QString& text)
{
    // A chapter line starts the text or follows a line end ("\r\n" ends in "\n", a lone "\r"
    // counts as one): found without splitting the text, since every row of a list asks.
    if (text.startsWith(QLatin1String("## "))) return true;
    for (qsizetype at = text.indexOf(QLatin1String("## ")); at > 0; at = text.indexOf(QLatin1String("## "), at + 1)) {
        const QChar before = text.at(at - 1);
        if (before == QLatin1Char('\n') || before == QLatin1Char('\r')) return true;
    }
    return false;
}
} // namespace playbook_chapters

PlaybookChaptersModel::PlaybookChaptersModel(QObject* parent)
    : QObject(parent)
{
}

void PlaybookChaptersModel::setText(const QString& text)
{
    if (text == m_text && m_parses > 0) return;
    m_text = text;
    m_parsed = playbook_chapters::parse(text);
    ++m_parses;
    m_opened = QList<bool>(m_parsed.chapters.size(), false);
    if (!m_opened.isEmpty()) m_opened.first() = true;
    Q_EMIT parsedChanged();
}

QString PlaybookChaptersModel::leadText() const
{
    if (hasChapters() || !m_parsed.preamble.isEmpty()) return m_parsed.preamble;
    return m_text.trimmed();
}

QStringList PlaybookChaptersModel::titles() const
{
    QStringList out;
    for (const playbook_chapters::Chapter& c : m_parsed.chapters) out << c.title;
    return out;
}

QStringList PlaybookChaptersModel::bodies() const
{
    QStringList out;
    for (const playbook_chapters::Chapter& c : m_parsed.chapters) out << c.body;
    return out;
}

QString PlaybookChaptersModel::bodyAt(int index) const
{
    return index >= 0 && index < m_parsed.chapters.size() ? m_parsed.chapters.at(index).body : QString();
}

void PlaybookChaptersModel::setOpen(int index, bool open)
{
    if (index < 0 || index >= m_opened.size() || m_opened.at(index) == open) return;
    m_opened[index] = open;
    Q_EMIT openedChanged();
}

QString PlaybookChaptersModel::titleAt(int index) const
{
    return index >= 0 && index < m_parsed.chapters.size() ? m_parsed.chapters.at(index).title : QString();
}
