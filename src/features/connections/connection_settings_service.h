#pragma once

// The client of the input stream behind one connection (main API): reading and changing its
// watch settings, putting its card on the dashboard, asking for a sync, and the list of the
// connections that need the user. No instance; nothing is kept between calls.

#include "features/connections/connection_stream_settings.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <stdexcept>
#include <utility>

class DioClient;

// A reply of a shape the call does not accept ("Unexpected PATCH response shape").
class ConnectionSettingsShapeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ConnectionSettingsService {
public:
    // GET "/bios/input-streams/by-connection?connectionId=<id>". A map gives the settings,
    // anything else none. Only a 404 means "no stream yet" (none, nothing logged); any other
    // failure is logged "[ConnectionSettingsService] fetchByConnectionId error: " and thrown on.
    // Sent without the client's error toast: the callers show their own states.
    static QCoro::Task<std::optional<ConnectionStreamSettings>> fetchByConnectionId(DioClient& http, QString connectionId);
    // GET "/bios/input-streams/by-product" with "provider" and, when the product is not empty,
    // "product"; as above, logged "[ConnectionSettingsService] fetchByProduct error: ".
    static QCoro::Task<std::optional<ConnectionStreamSettings>> fetchByProduct(DioClient& http, QString product, QString provider);
    // GET "/bios/connections/health-issues": the map entries of "issues"; anything else, and any
    // failure (logged "[ConnectionSettingsService] fetchHealthIssues error: "), gives none.
    static QCoro::Task<QList<ConnectionHealthIssue>> fetchHealthIssues(DioClient& http);

    struct PatchResult {
        std::optional<CadenceAdjustment> adjustment;
        ConnectionStreamSettings settings;
    };
    // PATCH "/bios/input-streams/<id>" with the five keys in their order. A reply that is not a
    // map throws ConnectionSettingsShapeError("Unexpected PATCH response shape"); HTTP failures
    // are thrown on; nothing is logged.
    static QCoro::Task<PatchResult> patch(DioClient& http, QString streamId, QString webhookMode, int aggregationWindowMinutes,
                                          int cadenceMinutes, QString status, QStringList watchedSurfaces);
    // POST "/bios/input-streams/<id>/attach-widget" with {"subjectName": ...}; a reply that is not
    // a map throws ("Unexpected attach-widget response shape"); HTTP failures are thrown on.
    static QCoro::Task<AttachedWidget> attachWidget(DioClient& http, QString streamId, QString subjectName);
    // POST "/connections/<id>/sync-now", no body: any answer succeeds, a failure is thrown on.
    static QCoro::Task<void> syncNow(DioClient& http, QString connectionId);

    // The PATCH body as sent (its key order fixed).
    static Json patchBody(const QString& webhookMode, int aggregationWindowMinutes, int cadenceMinutes,
                          const QString& status, const QStringList& watchedSurfaces);
};
