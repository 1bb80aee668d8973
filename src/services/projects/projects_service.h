#pragma once

// The project records of the main API, as far as the chat's links need them.

#include <QCoroTask>
#include <QList>
#include <QString>

#include <optional>

struct Project {
    QString id;
    bool hasManuscript = false;
    std::optional<QString> manuscriptFileUploadId;
};

// One file of a project's context; the studio shows its name.
struct ProjectContextFile {
    QString name = QStringLiteral("Unnamed file"); // "name"; the default when missing or not text
    std::optional<QString> id;
    std::optional<QString> url;
    std::optional<QString> mimeType;
    std::optional<qint64> sizeBytes;
};

// What a project knows about itself: its summary and its context files.
struct ProjectContext {
    std::optional<QString> summary;
    QList<ProjectContextFile> files; // entries that are not objects are skipped
};

class ProjectsService {
public:
    // A blank id gives none. GET "/projects/<id>"; the project read from "data" when it is a
    // map, else none. Failures are logged and rethrown.
    static QCoro::Task<std::optional<Project>> getProject(QString projectId);
    // GET "/projects/<id>/context": the context read from "data" when it is a map, else none.
    // Failures are logged and rethrown.
    static QCoro::Task<std::optional<ProjectContext>> getContext(QString projectId);
};
