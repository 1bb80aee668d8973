/*
 * Separates the labelled lines of a message (source, author, reason, relevance, URL) from its
 * body, and picks a title-like line out of a text. extractContentFromText walks the lines once and
 * tries the patterns in a fixed order, while mayHoldContentLabels is a cheap test for whether a
 * text may hold such labels at all. Patterns with white space or word classes pass through ecma
 * first, which gives them ECMAScript's meaning. MarkSearch remembers its last text, so repeated
 * calls on a growing text search only what is new.
 */
#include "features/chat/content/content_extraction.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

// Replaces \s, \w and \S with spelled-out character sets and copies all else through. Inside
// brackets only the bare list is inserted, because a nested "[" would break the class: [\w.-]
// becomes [A-Za-z0-9_.-], while a lone \w becomes [A-Za-z0-9_].
QString content_patterns::ecma(const char* pattern)
{
    static const QString space = QStringLiteral(
        "\\t\\n\\x{0B}\\f\\r \\x{A0}\\x{1680}\\x{2000}-\\x{200A}\\x{2028}\\x{2029}\\x{202F}\\x{205F}\\x{3000}\\x{FEFF}");
    static const QString word = QStringLiteral("A-Za-z0-9_");
    const QString in = QString::fromUtf8(pattern);
    QString out;
    bool inClass = false;
    for (qsizetype i = 0; i < in.size(); ++i) {
        const QChar c = in.at(i);
        if (c == QLatin1Char('\\') && i + 1 < in.size()) {
            const QChar next = in.at(i + 1);
            // Steps over the escaped character too, so that an escaped bracket is not taken for
            // the start or end of a class.
            ++i;
            if (next == QLatin1Char('s')) out += inClass ? space : QLatin1Char('[') + space + QLatin1Char(']');
            else if (next == QLatin1Char('w')) out += inClass ? word : QLatin1Char('[') + word + QLatin1Char(']');
            else if (next == QLatin1Char('S') && !inClass) out += QStringLiteral("[^") + space + QLatin1Char(']');
            else out += QString(c) + next;
            continue;
        }
        if (c == QLatin1Char('[') && !inClass) inClass = true;
        else if (c == QLatin1Char(']') && inClass) inClass = false;
        out += c;
    }
    return out;
}

content_patterns::MarkSearch::MarkSearch(std::initializer_list<QLatin1StringView> marks)
    : m_marks(marks)
{
    for (QLatin1StringView mark : marks) m_longest = qMax(m_longest, mark.size());
}

// Added text cannot remove a mark, so once found the answer stays true while the text only grows.
// A text that does not start with the last one is searched from its beginning.
bool content_patterns::MarkSearch::foundIn(const QString& text)
{
    const bool grew = !m_text.isEmpty() && QStringView(text).startsWith(m_text);
    if (!(grew && m_found)) {
        // A mark not in the last text ends in what was added: it begins at most one mark's
        // length before it.
        const QStringView part = QStringView(text).sliced(grew ? qMax<qsizetype>(0, m_text.size() - m_longest + 1) : 0);
        m_found = std::any_of(m_marks.cbegin(), m_marks.cend(),
                              [part](QLatin1StringView mark) { return part.contains(mark, Qt::CaseInsensitive); });
    }
    m_text = text;
    return m_found;
}

namespace {
using content_patterns::ecma;

QRegularExpression ceRegex(const char* pattern, bool caseInsensitive)
{
    return QRegularExpression(ecma(pattern), caseInsensitive ? QRegularExpression::CaseInsensitiveOption
                                                             : QRegularExpression::NoPatternOption);
}

// "$" of these patterns is written "\z": PCRE's "$" also matches before a final line feed.
const QRegularExpression& ceHeader()
{
    // Also takes the white space and blank lines after the heading, so the split into lines starts
    // at the first real line.
    static const QRegularExpression re = ceRegex(R"(^\*\*(News Article Added|Tweet Added|YouTube Video Added)\*\*\s*\n*)", false);
    return re;
}
const QRegularExpression& ceSource()
{
    static const QRegularExpression re = ceRegex(R"(^\*\*Source\*\*:?\s*(.+)\z)", true);
    return re;
}
const QRegularExpression& ceAuthor()
{
    // Has no end anchor: whatever follows the handle on that line, such as a time in brackets, is
    // dropped along with it.
    static const QRegularExpression re = ceRegex(R"(^\*\*Tweet from @([\w_.-]+)\*\*)", true);
    return re;
}
const QRegularExpression& ceWhy()
{
    static const QRegularExpression re = ceRegex(R"(^\*\*Why This Matters\*\*:?\s*(.+)\z)", true);
    return re;
}
const QRegularExpression& ceContext()
{
    static const QRegularExpression re = ceRegex(R"(^\*\*Context\*\*:?\s*(.+)\z)", true);
    return re;
}
const QRegularExpression& ceRelevance()
{
    static const QRegularExpression re = ceRegex("^\\*\\*Relevance\\*\\*:?\\s*\\d+\\s*/\\s*10(?:\\s*[-\u2013\u2014]\\s*(.+))?\\z", true);
    return re;
}
const QRegularExpression& ceLabelledUrl()
{
    static const QRegularExpression re = ceRegex(R"(^\*\*URL\*\*:?\s*(https?:\/\/\S+)\z)", true);
    return re;
}
const QRegularExpression& ceBareUrl()
{
    static const QRegularExpression re = ceRegex(R"(^https?:\/\/\S+\z)", false);
    return re;
}
} // namespace

