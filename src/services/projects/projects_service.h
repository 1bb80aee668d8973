#pragma once

// The client of the server's projects: list and read projects, their linked items and their
// files, move a project to done or set it aside, and delete it. Stateless; every id goes into
// the path as one percent-encoded segment.
//
// Every operation logs one "[ProjectsService] " debug line for a failure (transport, status or
// reading) and rethrows it: null comes only from a reply without a data map, an empty list only
// from the list envelope's rules (a body that is no map, a "data" that is neither a list nor a
// map, a map without "items"). An "items" of another kind, or one element of the wrong kinds,
// fails the whole list.

#include "models/project.h"
#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

class DioClient;

class ProjectsService {
public:
    // GET "/projects".
    static QCoro::Task<QList<Project>> listProjects(DioClient& http);
    // GET "/projects/<id>"; a blank id sends nothing and gives none.
    static QCoro::Task<std::optional<Project>> getProject(DioClient& http, QString projectId);
    // PATCH "/projects/<id>" with {"status": the wire text} (unknown is sent as "active").
    static QCoro::Task<std::optional<Project>> updateProject(DioClient& http, QString projectId, ProjectStatus status);
    static QCoro::Task<std::optional<Project>> markDone(DioClient& http, QString projectId);
    static QCoro::Task<std::optional<Project>> setAside(DioClient& http, QString projectId);
    // DELETE "/projects/<id>".
    static QCoro::Task<void> deleteProject(DioClient& http, QString projectId);
    // GET "/projects/<id>/members".
    static QCoro::Task<QList<ProjectMember>> listMembers(DioClient& http, QString projectId);
    // GET "/projects/<id>/context".
    static QCoro::Task<std::optional<ProjectContext>> getContext(DioClient& http, QString projectId);

    // The envelopes, pure: the record of "data" when it is a map, and the list rules above.
    static const Json* recordOf(const Json& body);
    template<typename T>
    static QList<T> listOf(const Json& body);
};
