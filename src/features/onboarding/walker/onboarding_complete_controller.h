#pragma once

// Behind the completion page: the hero line and the summary rows of the walk's completion (an
// empty completion when the walker's post failed), and "Open dashboard", which leaves
// onboarding with a session that is read afresh.

#include "features/onboarding/walker/walker_records.h"
#include "features/onboarding/walker/chrome/onboarding_skip_controller.h"
#include "app/app_services.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <optional>

namespace onboarding_complete {
// "today at 8:00 AM", "tomorrow at 12:00 PM", "Friday at 9:30 AM", in local time with English
// names whatever the locale; none when the text is not an ISO-8601 date-time. "Tomorrow" is the
// next calendar date, so a daylight-saving night does not misname it.
std::optional<QString> firstBriefingLabel(const QString& iso, const QDateTime& now);
// The line under the headline; completion none: the walker's post failed.
QString heroLine(const std::optional<WalkerCompletion>& completion, const QDateTime& now);
// The summary rows (label, value, detail), the modules' row only when there are modules.
QVariantList summaryRows(const WalkerCompletion& completion);
} // namespace onboarding_complete

class OnboardingCompleteController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // The frame's options menu (skip, don't show again, finished).
    Q_PROPERTY(OnboardingSkipController* skipOptions READ skipOptions CONSTANT)
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY changed)
    Q_PROPERTY(QString heroLine READ heroLine NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
public:
    static constexpr const char* kHeadline = "You're set up. The engine is at work for you.";

    explicit OnboardingCompleteController(AppServices& services, QObject* parent = nullptr);


    QVariantMap routeArguments() const { return m_arguments; }
    // "completion": a WalkerCompletion, or anything else for none.
    void setRouteArguments(const QVariantMap& arguments);
    void setCompletion(std::optional<WalkerCompletion> completion);
    QString heroLine() const;
    QVariantList rows() const { return onboarding_complete::summaryRows(m_completion.value_or(WalkerCompletion{})); }

    // Ends a simulated walk, forgets the session context and goes to the window's home.
    Q_INVOKABLE void openDashboard();

Q_SIGNALS:
    void changed();

private:
    AppServices& m_services;
    QVariantMap m_arguments;
    std::optional<WalkerCompletion> m_completion;

public:
    OnboardingSkipController* skipOptions() const { return m_skipOptions; }

private:
    OnboardingSkipController* m_skipOptions = nullptr;
};
