#pragma once
// Assistant text cut into ordinary markdown runs and the boxes drawn between them: relevance
// and source lines, "Why This Matters" paragraphs, lines that are only a web address, and
// standalone links to app records or files (link cards). Fenced code is never inspected.
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

struct SpecialSectionPiece {
    enum Kind { markdown, relevanceBox, whyThisMattersBox, urlBox, linkCard };
    Kind kind = markdown;
    QString text;   // markdown of a run or a box body; a URL box's line
    QString url;    // URL box: the address; link card: the target
    QString label;  // link card: the link's text
    bool operator==(const SpecialSectionPiece&) const = default;
};

struct SpecialSections {
    QList<SpecialSectionPiece> pieces;
    // False: nothing special was found and the text renders unchanged as one run.
    bool hasSpecialSections = false;
};

// artifactUrls: links that stay inline because the transcript shows them as artifacts.
SpecialSections processSpecialSections(const QString& text, const QSet<QString>& artifactUrls = {});
// False when no line of the text can be a box or a link card (it names no relevance, source
// or reason, holds no link and no web address), so processSpecialSections finds nothing
// special in it: a quick look that spares a long reply the patterns as it streams.
bool mayHoldSpecialSections(const QString& text);

// The address in a URL line: the first http(s) address, else the trimmed line.
QString specialSectionsExtractUrl(const QString& line);
// At most 50 characters whole, else the first 27, "..." and the last 20.
QString specialSectionsDisplayUrl(const QString& url);
