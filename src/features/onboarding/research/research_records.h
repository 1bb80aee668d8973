#pragma once

// What the research page reads besides the walker's own records: the two chapters of the
// research substep's configuration (where the user operates, the proposed competitors), the
// outcomes of the competitors commit, and the first-person text of a piece that failed to load.
//
// Read strictly: a value of the wrong kind (a list that is not a list, a text that is not text,
// a flag that is not a flag) fails the reading with json::TypeError; items of a list that are
// not maps are dropped.

#include "utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

struct CompetitorPlatformHandle {
    QString platform;
    QString handle;
    static CompetitorPlatformHandle fromJson(const Json& json);
};

struct CompetitorProposalEntry {
    QString id;
    QString name;
    QString angle;
    QList<CompetitorPlatformHandle> platforms;
    // Trimmed; a blank value is none.
    std::optional<QString> website;
    static CompetitorProposalEntry fromJson(const Json& json);
};

struct CompetitorOutcomeEntry {
    QString name;
    // "tracked", "partial", "failed" or "no-handles"; "tracked" when absent.
    QString status = QStringLiteral("tracked");
    QStringList platformsResolved;
    // The non-empty "reason" texts of the "platformsFailed" maps.
    QStringList failureReasons;
    // A blank value is none.
    std::optional<QString> identityWarning;

    bool isClean() const { return status == QLatin1String("tracked") && !identityWarning; }
    static CompetitorOutcomeEntry fromJson(const Json& json);
};

// The "outcomes" of a competitors commit reply: absent is none; a list of another kind fails.
QList<CompetitorOutcomeEntry> competitorOutcomesOf(const Json& reply);

struct OperatesLocationSeed {
    QString name;
    bool isHq = false;
};

// The chapters the research substep's configuration asks for.
struct ResearchChaptersConfig {
    // "operatesCandidates" is a map or a list.
    bool operatesShown = false;
    int maxLocations = 8;
    QString description;
    // One per proposed location; a single empty one when none is proposed.
    QList<OperatesLocationSeed> locations;
    bool prefilled = false;
    bool singleLocationLikely = false;
    // Not prefilled, and at least one location was proposed.
    bool findings = false;
    // "competitorProposals" is a list (even an empty one).
    bool competitorsShown = false;
    QList<CompetitorProposalEntry> proposals;

    // The one-location question comes first: the server thinks there is one place and the
    // locations are not research findings.
    bool singleMode() const;

    static ResearchChaptersConfig fromConfig(const Json& config);
};

// The research page's text for a piece whose load failed: the time-outs, an unreachable server,
// an error status with its code, or anything else.
QString describeResearchLoadFailure(std::exception_ptr failure);
