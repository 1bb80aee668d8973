#pragma once
// The labelled lines of a content message (source, post author, why it matters, relevance,
// URL) read out of its text, and the helpers the content card shares with it. Pure functions.
#include <QString>

#include <optional>

struct ExtractedContentData {
    QString content;  // the body, labelled lines taken out, trimmed
    std::optional<QString> sourceName;
    std::optional<QString> sourceUrl;
    std::optional<QString> relevanceReason;
};

ExtractedContentData extractContentFromText(const QString& text);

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
} // namespace content_patterns
