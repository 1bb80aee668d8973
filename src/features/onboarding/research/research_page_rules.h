#pragma once

// The research page's rules that need no page: what a piece means to the user and how its card
// reads it, the bullet lines of a piece's text, and the words of the competitors chapter.

#include "features/onboarding/research/research_records.h"
#include "features/onboarding/walker/walker_records.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace ResearchPiece {
Q_NAMESPACE
QML_ELEMENT
// The load state of a piece, in this order.
enum class Load { Loading, Ready, Error };
Q_ENUM_NS(Load)
// What a piece means to the user, in this order.
enum class State { LookingIntoIt, Good, Thin, CouldNotFind, TroubleLoading };
Q_ENUM_NS(State)
// How a piece finished before this visit shows: not at all (an open card), or as a compact row.
enum class Locked { None, Skipped, Answered, Done };
Q_ENUM_NS(Locked)
} // namespace ResearchPiece

namespace research_page {

// error: trouble loading; loading: looking into it; ready without a result, or with the
// "catalog-defaults" source: could not find; no candidates: thin; else good.
ResearchPiece::State pieceStateOf(ResearchPiece::Load load, const std::optional<SubstepGenerateResult>& result);
// The states that offer answering, retrying or skipping.
bool needsChoice(ResearchPiece::State state);

struct PieceCopy {
    QString label;
    // An ElegantTone value.
    int tone = 0;
    QString explanation;
};
PieceCopy pieceCopy(ResearchPiece::State state);

// The lines of a text: split at "\n", a leading run of white space and "•", "-", "*" taken off,
// trimmed, the empty ones dropped.
QStringList parseBullets(const QString& text);
// The same lines, each as "- " and the line, joined with "\n".
QString asBulletLines(const QString& text);
// The text a ready result puts in its piece: "- " and each candidate's label, one a line.
QString candidateLines(const SubstepGenerateResult& result);

// "" stays ""; else lower-cased, "youtube" as "YouTube", any other with its first character
// upper-cased.
QString titleCasePlatform(const QString& platform);
// The first "^https?://" (lower case only) and then one trailing "/" taken off.
QString stripUrlScheme(const QString& url);
// The title-cased platform, and " · @" and the handle when there is one.
QString platformChipLabel(const CompetitorPlatformHandle& handle);
// One map per proposed competitor, as the competitor card reads it: id, name, angle, chips
// (labels), website (shown form; empty for none), ticked (its id among the ticked), striped (odd
// rows).
QVariantList competitorCards(const QList<CompetitorProposalEntry>& proposals, const QStringList& ticked);
// The notice line of an outcome that is not clean.
QString headlineFor(const CompetitorOutcomeEntry& outcome);

} // namespace research_page