// True means only that a label may be there; the full patterns decide. The URL label is not among
// the marks, as a URL alone gives neither source name nor reason. The search keeps state between
// calls, hence one instance per thread.
bool mayHoldContentLabels(const QString& text)
{
    // A part of each label that has no letter a caseless pattern also matches outside ASCII
    // (it takes U+017F for "s"), so that the plain caseless search misses none of them.
    thread_local content_patterns::MarkSearch labels{QLatin1StringView("ource**"), QLatin1StringView("weet from @"),
                                                     QLatin1StringView("why thi"), QLatin1StringView("ontext**"),
                                                     QLatin1StringView("elevance**")};
    return labels.foundIn(text);
}

ExtractedContentData extractContentFromText(const QString& text)
{
    QString rest = text;
    const QRegularExpressionMatch header = ceHeader().match(rest);
    if (header.hasMatch()) rest = rest.mid(header.capturedEnd());

    const QStringList lines = rest.split(QLatin1Char('\n'));
    const qsizetype n = lines.size();
    QStringList body;
    QStringList reasons;
    std::optional<QString> sourceName;
    std::optional<QString> sourceUrl;
    // True while the lines being read still belong to a reason. A blank line, a URL or another
    // label ends it.
    bool continuing = false;

    for (qsizetype i = 0; i < n; ++i) {
        const QString& line = lines.at(i);
        const QString t = line.trimmed();
        if (QRegularExpressionMatch m = ceSource().match(t); m.hasMatch()) {
            // An explicit source replaces an author handle found earlier, and the author branch
            // below fills only an empty name, so the source wins in either order.
            sourceName = m.captured(1).trimmed();
            continuing = false;
            continue;
        }
        if (QRegularExpressionMatch m = ceAuthor().match(t); m.hasMatch()) {
            if (!sourceName) sourceName = QLatin1Char('@') + m.captured(1);
            continuing = false;
            continue;
        }
        QRegularExpressionMatch reason = ceWhy().match(t);
        if (!reason.hasMatch()) reason = ceContext().match(t);
        if (reason.hasMatch()) {
            reasons.append(reason.captured(1).trimmed());
            continuing = true;
            continue;
        }
        if (QRegularExpressionMatch m = ceRelevance().match(t); m.hasMatch()) {
            const QString explanation = m.captured(1).trimmed();
            // The relevance explanation serves only when no reason came before it. A later reason
            // line is still appended after it.
            if (!explanation.isEmpty() && reasons.isEmpty()) reasons = {explanation};
            continuing = false;
            continue;
        }
        const QRegularExpressionMatch labelled = ceLabelledUrl().match(t);
        const bool bare = ceBareUrl().match(t).hasMatch();
        if (continuing) {
            if (t.isEmpty()) {
                // The blank line that closes a reason is dropped and does not reach the body.
                continuing = false;
                continue;
            }
            if (!labelled.hasMatch() && !bare) {
                reasons.append(t);
                continue;
            }
            // A URL ends the reason but is not consumed here; it goes on to the URL handling
            // below.
            continuing = false;
        }
        if (labelled.hasMatch()) {
            sourceUrl = labelled.captured(1).trimmed();
            continue;
        }
        // A bare URL counts as the source only in the last two lines, which leaves room for one
        // trailing line feed: "Hi\n<url>\n" splits into three lines with the URL at index 1, and n
        // - 2 is 1. It leaves the body even when a labelled URL was already taken; further up it
        // stays in the body.
        if (bare && i >= n - 2) {
            if (!sourceUrl) sourceUrl = t;
            continue;
        }
        // Keeps the untrimmed line, so indentation inside the body survives.
        body.append(line);
    }

    while (!body.isEmpty() && body.last().trimmed().isEmpty()) body.removeLast();
    ExtractedContentData out;
    out.content = body.join(QLatin1Char('\n')).trimmed();
    out.sourceName = sourceName;
    out.sourceUrl = sourceUrl;
    // Several reason lines become one paragraph joined by spaces.
    if (!reasons.isEmpty()) out.relevanceReason = reasons.join(QLatin1Char(' '));
    return out;
}

std::optional<QString> firstMeaningfulLine(const std::optional<QString>& text)
{
    if (!text) return std::nullopt;
    static const QRegularExpression hashes(ecma(R"(^#+\s*)"));
    static const QRegularExpression leadBold(QStringLiteral(R"(^\*\*)"));
    static const QRegularExpression trailBold(QStringLiteral(R"(\*\*\z)"));
    static const QRegularExpression label(ecma(R"(^(Article|Video|News)\s*:\s*)"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& raw : text->split(QLatin1Char('\n'))) {
        QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        // The order matters, as each pattern is anchored and each step uncovers the next: "##
        // **News: Rates rise**" loses the hashes, then the stars at both ends, then the label, and
        // gives "Rates rise".
        line.remove(hashes);
        line.remove(leadBold);
        line.remove(trailBold);
        line.remove(label);
        // A line made only of markup or a label, such as "##" or "Video:", is empty by now, and
        // the search moves on to the next line.
        if (!line.isEmpty()) return line;
    }
    return std::nullopt;
}
