#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The onboarding frame's options menu: leave onboarding for now, or mark it complete on the
// server first ("Don't show again", "I finished this already"). One completion at a time:
// the button is busy until it ends.
class AppServices;
class Router;

class OnboardingSkipController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the controller of the page whose frame shows it")
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QVariantList menu READ menu CONSTANT)
public:
    static constexpr const char* kFailureText = "Could not update onboarding. Please try again.";

    // Leaves through the router of the given root.
    explicit OnboardingSkipController(AppServices& services, QObject* parent = nullptr);

    bool busy() const { return m_busy; }
    static QVariantList menu();
    // The reason sent for a menu value; empty for "skip_now" and unknown values.
    static QString reasonFor(const QString& value);

    Q_INVOKABLE void choose(const QString& value);

Q_SIGNALS:
    void busyChanged();

private:
    void setBusy(bool busy);
    void leaveOnboarding();

    AppServices& m_services;

    bool m_busy = false;
};
