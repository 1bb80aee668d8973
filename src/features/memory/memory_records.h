#pragma once

// What the assistant remembers about the leader, as the memory endpoints send it: the inventory
// of four sections (the rules it keeps, daily briefs, topic briefs, captures waiting for review)
// and the chain of versions of one rule. Parsing is lenient: a missing or unusable value gets
// the fallback the field states; date-times that do not parse count as absent.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

struct MemoryNote {
    QString id;        // for a capture: the id of the pending action that holds it
    QString title;     // trimmed; "(Untitled)" when missing or blank
    QString content;   // as sent
    QDateTime updatedAt; // the time of reading when missing or unparsable
    bool hasHistory = false; // only the JSON value true
    std::optional<QDateTime> validFrom;

    // `readAt`: the time the reply was read, for a missing "updatedAt".
    static MemoryNote fromJson(const Json& json, const QDateTime& readAt);
};

struct MemorySection {
    QList<MemoryNote> items; // in the server's order

    bool isEmpty() const { return items.isEmpty(); }
    // A value that is no object, or whose "items" is no list, is an empty section; items that
    // are no objects are skipped.
    static MemorySection fromJson(const Json& json, const QDateTime& readAt);
};

struct MemoryInventory {
    MemorySection playbook;
    MemorySection dailyBriefs;
    MemorySection topicBriefs;
    MemorySection pendingReview;

    bool isEmpty() const
    {
        return playbook.isEmpty() && dailyBriefs.isEmpty() && topicBriefs.isEmpty() && pendingReview.isEmpty();
    }
    // The reply's "data" object (the four section keys; a missing one is empty).
    static MemoryInventory fromJson(const Json& data, const QDateTime& readAt);
};

struct MemoryHistoryEntry {
    QString title;   // trimmed; empty when missing
    QString content; // as sent
    std::optional<QDateTime> validFrom;
    std::optional<QDateTime> validUntil;
    bool current = false; // only the JSON value true

    static MemoryHistoryEntry fromJson(const Json& json);
};
