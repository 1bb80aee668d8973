#pragma once

#include "theme/view_services.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>

// Behind the onboarding entry page: fetches the walker's state and replaces the location with
// where the user goes on, while the page is still open.
class OnboardingEntryController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    explicit OnboardingEntryController(QObject* parent = nullptr) : QObject(parent) {}
    // C++ makes it over a root; QML over the root of its engine (classBegin()).
    explicit OnboardingEntryController(AppServices& services, QObject* parent = nullptr)
        : QObject(parent)
        , m_services(services)
    {
    }
    void classBegin() override { m_services.take(this); }
    void componentComplete() override {}

    bool loading() const { return m_loading; }
    Q_INVOKABLE void start();

Q_SIGNALS:
    void loadingChanged();

private:
    bool m_loading = false;
    int m_generation = 0;
    ViewServices m_services;
};
