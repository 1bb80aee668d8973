#pragma once

// The project records of the main API: a project, the items linked to it and the files attached
// to it, with their reading rules, and the due-date text both project pages show.
//
// Reading is strict about kinds: a key read as text that holds another kind, or a count or size
// that is not a number, throws json::TypeError (and with it the whole reply fails). The ids take
// any value's text form and the times are merely absent when they are no parsable text.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

enum class ProjectStatus { active, done, abandoned, unknown };

// "active", "done" and "abandoned" in any case; every other text is unknown.
ProjectStatus projectStatusFromWire(const QString& text);
// The wire text; unknown is written as "active".
QString projectStatusWire(ProjectStatus status);
// "Active", "Done", "Set aside", "Unknown".
QString projectStatusLabel(ProjectStatus status);

// How many items of each kind are linked to a project: JSON numbers cut toward zero, 0 when
// missing or null.
struct ProjectMemberCounts {
    qint64 note = 0;
    qint64 routine = 0;
    qint64 sequence = 0;
    qint64 subject = 0;
    qint64 task = 0;

    qint64 total() const { return note + routine + sequence + subject + task; }
    static ProjectMemberCounts fromJson(const Json& json);
};

struct Project {
    QString id;   // the value's text form; empty when missing
    QString name; // untrimmed; "Untitled project" when missing or blank
    ProjectStatus status = ProjectStatus::unknown;
    std::optional<QString> brief;
    std::optional<QString> targetDate; // as the server writes it
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    std::optional<ProjectMemberCounts> memberCounts; // only from a JSON object
    bool hasManuscript = false;                      // only the JSON boolean true
    std::optional<QString> manuscriptFileUploadId;
    std::optional<QString> manuscriptFileName;

    static Project fromJson(const Json& json);
};

// One item linked to a project.
struct ProjectMember {
    QString id;
    QString memberKind; // "note", "routine", "sequence", "subject", "task" or any other text; empty when missing
    std::optional<QString> memberId;
    QString memberName; // "Unnamed" when missing
    std::optional<QString> role;
    std::optional<QDateTime> createdAt;

    static ProjectMember fromJson(const Json& json);
};

// One file attached to a project.
struct ProjectContextFile {
    QString id;
    QString name = QStringLiteral("Unnamed file");
    std::optional<QString> url;
    std::optional<QString> mimeType;
    std::optional<qint64> sizeBytes;

    static ProjectContextFile fromJson(const Json& json);
};

// What a project holds beside its members: its summary and its files ("files" read only when it
// is a list; its elements that are not maps are skipped).
struct ProjectContext {
    std::optional<QString> summary;
    QList<ProjectContextFile> files;

    static ProjectContext fromJson(const Json& json);
};

// A due date for display: "5 Mar 2026". A date alone and a time without zone by the date as
// written, a time with "Z" or an offset by its UTC date; text that is no ISO-8601 date comes
// back unchanged.
QString formatProjectDate(const QString& text);
