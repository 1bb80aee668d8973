#pragma once

// The read-only sales pipeline: the prospects the server records as observations of the
// dashboard's "prospects" template for the leader's sales subject (the first operated subject
// whose metadata "sector" is "sales"), each read leniently from its row and ordered by the next
// follow-up. A failed subject list or a failed prospect request is a failure the page shows,
// never an empty pipeline; no sales subject, or a reply without rows, is an empty one.

#include "models/subject.h"
#include "net/client_reply.h"
#include "utils/json.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class DioClient;
class ScopeService;

struct PipelineProspect {
    QString name = QStringLiteral("Unnamed prospect");
    std::optional<QString> company;
    std::optional<QString> stage;
    std::optional<QDateTime> nextFollowUp;
    std::optional<QDateTime> lastTouch;
    std::optional<QString> nextAction;

    // Each field from the first of its keys whose value, in its text form and trimmed, is not
    // blank; the two dates from ISO-8601 (a text that does not parse gives none).
    static PipelineProspect fromRow(const Json& row);
    // The follow-up's calendar date (a zoned text read in UTC) is before today.
    bool isOverdue(const QDate& today) const;
};

struct PipelineData {
    bool hasSalesSubject = false;
    QList<PipelineProspect> prospects; // earliest follow-up first, undated last
};

namespace pipeline {
// The first subject whose metadata "sector" is a text equal to "sales" ignoring case.
std::optional<Subject> salesSubject(const QList<Subject>& subjects);
// By next follow-up, earliest first; undated ones after, in their received order.
QList<PipelineProspect> ordered(QList<PipelineProspect> prospects);
} // namespace pipeline

class PipelineService {
public:
    using FetchSubjects = std::function<QCoro::Task<QList<Subject>>()>;
    // subjects: the operated subjects, throwing when they cannot be fetched.
    PipelineService(DioClient& http, FetchSubjects subjects);

    QCoro::Task<ClientReply<PipelineData>> loadPipeline();

private:
    DioClient& m_http;
    FetchSubjects m_subjects;
};
