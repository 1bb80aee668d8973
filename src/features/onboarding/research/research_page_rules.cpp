/*
 * Turns research results and competitor records into the states, words and lists that the page
 * shows. A load state and a result give a State, which in turn picks the label, tone and
 * explanation. Piece texts are normalised through parseBullets, and the competitor functions share
 * the platform naming, so cards and notices spell a platform alike. Nothing is kept between calls
 * except the compiled patterns.
 */
#include "features/onboarding/research/research_page_rules.h"

#include "theme/ui/kit_enums.h"

#include <QRegularExpression>
#include <QVariantMap>

namespace research_page {

using ResearchPiece::Load;
using ResearchPiece::State;

State pieceStateOf(Load load, const std::optional<SubstepGenerateResult>& result)
{
    // The load state is tested before the result, so a result left over from an earlier load does
    // not show while the piece loads again or after that load failed.
    if (load == Load::Error) return State::TroubleLoading;
    if (load == Load::Loading) return State::LookingIntoIt;
    // The source is tested before the candidates: a "catalog-defaults" result counts as not found
    // even when its candidate list is full.
    if (!result || result->source == QLatin1String("catalog-defaults")) return State::CouldNotFind;
    if (result->candidates.isEmpty()) return State::Thin;
    return State::Good;
}

bool needsChoice(State state)
{
    return state == State::Thin || state == State::CouldNotFind || state == State::TroubleLoading;
}

PieceCopy pieceCopy(State state)
{
    switch (state) {
    case State::LookingIntoIt:
        return {QStringLiteral("Looking into this…"), ElegantTone::Neutral, {}};
    case State::Good:
        return {QStringLiteral("Ready"), ElegantTone::Success, {}};
    case State::Thin:
        return {QStringLiteral("Found little"), ElegantTone::Warning, QStringLiteral("I found very little on this.")};
    case State::CouldNotFind:
        return {QStringLiteral("Couldn't find"), ElegantTone::Critical,
                QStringLiteral("I couldn't find much here — want to tell me?")};
    case State::TroubleLoading:
        // Leaves the switch for the return below, which also serves a value outside the enum.
        // Without a default case, compilers can warn when a new State is not handled here.
        break;
    }
    return {QStringLiteral("Couldn't load"), ElegantTone::Critical, QStringLiteral("I had trouble loading this.")};
}

QStringList parseBullets(const QString& text)
{
    // Anchored at the start, so marks inside a line stay: "  - • Fresh-baked bread" becomes
    // "Fresh-baked bread". A leading minus counts as a mark too, so "-5 degrees" becomes "5
    // degrees".
    static const QRegularExpression mark(QStringLiteral("^[\\s•\\-\\*]+"));
    QStringList out;
    for (QString line : text.split(QLatin1Char('\n'))) {
        line.remove(mark);
        line = line.trimmed();
        if (!line.isEmpty()) out << line;
    }
    return out;
}

QString asBulletLines(const QString& text)
{
    // Stripping the old marks first makes this repeatable: "* a", an empty line and "b" give "- a"
    // and "- b", and running it on that output changes nothing.
    QStringList lines = parseBullets(text);
    for (QString& line : lines) line.prepend(QStringLiteral("- "));
    return lines.join(QLatin1Char('\n'));
}

QString candidateLines(const SubstepGenerateResult& result)
{
    QStringList lines;
    // Labels go in as they are, without parseBullets; a result with no candidates gives an empty
    // string.
    for (const SubstepCandidate& candidate : result.candidates) lines << QStringLiteral("- ") + candidate.label;
    return lines.join(QLatin1Char('\n'));
}

QString titleCasePlatform(const QString& platform)
{
    if (platform.isEmpty()) return {};
    const QString lower = platform.toLower();
    // Needs its own case because the general rule below yields "Youtube". That rule lowers the
    // rest of the name as well, so "INSTAGRAM" becomes "Instagram".
    if (lower == QLatin1String("youtube")) return QStringLiteral("YouTube");
    return lower.left(1).toUpper() + lower.mid(1);
}

QString stripUrlScheme(const QString& url)
{
    static const QRegularExpression scheme(QStringLiteral("^https?://"));
    QString out = url;
    const QRegularExpressionMatch match = scheme.match(out);
    // The match is 7 characters long for http and 8 for https. Just one closing slash is cut
    // afterwards, so a text ending in two keeps one.
    if (match.hasMatch()) out.remove(0, match.capturedLength());
    if (out.endsWith(QLatin1Char('/'))) out.chop(1);
    return out;
}

QString platformChipLabel(const CompetitorPlatformHandle& handle)
{
    QString out = titleCasePlatform(handle.platform);
    if (!handle.handle.isEmpty()) out += QStringLiteral(" · @") + handle.handle;
    return out;
}

QVariantList competitorCards(const QList<CompetitorProposalEntry>& proposals, const QStringList& ticked)
{
    QVariantList out;
    for (int i = 0; i < proposals.size(); ++i) {
        const CompetitorProposalEntry& p = proposals.at(i);
        QStringList chips;
        for (const CompetitorPlatformHandle& handle : p.platforms) chips << platformChipLabel(handle);
        // The card looks these values up by key, so renaming a key here breaks the reader. A
        // missing website becomes an empty string, and striped is false for row 0, true for row 1.
        out << QVariantMap{{QStringLiteral("id"), p.id},
                           {QStringLiteral("name"), p.name},
                           {QStringLiteral("angle"), p.angle},
                           {QStringLiteral("chips"), chips},
                           {QStringLiteral("website"), p.website ? stripUrlScheme(*p.website) : QString()},
                           {QStringLiteral("ticked"), ticked.contains(p.id)},
                           {QStringLiteral("striped"), i % 2 == 1}};
    }
    return out;
}

QString headlineFor(const CompetitorOutcomeEntry& outcome)
{
    if (outcome.status == QLatin1String("no-handles"))
        return QStringLiteral("I know ") + outcome.name + QStringLiteral(" by name, but not their accounts.");
    if (outcome.status == QLatin1String("failed")) return QStringLiteral("I couldn't start watching ") + outcome.name + QLatin1Char('.');
    if (outcome.status == QLatin1String("partial")) {
        QStringList platforms;
        for (const QString& p : outcome.platformsResolved) platforms << titleCasePlatform(p);
        return QStringLiteral("I'm watching ") + outcome.name + QStringLiteral(" on ") + platforms.join(QStringLiteral(" and "))
               + QStringLiteral(", but not everywhere.");
    }
    // Reached by any status not named above, including "tracked" with an identity warning; the
    // warning itself is not part of this line.
    return QStringLiteral("I'm watching ") + outcome.name + QLatin1Char('.');
}

} // namespace research_page
