#pragma once

// The fixed flow of the vertical onboarding: the verticals a user picks from and the one
// question each asks. Its step and option types are this flow's own, apart from the step-list
// onboarding's records of the same names.

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace vertical_onboarding {

// The kind of a step of this flow; every step here is a choice. It has no wire form.
enum class StepType { choice };

struct OnboardingStep;

struct OnboardingOption {
    // Stored as the answer.
    QString id;
    QString label;
    QString description;
    // A name of the kit's icon table.
    QString icon;
    // 32-bit ARGB.
    quint32 color = 0;
    // The step after this option; none for every option of this flow.
    std::shared_ptr<const OnboardingStep> next;
};

struct OnboardingStep {
    StepType type = StepType::choice;
    // The key under which the answer is stored.
    QString id;
    QString title;
    std::optional<QString> subtitle;
    QList<OnboardingOption> options;

    // The first option of that id; null when none has it.
    const OnboardingOption* option(const QString& optionId) const;
};

struct Vertical {
    QString id;
    QString label;
    QString description;
    QString icon;
    quint32 color = 0;
    OnboardingStep step;
};

struct VerticalConfig {
    QList<Vertical> verticals;

    // The first vertical of that id; null when none has it.
    const Vertical* find(const QString& verticalId) const;
};

// The one configuration, made once.
const VerticalConfig& config();

} // namespace vertical_onboarding
