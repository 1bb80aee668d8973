#pragma once
// The labelled lines of a content message (source, post author, why it matters, relevance,
// URL) read out of its text, and the helpers the content card shares with it. Pure functions.
#include <QList>
#include <QString>

#include <initializer_list>

#include <optional>

struct ExtractedContentData {
    QString content;  // the body, labelled lines taken out, trimmed
    std::optional<QString> sourceName;
    std::optional<QString> sourceUrl;
    std::optional<QString> relevanceReason;
};

ExtractedContentData extractContentFromText(const QString& text);
// False when no line of the text can name a source, a post author, a reason or a relevance:
// the words of those labels are looked for first, so that a text without them (a long reply
// as it streams) is not read line by line with the patterns.
bool mayHoldContentLabels(const QString& text);

// The first line that says something: markdown heading marks, surrounding bold marks and a
// leading "Article:", "Video:" or "News:" label removed. None when no line is left.
std::optional<QString> firstMeaningfulLine(const std::optional<QString>& text);

namespace content_patterns {
// The white space of the patterns' original engine (ECMAScript "\s"): besides ASCII white
// space it takes the Unicode spaces, NBSP and the BOM. QRegularExpression's own "\s" and
// "\w" are narrower or wider depending on its options, so the patterns spell both out.
// Builds a pattern in which "\s", "\S" and "\w" mean what they mean in ECMAScript, inside
// character classes too.
QString ecma(const char* pattern);

// Marks looked for in texts without regard to case, remembering the last text they were looked
// for in: a text that only grew from it (a reply as it streams) is searched in its new end
// alone. Not shared between threads.
class MarkSearch {
public:
    explicit MarkSearch(std::initializer_list<QLatin1StringView> marks);
    bool foundIn(const QString& text);

private:
    QList<QLatin1StringView> m_marks;
    qsizetype m_longest = 0;
    QString m_text;
    bool m_found = false;
};
} // namespace content_patterns
