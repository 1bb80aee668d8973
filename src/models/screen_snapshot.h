#pragma once

// A compact description of what the user was looking at when a question went to the assistant.
// It travels with the first turn of a new conversation only.

#include "utils/json.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

enum class ScreenIntent { addGoal, editGoalRestructure };

namespace screen_intent {
QString toWire(ScreenIntent intent); // "add_goal", "edit_goal_restructure"
std::optional<ScreenIntent> fromWire(const QString& text);
} // namespace screen_intent

struct ScreenSnapshotModule {
    QString moduleId;
    QString title;
    qint64 itemCount = 0;
    std::optional<QString> summary;
    Json envelope = Json::object();

    static ScreenSnapshotModule fromJson(const Json& obj);
    Json toJson() const;
    bool operator==(const ScreenSnapshotModule&) const = default;
};

struct ScreenSnapshot {
    QString source;
    QString capturedAt; // UTC, ISO-8601
    QList<ScreenSnapshotModule> modules;
    std::optional<ScreenIntent> intent;
    std::optional<QString> targetEntityId;

    static ScreenSnapshot fromJson(const Json& obj);
    Json toJson() const;
    bool operator==(const ScreenSnapshot&) const = default;

    // A time as snapshots write it (capturedAt): in UTC, ISO-8601 with milliseconds. The
    // makers give their root's clock's now.
    static QString utcIso(const QDateTime& at);
};
