#pragma once

// The narrow home's page state: the signed-in user's session context (the one the sign-in
// service holds, else fetched once) and, for a user with team memberships, the team saved
// under "lastLeaderId" restored before the home is built; the still skeleton meanwhile, the
// error screen when that fails ("Retry" starts over), and the home context bridge of the
// session and the active team.

#include "models/session_context.h"
#include "theme/view_services.h"
#include "view_models/home_context_bridge.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

class UnifiedHomeController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    Q_PROPERTY(bool hasTeams READ hasTeams NOTIFY stateChanged)
public:
    enum class State { Loading, Error, Ready };
    Q_ENUM(State)
    using SessionFetch = std::function<QCoro::Task<std::optional<SessionContext>>()>;

    explicit UnifiedHomeController(QObject* parent = nullptr);
    // C++ makes it over a root (and a fetch in place of the sign-in service's); it starts at once.
    UnifiedHomeController(AppServices& services, SessionFetch fetch = {}, QObject* parent = nullptr);
    void classBegin() override;
    void componentComplete() override;

    State state() const { return m_state; }
    // The failure's text, else "Please try again".
    QString errorText() const;
    bool hasTeams() const;
    const std::optional<SessionContext>& session() const { return m_session; }
    const std::optional<HomeContextBridge>& bridge() const { return m_bridge; }

    QCoro::Task<void> loadContext();
    // Loading again (the skeleton), with the error cleared in the same change.
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void stateChanged();

private:
    QCoro::Task<void> ensureTeamContext(SessionContext session);
    void buildBridge();

    ViewServices m_services;
    SessionFetch m_fetch;
    State m_state = State::Loading;
    std::optional<QString> m_error;
    std::optional<SessionContext> m_session;
    std::optional<HomeContextBridge> m_bridge;
    bool m_started = false;
    quint64 m_generation = 0;
};
