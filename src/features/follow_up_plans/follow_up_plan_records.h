#pragma once

// The follow-up plan records as the server sends them ("sequences" and their "enrollments") and
// the library plan read by its tag. Keys read as sent must hold their stated JSON type or null:
// any other kind throws json::TypeError, which fails the whole call that read the record. Keys
// turned into text accept any JSON value.

#include "utils/json_fwd.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

enum class SequenceStatus { active, paused, archived, unknown };
enum class EnrollmentStatus { active, waiting, paused, replied, completed, stopped, unknown };

namespace sequence_status {
// Null reads as "", then upper-cased and matched exactly; anything else is unknown.
SequenceStatus fromWire(const std::optional<QString>& word);
// unknown is written "ACTIVE".
QString wire(SequenceStatus status);
} // namespace sequence_status

namespace enrollment_status {
EnrollmentStatus fromWire(const std::optional<QString>& word);
QString wire(EnrollmentStatus status);
} // namespace enrollment_status

struct SequenceStep {
    int order = 0;
    int offsetMinutes = 0;
    std::optional<QString> brief;

    // The plan day the step goes out on: floor(offsetMinutes / 1440), so negative offsets give
    // negative days.
    int day() const;
    static SequenceStep fromJson(const Json& json);
};

struct Sequence {
    QString id;
    QString name = QStringLiteral("Untitled plan");
    SequenceStatus status = SequenceStatus::unknown;
    std::optional<QString> description;
    QList<SequenceStep> steps; // by order; equal orders keep their received order
    bool stopOnReply = true;
    std::optional<int> maxSteps;
    std::optional<int> enrollmentCount; // none without a count, never a made-up 0

    static Sequence fromJson(const Json& json);
};

struct SequenceEnrollment {
    QString id;
    EnrollmentStatus status = EnrollmentStatus::unknown;
    int currentStep = 0; // zero-based position in the plan's steps
    std::optional<QString> contactName;
    std::optional<QString> contactEmail;
    std::optional<QString> stage;
    std::optional<QDateTime> nextFireAt;
    std::optional<QDateTime> lastTouchAt;

    // The trimmed name, else the trimmed e-mail, else "Unnamed contact".
    QString displayContact() const;
    static SequenceEnrollment fromJson(const Json& json);
};

struct FollowUpPlanLibraryStep {
    int order = 0;
    int offsetMinutes = 0;
    std::optional<QString> brief;

    int day() const;
    static FollowUpPlanLibraryStep fromJson(const Json& json);
};

struct FollowUpPlanLibraryDetail {
    QString title;
    QString summary;
    QString category;
    bool stopOnReply = true;
    QList<FollowUpPlanLibraryStep> steps;

    static FollowUpPlanLibraryDetail fromJson(const Json& json);
};

struct FollowUpPlanImportResult {
    std::optional<QString> sequenceId;
    bool created = false; // only for the boolean true

    static FollowUpPlanImportResult fromJson(const Json& json);
};
