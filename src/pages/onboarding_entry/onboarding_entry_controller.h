#pragma once

#include <QObject>
#include <QQmlEngine>

// Behind the onboarding entry page: fetches the walker's state and replaces the location with
// where the user goes on, while the page is still open.
class OnboardingEntryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
public:
    explicit OnboardingEntryController(QObject* parent = nullptr) : QObject(parent) {}

    bool loading() const { return m_loading; }
    Q_INVOKABLE void start();

Q_SIGNALS:
    void loadingChanged();

private:
    bool m_loading = false;
    int m_generation = 0;
};
