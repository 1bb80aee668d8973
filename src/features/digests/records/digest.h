#pragma once

// A digest: the server's periodic brief (early morning, late morning, afternoon, evening) as
// markdown, with the address of its spoken audio once somebody asked for it. Reading is strict:
// a value of another JSON kind than its field's, or a date text that does not parse, fails the
// whole record with json::TypeError, which every caller turns into "no digest".
//
// The time of day and the calendar date a digest is shown under are those of the user's own
// clock: a brief written at 05:35 in the user's morning reads "5:35 AM" of that day, whatever
// zone the server wrote it in.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct Digest {
    QString id;
    QString userId;
    QString digestType = QStringLiteral("MORNING");
    QString content; // markdown
    std::optional<QString> audioUrl;
    std::optional<QString> summary;
    QDateTime createdAt; // as parsed (a zone designator gives UTC); `now` when absent
    std::optional<QDateTime> updatedAt;

    // now: what a digest without "createdAt" is dated.
    static Digest fromJson(const Json& json, const QDateTime& now);
    // All eight keys in the reading's order, the absent ones as null.
    Json toJson() const;

    bool hasAudio() const { return audioUrl && !audioUrl->isEmpty(); }
    // One line of plain text: the markdown marks and link targets gone, line feeds made spaces,
    // cut after 100 UTF-16 code units with "...".
    QString contentPreview() const;
    // "5:35 AM": the local creation time on a 12-hour clock.
    QString timeOfDay() const;
    // "Today", "Yesterday" (the calendar day before today) or "Mar 4", by the local dates of the
    // creation time and of now.
    QString formattedDate(const QDateTime& now) const;
    // "Early Morning Brief", ..., "Daily Brief" for every other type.
    QString typeLabel() const { return typeLabelOf(digestType); }
    static QString typeLabelOf(const QString& digestType);

    // The same digest with another audio address: written out, the address replaced, read back.
    Digest withAudioUrl(const QString& url) const;

    bool operator==(const Digest& other) const = default;
};

struct DigestPagination {
    int page = 1;
    int totalPages = 1;

    // "page" and "totalPages" as integers with their defaults; "total" and "limit", when present,
    // must be integers too (neither is kept). Throws json::TypeError.
    static DigestPagination fromJson(const Json& json);
};

struct DigestListResponse {
    QList<Digest> digests;
    DigestPagination pagination;

    // The reply map: its "data" when present, else the map; the list from "digests", else
    // "items", else none, every element a map; the pagination from "pagination". Throws
    // json::TypeError for a record or pagination that does not read.
    static DigestListResponse fromJson(const Json& json, const QDateTime& now);
};
