#pragma once

// One watched source as the list of sources shows it, the life state it is in, and one page of
// the list. The readers are strict where a wrong type means a reply the list cannot trust (the
// whole list call then fails) and lenient for the few values a list can do without.

#include "models/proposals/input_stream_spec.h"
#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The life state of a stream, in the order the status chip reads it.
class InputStreamRowStatus {
public:
    enum Value { active, paused, failed, archived };
    // Compared in capitals; anything else, or nothing, gives active.
    static InputStreamRowStatus fromWire(const std::optional<QString>& text);
    // "active", "paused", "failed", "archived": what the assistant is told.
    QString name() const;
    MORVANE_WIRE_ENUM(InputStreamRowStatus)
};

// A decision rule bound to a stream: the few keys the list of sources reads of it.
struct StreamBoundRule {
    QString id;
    QString summary;
    QString scope;
    // Lenient: every key gives empty text when it is absent, null or not text.
    static StreamBoundRule fromJson(const Json& obj);
    bool operator==(const StreamBoundRule&) const = default;
};

struct InputStreamRow {
    QString id;
    QString name; // trimmed; built from the provider and source when the server sent none
    std::optional<QString> displayName;
    std::optional<QString> description;
    InputStreamProvider provider = InputStreamProvider::webhookGeneric;
    QString source; // as the server sent it (a camera's address may carry its password)
    InputStreamKind kind = InputStreamKind::poll;
    InputStreamRowStatus status = InputStreamRowStatus::active;
    std::optional<int> cadenceMinutes;
    std::optional<InputStreamWebhookMode> webhookMode;
    std::optional<int> aggregationWindowMinutes;
    std::optional<QString> subjectId;
    std::optional<QString> subjectName;
    QStringList tags;
    std::optional<QString> lastError;
    bool trackingBehavior = false;
    QList<StreamBoundRule> boundDecisions;
    // Kept but shown nowhere.
    std::optional<QString> schemaTag;
    std::optional<int> failureCount;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;

    // Throws json::TypeError for a value of the wrong kind under one of the strict keys.
    static InputStreamRow fromJson(const Json& obj);
};

struct InputStreamListResult {
    QList<InputStreamRow> items;
    int total = 0;
};
