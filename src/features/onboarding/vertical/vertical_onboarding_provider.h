#pragma once

// The one holder of the vertical onboarding state for the whole application (the root's
// VerticalOnboarding slot), with the operations that change it and the flow's fixed
// configuration. Nothing here talks to the backend.
//
// The saved state is read when the provider is made (the preference store answers at once), so
// no operation can run before it and then be overwritten by the older saved copy. Every change
// is written to the store before listeners hear of it; reset removes the saved value instead.

#include "features/onboarding/vertical/vertical_onboarding_state.h"
#include "core/onboarding/vertical_onboarding_answers.h"
#include "features/onboarding/vertical/vertical_onboarding_config.h"
#include "features/onboarding/vertical/vertical_onboarding_service.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class AppProviders;
class AppServices;
class Clock;
class PreferenceStore;

class VerticalOnboardingProvider : public QObject, public VerticalOnboardingAnswers {
    Q_OBJECT
    Q_INTERFACES(VerticalOnboardingAnswers)
    Q_PROPERTY(bool hydrated READ hydrated NOTIFY changed)
    // Empty while no vertical is chosen.
    Q_PROPERTY(QString verticalId READ verticalIdText NOTIFY changed)
    Q_PROPERTY(QVariantMap selections READ selectionsMap NOTIFY changed)
    Q_PROPERTY(bool completed READ completed NOTIFY changed)
    // The id of the step that waits for its answer; empty when there is none.
    Q_PROPERTY(QString currentStepId READ currentStepId NOTIFY changed)
    // A vertical is chosen and no step waits: the flow is done.
    Q_PROPERTY(bool finished READ finished NOTIFY changed)
public:
    // The clock gives "now" for complete(); the system's when none is given.
    explicit VerticalOnboardingProvider(PreferenceStore& store, Clock* clock = nullptr, QObject* parent = nullptr);

    const VerticalOnboardingState& state() const { return m_state; }
    bool hydrated() const { return m_hydrated; }
    static const vertical_onboarding::VerticalConfig& config() { return vertical_onboarding::config(); }

    // The step that waits for its answer; null with no vertical, an unknown vertical, or every
    // step answered (an answer matching no option ends the walk too).
    const vertical_onboarding::OnboardingStep* currentStep() const;
    QString currentStepId() const;
    bool finished() const { return m_state.verticalId && !currentStep(); }

    QString verticalIdText() const { return m_state.verticalId.value_or(QString()); }
    QVariantMap selectionsMap() const;
    bool completed() const { return m_state.completedAt.has_value(); }

    // The vertical with no answers; the completion time stays.
    Q_INVOKABLE void selectVertical(const QString& id);
    // One answer more (or changed); nothing is checked against the configuration.
    Q_INVOKABLE void select(const QString& key, const QString& value);
    // Marks the flow completed now.
    Q_INVOKABLE void complete();
    // Forgets everything, saved copy included.
    Q_INVOKABLE void reset();
    void forgetAnswers() override { reset(); }
    // Takes back the last answer, or the vertical when no step is answered; with no vertical it
    // neither saves nor notifies.
    Q_INVOKABLE void goBack();

Q_SIGNALS:
    void changed();

private:
    void apply(VerticalOnboardingState next);

    VerticalOnboardingService m_service;
    Clock* m_clock = nullptr;
    VerticalOnboardingState m_state;
    bool m_hydrated = false;
};

// Makes the VerticalOnboarding slot of the providers answer with a provider over the root's
// preference store and clock, and lets the root's lower layers reach the providers.
void installVerticalOnboarding(AppProviders& providers, AppServices& services);
// The root's provider (made on this first read); null before installVerticalOnboarding.
VerticalOnboardingProvider* verticalOnboardingOf(AppServices& services);
