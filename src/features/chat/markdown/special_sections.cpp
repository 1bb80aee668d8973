/*
 * Cuts an assistant reply, line by line, into markdown runs and the boxes drawn between them.
 * Ordinary lines gather in a pending run; when a line proves special, that run is written out
 * first and the box after it, so the pieces keep the order of the text. The tests run from rating
 * to reason, link and address, and the first that fits decides. A cheap substring look can be made
 * beforehand to learn whether the full pass could find anything.
 */
#include "features/chat/markdown/special_sections.h"

#include "utils/link_classifier.h"
#include "features/chat/content/content_extraction.h"

#include <QRegularExpression>

namespace {
using content_patterns::ecma;

const QRegularExpression& ssZeroWidth()
{
    static const QRegularExpression re(QStringLiteral("[\\x{200B}\\x{200C}\\x{200D}\\x{FEFF}]"));
    return re;
}
// A backtick fence may have no further backtick on its line, so a line such as ```x``` is inline
// code and opens nothing. Four or more leading spaces also rule a fence out.
const QRegularExpression& ssFence()
{
    static const QRegularExpression re(QStringLiteral("^ {0,3}(?:`{3,}[^`]*|~{3,}.*)\\z"));
    return re;
}
// Not anchored, so the rating may stand anywhere in the line; "**Relevance Score**: 8/10" matches,
// and the bold label without a number after it does not.
const QRegularExpression& ssRelevance()
{
    static const QRegularExpression re(ecma(R"(\*\*Relevance.*?\*\*:?\s*\d+(/10|/\d+)?)"), QRegularExpression::CaseInsensitiveOption);
    return re;
}
const QRegularExpression& ssSource()
{
    static const QRegularExpression re(ecma(R"(\*\*Source\*\*:?\s*)"), QRegularExpression::CaseInsensitiveOption);
    return re;
}
const QRegularExpression& ssWhy()
{
    static const QRegularExpression re(QStringLiteral(R"(\*\*Why This Matters\*\*:?)"), QRegularExpression::CaseInsensitiveOption);
    return re;
}
// Anchored at both ends with a single label and target, so a link inside a sentence, two links on
// a line or an image does not match.
const QRegularExpression& ssStandaloneLink()
{
    static const QRegularExpression re(ecma(R"(^\s*\[([^\]]+)\]\(([^)]+)\)\s*\z)"));
    return re;
}
// The address has to fill the line; only a bold URL label, a markdown link around it and a closing
// full stop are tolerated. A sentence that mentions an address stays markdown.
const QRegularExpression& ssUrlLine()
{
    static const QRegularExpression re(ecma(R"(^(?:\*\*URL\*\*:?\s*)?(?:\[.*?\]\()?https?:\/\/[^\s\)]+(?:\))?\.?\s*\z)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}
const QRegularExpression& ssUrl()
{
    static const QRegularExpression re(ecma(R"(https?:\/\/[^\s\)]+)"));
    return re;
}

bool ssIsRelevanceRating(const QString& line)
{
    return ssRelevance().match(line).hasMatch() || ssSource().match(line).hasMatch();
}

bool ssBlank(const QString& s) { return s.trimmed().isEmpty(); }

struct SsLink {
    QString label;
    QString url;
};

// Accepts the line at index as a link card only when it forms a paragraph of its own. The caller
// passes the run gathered so far, which is how the line above is judged without looking back
// through the list.
std::optional<SsLink> ssStandalone(const QStringList& lines, qsizetype index, const QString& pending)
{
    const QString t = lines.at(index).trimmed();
    if (t.isEmpty()) return std::nullopt;
    const QRegularExpressionMatch m = ssStandaloneLink().match(t);
    if (!m.hasMatch()) return std::nullopt;
    SsLink link{m.captured(1).trimmed(), m.captured(2).trimmed()};
    if (link.label.isEmpty() || link.url.isEmpty()) return std::nullopt;
    // After "Intro" and an empty line pending is "Intro\n\n" and the link qualifies; directly
    // under "Intro" it ends in one break and the link stays in the paragraph. Right after a box
    // pending is blank, which qualifies too.
    const bool blankBefore = ssBlank(pending) || pending.endsWith(QStringLiteral("\n\n"));
    const bool blankAfter = index == lines.size() - 1 || ssBlank(lines.at(index + 1));
    if (!blankBefore || !blankAfter) return std::nullopt;
    // An external link gets no card here; the caller goes on to the address test, which can still
    // make it a URL box.
    if (classifyLink(link.url).kind == LinkKind::external) return std::nullopt;
    return link;
}
} // namespace

QString specialSectionsExtractUrl(const QString& line)
{
    const QRegularExpressionMatch m = ssUrl().match(line);
    return m.hasMatch() ? m.captured(0) : line.trimmed();
}

// The shortened form is exactly 27 + 3 + 20 = 50 characters, so an address of 80 loses 33 from its
// middle and keeps its start and its end.
QString specialSectionsDisplayUrl(const QString& url)
{
    if (url.size() <= 50) return url;
    return url.left(27) + QStringLiteral("...") + url.right(20);
}

// True only means that the full pass is worth running. A new kind of box needs a mark here as
// well, or false would no longer prove that the text has none.
bool mayHoldSpecialSections(const QString& text)
{
    // Parts of the labels without a letter the caseless patterns also match outside ASCII
    // (they take U+017F for "s"), a link's "](" and an address's "://".
    thread_local content_patterns::MarkSearch marks{QLatin1StringView("elevance"), QLatin1StringView("ource**"),
                                                    QLatin1StringView("why thi"), QLatin1StringView("]("),
                                                    QLatin1StringView("://")};
    return marks.foundIn(text);
}

SpecialSections processSpecialSections(const QString& text, const QSet<QString>& artifactUrls)
{
    SpecialSections out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    QString pending;
    bool inFence = false;
    // A blank run makes no piece and is not cleared either: its empty lines stay in pending and
    // lead the next markdown run.
    auto flush = [&] {
        if (ssBlank(pending)) return;
        out.pieces.append({SpecialSectionPiece::markdown, pending, {}, {}});
        pending.clear();
    };
    auto add = [&](SpecialSectionPiece piece) {
        flush();
        out.pieces.append(std::move(piece));
        out.hasSpecialSections = true;
    };

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        QString cleaned = line;
        // Invisible characters are removed only for the fence test, since one in front of the
        // backticks would hide the fence. The line itself is kept as it came.
        cleaned.remove(ssZeroWidth());
        if (ssFence().match(cleaned).hasMatch()) {
            inFence = !inFence;
            pending += line + QLatin1Char('\n');
            continue;
        }
        if (inFence) {
            pending += line + QLatin1Char('\n');
            continue;
        }
        if (ssIsRelevanceRating(line)) {
            add({SpecialSectionPiece::relevanceBox, line, {}, {}});
            continue;
        }
        if (ssWhy().match(line).hasMatch()) {
            QString content = line + QLatin1Char('\n');
            qsizetype end = i;
            for (qsizetype j = i + 1; j < lines.size(); ++j) {
                const QString& next = lines.at(j);
                if (ssBlank(next) || ssIsRelevanceRating(next) || ssWhy().match(next).hasMatch()) break;
                content += next + QLatin1Char('\n');
                end = j;
            }
            // The box takes the paragraph up to a blank line, a rating or another reason label.
            // Setting i to the last line taken lets the loop resume at the line that stopped it,
            // which may start a box of its own.
            add({SpecialSectionPiece::whyThisMattersBox, content, {}, {}});
            i = end;
            continue;
        }
        if (const std::optional<SsLink> link = ssStandalone(lines, i, pending)) {
            // An artifact link returns to the run and skips the address test, so it neither
            // becomes a box nor sets hasSpecialSections.
            if (artifactUrls.contains(link->url)) pending += line + QLatin1Char('\n');
            else add({SpecialSectionPiece::linkCard, {}, link->url, link->label});
            continue;
        }
        const QString t = line.trimmed();
        if (ssUrlLine().match(t).hasMatch()) {
            add({SpecialSectionPiece::urlBox, t, specialSectionsExtractUrl(t), {}});
            continue;
        }
        pending += line + QLatin1Char('\n');
    }
    if (!ssBlank(pending)) out.pieces.append({SpecialSectionPiece::markdown, pending, {}, {}});
    return out;
}
