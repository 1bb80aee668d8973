#pragma once

// Behind the AI-consent page: its texts under the brand's name, the privacy link, and in the
// consent form "Agree and continue", which records the consent, reads the session again and
// routes the user on as after a sign-in (the window's home when the session cannot be read).

#include "app/app_services.h"
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <optional>

class AiConsentController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The frame's options menu (skip, don't show again, finished).
    Q_PROPERTY(OnboardingSkipController* skipOptions READ skipOptions CONSTANT)
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY changed)
    // The consent form (the agree button, no back arrow); false is the read-only form.
    Q_PROPERTY(bool requireAgreement READ requireAgreement NOTIFY changed)
    Q_PROPERTY(QString heading READ heading CONSTANT)
    Q_PROPERTY(QString explanation READ explanation CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString consentError READ consentError NOTIFY changed)
    Q_PROPERTY(QString agreeLabel READ agreeLabel NOTIFY changed)
public:
    static constexpr const char* kSaveFailed = "Couldn't save that. Try again in a moment.";

    explicit AiConsentController(AppServices& services, QObject* parent = nullptr);


    QVariantMap routeArguments() const { return m_arguments; }
    // "interactive": the route's reading of its "readOnly" query; the consent form when absent.
    void setRouteArguments(const QVariantMap& arguments);
    bool requireAgreement() const { return m_requireAgreement; }
    QString heading() const;
    QString explanation() const;
    bool saving() const { return m_saving; }
    QString consentError() const { return m_error.value_or(QString()); }
    QString agreeLabel() const
    {
        return m_saving ? QStringLiteral("Saving") : QStringLiteral("Agree and continue");
    }

    Q_INVOKABLE void agree();
    // The privacy policy in the browser; the toast "Could not open link" when it cannot be opened.
    Q_INVOKABLE void openPrivacyPolicy();

Q_SIGNALS:
    void changed();

private:
    AppServices& m_services;
    QVariantMap m_arguments;
    bool m_requireAgreement = true;
    bool m_saving = false;
    std::optional<QString> m_error;

public:
    OnboardingSkipController* skipOptions() const { return m_skipOptions; }

private:
    OnboardingSkipController* m_skipOptions = nullptr;
};
