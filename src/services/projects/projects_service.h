#pragma once

// The project records of the main API, as far as the chat's links need them.

#include <QCoroTask>
#include <QString>

#include <optional>

struct Project {
    QString id;
    bool hasManuscript = false;
    std::optional<QString> manuscriptFileUploadId;
};

class ProjectsService {
public:
    // A blank id gives none. GET "/projects/<id>"; the project read from "data" when it is a
    // map, else none. Failures are logged and rethrown.
    static QCoro::Task<std::optional<Project>> getProject(QString projectId);
};
