#pragma once

#include "net/http_types.h"
#include "utils/json_fwd.h"

#include <QCoroAsyncGenerator>
#include <QCoroTask>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class DioClient;
class FileLogger;
class HttpEngine;

// One module's data as the dashboard stream delivers it.
struct DashboardModuleUpdate {
    QString module;
    std::optional<QString> shapeId;
    std::shared_ptr<const Json> data; // always an object
    QString hash;                     // empty when absent or null
    QDateTime computedAt;

    // Throws json::TypeError when a required key is missing or a value has the wrong type.
    static DashboardModuleUpdate fromJson(Json&& json);
};

// The dashboard's event streams: every module at once, and the one-shot refresh of a single
// module. Both read "module-update" events; the stream also ends on "complete".
class DashboardSseClient {
public:
    // Gives a request the headers of the HTTP client (fresh token, authorisation, brand,
    // delegation) before its stream is opened.
    using Authorizer = std::function<QCoro::Task<RequestOptions>(RequestOptions)>;

    // Over the client's engine: its token check (a refresh when the token has expired), then the
    // engine's request steps.
    explicit DashboardSseClient(DioClient& http);
    // Over an engine alone, its steps written to log; without an authorizer: the engine's
    // request steps.
    DashboardSseClient(std::shared_ptr<HttpEngine> engine, std::shared_ptr<FileLogger> log, Authorizer authorize = {});

    // Nothing is sent until the generator is first advanced. Each update is handed over as soon
    // as its event is complete; reading resumes when the consumer asks for the next one, and
    // stops (the request aborted) when the consumer lets the generator go. Ends normally at the
    // end of the body or on "complete"; a failure of the request, the connection or the
    // decoding ends it with that failure.
    QCoro::AsyncGenerator<DashboardModuleUpdate> streamAllModules(bool full, std::optional<QString> subjectId);

    // The module's update, or nothing (an error event, no update, any failure). Never throws.
    QCoro::Task<std::optional<DashboardModuleUpdate>> refreshModule(QString moduleId, std::optional<QString> subjectId);

    // "/dashboard/stream", with "full=true" and "subject_id=..." (percent-encoded) when set.
    static QString streamPath(bool full, const std::optional<QString>& subjectId);
    static QString refreshPath(const QString& moduleId, const std::optional<QString>& subjectId);

private:
    std::shared_ptr<HttpEngine> m_engine;
    std::shared_ptr<FileLogger> m_log;
    Authorizer m_authorize;
};
