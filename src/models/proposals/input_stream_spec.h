#pragma once

// A source the assistant proposes to watch (a social account, a news topic, a camera, a mailbox,
// a connected service, an uploaded sheet or a webhook) and the word lists that describe it.

#include "utils/json_enum.h"
#include "utils/json_fwd.h"

#include <QString>
#include <QStringList>

#include <optional>

// How a stream is read.
class InputStreamKind {
public:
    enum Value { webhook, poll, clock, push, manual };
    // Compared in capitals; anything else, or nothing, gives poll.
    static InputStreamKind fromWire(const std::optional<QString>& text);
    // "Push when ready", "Check every hour", "Check every 15 min", ...; the cadence counts only
    // for polled streams.
    QString describeWithCadence(std::optional<int> cadenceMinutes) const;
    MORVANE_WIRE_ENUM(InputStreamKind)
};

class InputStreamProvider {
public:
    enum Value {
        twitter,
        youtube,
        linkedin,
        reddit,
        instagram,
        facebook,
        metaAds,
        news,
        rtspCamera,
        email,
        connection,
        manualCsv,
        webhookGeneric,
    };
    // Exact match with case; anything else, or nothing, gives webhookGeneric.
    static InputStreamProvider fromWire(const std::optional<QString>& text);
    QString label() const;      // "Twitter", "Meta Ads", "Connected source", ...
    QString sourceNoun() const; // "Twitter feed", "mailbox", ...: what the source field holds
    MORVANE_WIRE_ENUM(InputStreamProvider)
};

class InputStreamWebhookMode {
public:
    enum Value { realtime, aggregated };
    // "REALTIME" in any case gives realtime; anything else aggregated.
    static InputStreamWebhookMode fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(InputStreamWebhookMode)
};

class InputStreamProposalDisposition {
public:
    enum Value { create, update };
    // "update" in any case gives update; anything else, or nothing, create.
    static InputStreamProposalDisposition fromWire(const std::optional<QString>& text);
    MORVANE_WIRE_ENUM(InputStreamProposalDisposition)
};

struct InputStreamSpec {
    QString name;
    InputStreamProvider provider = InputStreamProvider::webhookGeneric;
    QString source; // the handle, topic, address or endpoint watched
    InputStreamKind kind = InputStreamKind::poll;
    std::optional<int> cadenceMinutes;
    std::optional<InputStreamWebhookMode> webhookMode;
    std::optional<int> aggregationWindowMinutes;
    std::optional<QString> subjectId;
    QStringList tags;
    std::optional<QString> updatesStreamId;

    // Keys read exactly as written; throws json::TypeError on a value of the wrong kind.
    static InputStreamSpec fromJson(const Json& obj);
    Json toJson() const;
    // The same spec with the name and source given (as they are) and the cadence given, or
    // the current one when none is given.
    InputStreamSpec copyWith(const QString& newName, const QString& newSource, std::optional<int> newCadenceMinutes) const;
    bool operator==(const InputStreamSpec&) const = default;
};
