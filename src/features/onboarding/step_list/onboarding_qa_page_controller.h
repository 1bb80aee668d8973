#pragma once

// Behind the pages that host the question card: the step and substep the route gave, where the
// back arrow and "Continue to your workspace" lead (the route's return location, else the vertical
// flow's ready page and the dashboard), and whether the card has reported the interview done.

#include "app/app_services.h"
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"
#include "features/onboarding/step_list/onboarding_qa_card_controller.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

#include <optional>

namespace qa_page {
QString backRoute(const std::optional<QString>& returnTo);
QString doneRoute(const std::optional<QString>& returnTo);
// The developer page's line: Testing stepId="…" / substepId="…".
QString testingLine(const QString& stepId, const QString& substepId);
} // namespace qa_page

class OnboardingQAPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The frame's options menu (skip, don't show again, finished).
    Q_PROPERTY(OnboardingSkipController* skipOptions READ skipOptions CONSTANT)
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY changed)
    Q_PROPERTY(QString stepId READ stepId NOTIFY changed)
    Q_PROPERTY(QString substepId READ substepId NOTIFY changed)
    Q_PROPERTY(QString backRoute READ backRoute NOTIFY changed)
    Q_PROPERTY(QString doneRoute READ doneRoute NOTIFY changed)
    Q_PROPERTY(QString testingLine READ testingLine NOTIFY changed)
    Q_PROPERTY(bool done READ done NOTIFY changed)
    // The interview card of the page's step and substep.
    Q_PROPERTY(OnboardingQACardController* card READ card CONSTANT)
public:
    explicit OnboardingQAPageController(AppServices& services, QObject* parent = nullptr);


    QVariantMap routeArguments() const { return m_arguments; }
    // "stepId", "substepId" and "returnTo" (text; anything else counts as absent).
    void setRouteArguments(const QVariantMap& arguments);
    QString stepId() const { return m_stepId; }
    QString substepId() const { return m_substepId; }
    QString backRoute() const { return qa_page::backRoute(m_returnTo); }
    QString doneRoute() const { return qa_page::doneRoute(m_returnTo); }
    QString testingLine() const { return qa_page::testingLine(m_stepId, m_substepId); }
    bool done() const { return m_done; }
    OnboardingQACardController* card() const { return m_card; }

    // The card reported the interview done; stays done while the page is shown.
    Q_INVOKABLE void markDone();
    Q_INVOKABLE void goBack();
    Q_INVOKABLE void goOn();

Q_SIGNALS:
    void changed();

private:
    void navigate(const QString& location);
    void showIdsOnCard();

    AppServices& m_services;
    QVariantMap m_arguments;
    QString m_stepId = QStringLiteral("research");
    QString m_substepId = QStringLiteral("personal_background");
    std::optional<QString> m_returnTo;
    bool m_done = false;
    OnboardingQACardController* m_card;

public:
    OnboardingSkipController* skipOptions() const { return m_skipOptions; }

private:
    OnboardingSkipController* m_skipOptions = nullptr;
};
