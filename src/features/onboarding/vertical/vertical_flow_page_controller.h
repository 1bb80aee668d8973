#pragma once

// What the pages that work on the vertical (portfolio) onboarding share (its own pages and the
// diagnostics page that restarts it): the application's one
// VerticalOnboardingProvider, read afresh on each of its changes, and a move that happens only
// while the page still shows, that is while its controller lives and the router still stands at
// the page's own route. The pages keep no state of their own, so reopening one resumes where
// the provider is, also after a restart.

#include "app/app_services.h"
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"

#include <QObject>
#include <QPointer>

class VerticalOnboardingProvider;

class VerticalFlowPageController : public QObject {
    Q_OBJECT
    // The frame's options menu (skip, don't show again, finished).
    Q_PROPERTY(OnboardingSkipController* skipOptions READ skipOptions CONSTANT)
Q_SIGNALS:
    void changed();

protected:
    VerticalFlowPageController(QString ownRoute, AppServices& services, QObject* parent);

    // Null before the root installs the provider.
    VerticalOnboardingProvider* provider() const;
    AppServices& root() const { return m_services; }
    // The controller is there (the caller holds it), its root too (the route deletes the
    // controller a turn after the page), and the router's current path is the page's own route.
    bool shown() const;
    // Replaces the location through the root's router, only while shown().
    void replaceIfShown(const QString& location);
    // Each change of the provider's state; tells the view by default.
    virtual void providerChanged() { Q_EMIT changed(); }

private:
    void bind();

    AppServices& m_services;
    QPointer<AppServices> m_rootStays;
    QString m_route;
    QPointer<VerticalOnboardingProvider> m_provider;

public:
    OnboardingSkipController* skipOptions() const { return m_skipOptions; }

private:
    OnboardingSkipController* m_skipOptions = nullptr;
};
