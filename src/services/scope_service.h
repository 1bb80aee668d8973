#pragma once

#include "models/subject.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class DioClient;

// The user's operates-subjects and the constituency catalogue, on the main API, through the HTTP
// client given.
class ScopeService {
public:
    explicit ScopeService(DioClient& http)
        : m_http(http)
    {
    }

    // Every failure is logged and reported as an empty list.
    QCoro::Task<QList<Subject>> fetchOperatesSubjects();
    // Failures go to the caller, so that a failed fetch can be told apart from an empty list.
    QCoro::Task<QList<Subject>> fetchOperatesSubjectsOrThrow();
    QCoro::Task<Subject> addOperates(std::optional<QString> canonicalId, std::optional<QString> category,
                                     std::optional<QString> name);
    QCoro::Task<Subject> renameOperates(QString id, QString name);
    QCoro::Task<void> removeOperates(QString id);
    // A failure is logged and answered with an empty list.
    QCoro::Task<QList<CanonicalConstituency>> searchConstituencies(QString country, std::optional<QString> level = {},
                                                                   std::optional<QString> q = {},
                                                                   std::optional<QString> state = {});
    // The same request; a failure goes to the caller, so that a picker can keep what it shows.
    QCoro::Task<QList<CanonicalConstituency>> searchConstituenciesOrThrow(QString country, std::optional<QString> level = {},
                                                                          std::optional<QString> q = {},
                                                                          std::optional<QString> state = {});

private:
    DioClient& m_http;
};
