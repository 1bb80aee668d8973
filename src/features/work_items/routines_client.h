#pragma once

// The client of the server's scheduled check-ins (routines) and of the check-in library:
// list, pause, resume, run at once and remove routines; list the library and import an entry.
// Made once by the work items over the shared HTTP client; every id and tag goes into the path as one percent-encoded segment.
//
// Every operation logs one "[RoutinesClient] " debug line for a failure (transport, status,
// a reply that cannot be read, a refused import) and rethrows it. The two library calls ask the
// HTTP client for no toast of its own: their page reports the failure in its own words.

#include "features/work_items/routine.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class DioClient;

class RoutinesClient {
public:
    explicit RoutinesClient(DioClient& http)
        : m_http(http)
    {
    }

    // GET "/routines": "data" as a list, or its "items"; a body that is no map, or other shapes,
    // give none; an "items" of another kind, or one bad record, fails.
    QCoro::Task<QList<Routine>> listRoutines();
    // PATCH "/routines/<id>" with {"status":"PAUSED"}; the routine of a "data" map, else none.
    QCoro::Task<std::optional<Routine>> pause(QString id);
    // The same with {"status":"SCHEDULED"}.
    QCoro::Task<std::optional<Routine>> resume(QString id);
    // POST "/routines/<id>/trigger"; true once the server took it.
    QCoro::Task<bool> trigger(QString id);
    // DELETE "/routines/<id>"; true once the server took it.
    QCoro::Task<bool> remove(QString id);
    // GET "/routines/library": the "items" of a success ("success" or "ok") envelope's data map.
    QCoro::Task<QList<CheckinLibraryEntry>> listLibrary();
    // POST "/routines/library/<tag>/import": a success envelope with a data map, else the
    // failure "Failed to import check-in".
    QCoro::Task<CheckinImportResult> importFromLibrary(QString tag);

private:
    QCoro::Task<Json> send(QString method, QString path, std::optional<Json> body = std::nullopt, bool quiet = false);
    QCoro::Task<std::optional<Routine>> patchStatus(QString id, RoutineStatus status);

    DioClient& m_http;
};
