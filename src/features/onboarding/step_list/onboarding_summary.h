#pragma once

// The summary of a finished step-list onboarding: per-step outcomes, counts, duration and the
// user's supporter card. Reading is strict (a value of the wrong kind fails the whole read with
// json::TypeError); counts the reply leaves out are counted from the steps.

#include "features/onboarding/step_list/step_list_records.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace step_list {

struct OnboardingStepSummary {
    // "stepId", or else "id".
    QString stepId;
    QString title;
    OnboardingStepState status = OnboardingStepState::pending;
    std::optional<QString> message;
    std::optional<qint64> durationMs;

    static OnboardingStepSummary fromJson(const Json& json);
    Json toJson() const;
};

struct SupporterCardSummary {
    QString cardId;
    QString supportLink;
    // A data URL or bare Base64 text of the QR image.
    std::optional<QString> qrCodeDataUrl;

    static SupporterCardSummary fromJson(const Json& json);
    Json toJson() const;
};

struct OnboardingSummary {
    QList<OnboardingStepSummary> steps;
    int completedCount = 0;
    int skippedCount = 0;
    int failedCount = 0;
    int totalCount = 0;
    std::optional<qint64> totalDurationMs;
    std::optional<QDateTime> startedAt;
    std::optional<QDateTime> completedAt;
    std::optional<SupporterCardSummary> supporterCard;

    // The map under "data" when there is one, else the object itself.
    static OnboardingSummary fromJson(const Json& json);
    // Every key, absent values as null.
    Json toJson() const;
};

} // namespace step_list
