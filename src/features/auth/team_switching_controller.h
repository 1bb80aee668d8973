#pragma once

#include "theme/view_services.h"
#include "models/session_context.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantMap>

#include <optional>

class TeamContextViewModel;

// Behind the "/switching" page: moves every later request to another workspace (a leader's
// team, or the user's own), fetches the session again, clears what belonged to the workspace
// left, and goes home. A switch that fails or takes longer than 15 s puts the workspace from
// before the first attempt back and offers a retry.
class TeamSwitchingController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(QVariantMap routeArguments READ routeArguments WRITE setRouteArguments NOTIFY routeArgumentsChanged)
    Q_PROPERTY(QString progressText READ progressText NOTIFY routeArgumentsChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(QString stayLabel READ stayLabel NOTIFY stateChanged)
public:
    static constexpr const char* kTimeLimitText = "Couldn't reach the server. Check your connection and try again.";
    static constexpr const char* kFailureText = "Something went wrong while switching. Please try again.";
    static constexpr int kTimeLimitMs = 15000;

    explicit TeamSwitchingController(AppServices& services, QObject* parent = nullptr);
    ~TeamSwitchingController() override;

    QVariantMap routeArguments() const { return m_routeArguments; }
    void setRouteArguments(const QVariantMap& arguments);
    QString progressText() const;
    bool failed() const { return m_errorText.has_value(); }
    QString errorText() const { return m_errorText.value_or(QString()); }
    QString stayLabel() const;

    // The page is shown: takes the snapshot (once) and starts the first attempt.
    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    // Goes home, where the restored workspace is current.
    Q_INVOKABLE void stay();

Q_SIGNALS:
    void routeArgumentsChanged();
    void stateChanged();

private:
    struct Snapshot {
        std::optional<QString> leaderId;
        std::optional<SessionTeamMembership> team;
    };

    TeamContextViewModel* teamContext() const;
    static TeamContextViewModel* teamContextOf(const AppServices* services);
    void startAttempt();
    // One attempt: its steps raced against the time limit, and the restore when they lose. The
    // root is the page's, kept for the steps that outlive the page.
    static QCoro::Task<void> runAttempt(QPointer<TeamSwitchingController> self, QPointer<AppServices> services,
                                        Snapshot snapshot, std::optional<SessionTeamMembership> membership);
    // Throws when a step fails; once they are through, also leaves for the new home.
    static QCoro::Task<void> runSteps(QPointer<TeamSwitchingController> self, QPointer<AppServices> services,
                                      std::optional<SessionTeamMembership> membership);
    static QCoro::Task<void> fail(QPointer<TeamSwitchingController> self, QPointer<AppServices> services,
                                  Snapshot snapshot, QString error, bool timedOut);

    QVariantMap m_routeArguments;
    QString m_target = QStringLiteral("account");
    std::optional<SessionTeamMembership> m_membership;
    std::optional<Snapshot> m_snapshot;
    std::optional<QString> m_errorText;
    ViewServices m_services;
};
