#pragma once

// The watch settings of the input stream behind one connection, and the small records that
// travel with them: a rule bound to the stream, the server's note on a changed cadence, the
// answer to putting the stream's card on the dashboard, and a connection that needs the user.
// Readers take a flag as true only for the JSON value true, cut any JSON number toward zero
// where a whole number is expected, and fail (json::TypeError) on a typed key of another kind.

#include "utils/json_fwd.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct BoundDecisionSummary {
    QString id;
    QString summary;
    QString scope;
    static BoundDecisionSummary fromJson(const Json& obj);
};

struct ConnectionStreamSettings {
    std::optional<QString> id; // none: the connection has no stream yet, nothing can be saved
    QString kind = QStringLiteral("WEBHOOK");
    QString provider;
    QString source;
    QString schemaTag;
    QString webhookMode = QStringLiteral("AGGREGATED");
    int aggregationWindowMinutes = 10;
    int cadenceMinutes = 60;
    QString status = QStringLiteral("ACTIVE");
    QStringList watchedSurfaces; // entries that are not text are skipped
    bool messagingBehavior = false;
    QList<BoundDecisionSummary> boundDecisions; // entries that are not maps are skipped

    static ConnectionStreamSettings fromJson(const Json& obj);

    bool isWebhookKind() const { return kind == QLatin1String("WEBHOOK") || kind == QLatin1String("PUSH"); }
    bool isPollKind() const { return kind == QLatin1String("POLL") || kind == QLatin1String("CLOCK"); }
    bool isAggregated() const { return webhookMode == QLatin1String("AGGREGATED"); }
    bool isFailed() const { return status == QLatin1String("FAILED"); }

    // A copy with only the given editable values replaced.
    ConnectionStreamSettings copyWith(std::optional<QString> webhookMode, std::optional<int> aggregationWindowMinutes = {},
                                      std::optional<int> cadenceMinutes = {},
                                      std::optional<QStringList> watchedSurfaces = {}) const;
};

struct CadenceAdjustment {
    std::optional<int> requested;
    std::optional<int> applied;
    std::optional<QString> reason;
    QString message;
    static CadenceAdjustment fromJson(const Json& obj);
};

struct AttachedWidget {
    std::optional<QString> subjectId;
    std::optional<QString> subjectName;
    std::optional<bool> subjectCreated; // must be a JSON boolean when present
    std::optional<QString> widgetInstanceId;
    QString outcome = QStringLiteral("created");
    // A card the dashboard did not show before.
    bool isNew() const
    {
        return outcome == QLatin1String("created") || outcome == QLatin1String("attached") || outcome == QLatin1String("cloned");
    }
    static AttachedWidget fromJson(const Json& obj);
};

struct ConnectionHealthIssue {
    QString connectionId;
    QString provider;
    std::optional<QString> productKey;
    bool needsReconnect = false; // "action" is exactly the text "reconnect"
    static ConnectionHealthIssue fromJson(const Json& obj);
};
