#pragma once

// What one mentions report body shows, read either from the live mentions of the day or from a
// stored dossier report: the two replies differ, so each has its own reading rules and builder,
// and one view shows either. The readers never fail: a value of the wrong kind counts as
// missing and takes its default. Build once per loaded reply, never per redraw.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Entries in the object's order.
using MentionCountMap = QList<QPair<QString, int>>;

namespace mentions_json {
// An integer unchanged, another number cut toward zero, integer-literal text parsed; else none.
std::optional<int> asInt(const Json* value);
// Every text-keyed entry that asInt turns into an integer, in order; not an object: empty.
MentionCountMap intMap(const Json* value);
} // namespace mentions_json

struct MentionsCounters {
    MentionCountMap byType;
    MentionCountMap bySentiment;
    int urgent = 0;

    // The count under key, 0 when absent.
    static int countOf(const MentionCountMap& map, const QString& key);
    static MentionsCounters fromJson(const Json& json);
};

struct MentionsSynthesis {
    std::optional<QString> executiveSummary; // never the empty text
    std::optional<MentionsCounters> counters;
    std::optional<QDateTime> composedAt;

    bool isEmpty() const { return !executiveSummary && !counters; }

    // The live synthesis: its own "executiveSummary", else "aiAnalysis"'s; the counters only of
    // "aiAnalysis"."counters"; "composedAt". Not an object: the empty synthesis.
    static MentionsSynthesis fromLiveSynthesis(const Json* value);
    // A stored report's "aiAnalysis": its summary and counters, no time.
    static MentionsSynthesis fromReportAiAnalysis(const Json* value);
};

struct MentionRowItem {
    QString platform;
    std::optional<QString> id;
    std::optional<QString> title;
    std::optional<QString> snippet;
    std::optional<QDateTime> createdAt;
    std::optional<QString> author;
    std::optional<QString> content;
    std::optional<QString> type;
    std::optional<int> relevanceScore;
    std::optional<QString> rationale;
    std::optional<QString> sentiment; // lower case
    std::optional<QString> sourceUrl;

    static MentionRowItem fromLiveJson(const Json& json);
    static MentionRowItem fromReportJson(const Json& json);
};

struct MentionsReportViewModel {
    int totalMentions = 0;
    MentionCountMap byPlatform; // only counts above 0
    QList<MentionRowItem> mentions;
    QString dateLabel;
    std::optional<MentionsSynthesis> synthesis;
    std::optional<QString> pendingHint;

    // From the "data" of the current mentions. The date label is "Today" when the local date of
    // "windowStart" is today's (also when it is missing or unreadable), else "Mar 5, 2026".
    static MentionsReportViewModel fromCurrentMentions(const Json& data, const QDateTime& now);
    // From the "data" of a stored dossier report. The date label is the local calendar date of
    // "completedAt" as "2026-03-05", empty when it is missing or unreadable.
    static MentionsReportViewModel fromDossierReport(const Json& data);
};
