#pragma once

// What the vertical (portfolio) onboarding has been told so far, kept on the device so that a
// restart resumes it: the chosen vertical, the answers (step id to option id, in the order they
// were given) and when the flow was completed. A value type: every change makes a new record.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Step id to the id of the chosen option, in the order the answers were first given.
class VerticalSelections {
public:
    using Entry = QPair<QString, QString>;

    bool isEmpty() const { return m_entries.isEmpty(); }
    int size() const { return int(m_entries.size()); }
    const QList<Entry>& entries() const { return m_entries; }
    std::optional<QString> value(const QString& key) const;
    bool contains(const QString& key) const { return value(key).has_value(); }
    // A copy with the key answered (in its old place when it was answered before).
    VerticalSelections with(const QString& key, const QString& value) const;
    // A copy without the key.
    VerticalSelections without(const QString& key) const;

    bool operator==(const VerticalSelections& other) const { return m_entries == other.m_entries; }

private:
    QList<Entry> m_entries;
};

struct VerticalOnboardingState {
    std::optional<QString> verticalId;
    VerticalSelections selections;
    // Local time.
    std::optional<QDateTime> completedAt;

    bool isEmpty() const { return !verticalId && selections.isEmpty() && !completedAt; }

    // Keeps every field it is not given; it never clears one (replace the state to clear).
    VerticalOnboardingState copyWith(std::optional<QString> verticalId = std::nullopt,
                                     std::optional<VerticalSelections> selections = std::nullopt,
                                     std::optional<QDateTime> completedAt = std::nullopt) const;

    // "verticalId" a text or null (anything else throws json::TypeError); "selections" keeps
    // only its text-to-text entries (not an object: none); "completedAt" only when it is text
    // that parses (leniently: date and time with or without a zone, or a date alone).
    static VerticalOnboardingState fromJson(const Json& json);
    // All three keys, always: {"verticalId", "selections", "completedAt"} with the time in local
    // ISO-8601 without a zone, with milliseconds; null for what is absent.
    Json toJson() const;

    bool operator==(const VerticalOnboardingState& other) const;
};

// The completion time as written: "2026-03-04T05:06:07.089".
QString verticalCompletedAtText(const QDateTime& time);
// Lenient reading of that text; none when it does not parse.
std::optional<QDateTime> parseVerticalCompletedAt(const QString& text);
