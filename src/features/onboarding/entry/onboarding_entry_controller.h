#pragma once

#include "app/app_services.h"

#include <QObject>
#include <QQmlEngine>

// Behind the onboarding entry page: fetches the walker's state and replaces the location with
// where the user goes on, while the page is still open.
class OnboardingEntryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    explicit OnboardingEntryController(AppServices& services, QObject* parent = nullptr)
        : QObject(parent)
        , m_services(services)
    {
    }

    bool loading() const { return m_loading; }
    Q_INVOKABLE void start();

Q_SIGNALS:
    void loadingChanged();

private:
    bool m_loading = false;
    int m_generation = 0;
    AppServices& m_services;
};
