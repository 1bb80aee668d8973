#pragma once

// The follow-up plan operations over the shared client. It holds nothing between calls: each
// page makes its own. Every failure is logged with the operation's line and thrown on, so the
// page decides what the user sees; only getLibraryEntry turns a failure into none. Ids and tags
// go into the path as one percent-encoded segment each. The library requests show no error toast
// of the client's own; the plan and enrolment ones do.

#include "features/follow_up_plans/follow_up_plan_records.h"
#include "features/follow_up_plans/follow_up_plan_library_entry.h"

#include <QCoroTask>

#include <optional>

class DioClient;

class SequencesService {
public:
    explicit SequencesService(DioClient& http)
        : m_http(http)
    {
    }

    QCoro::Task<QList<Sequence>> listSequences();
    // A blank id: none, with nothing sent.
    QCoro::Task<std::optional<Sequence>> getSequence(QString id);
    QCoro::Task<QList<SequenceEnrollment>> listEnrollments(QString sequenceId);
    QCoro::Task<std::optional<SequenceEnrollment>> patchEnrollment(QString sequenceId, QString enrollmentId, EnrollmentStatus status);
    QCoro::Task<std::optional<Sequence>> pause(QString id);
    QCoro::Task<std::optional<Sequence>> resume(QString id);
    QCoro::Task<std::optional<Sequence>> archive(QString id);
    QCoro::Task<QList<FollowUpPlanLibraryEntry>> listLibrary();
    // Never throws: a failure is logged and gives none.
    QCoro::Task<std::optional<FollowUpPlanLibraryDetail>> getLibraryEntry(QString tag);
    // Any reply but a success envelope with a map "data": "Failed to import follow-up plan".
    QCoro::Task<FollowUpPlanImportResult> importFromLibrary(QString tag);

    // The records of a list reply: "data" a list, or "data"."items" (missing or null: none; of
    // another kind: json::TypeError); only the map elements, in order. A body that is no map
    // gives none.
    static Json parseList(const Json& body);
    // The "data" map of a library reply whose "status" is "success" or "ok"; nullptr otherwise.
    // A body that is neither a map nor empty throws json::TypeError.
    static const Json* libraryData(const Json& body);

private:
    QCoro::Task<std::optional<Sequence>> patchStatus(QString id, SequenceStatus status);

    DioClient& m_http;
};
