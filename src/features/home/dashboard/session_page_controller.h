#pragma once

// The state a home page is in while it opens: the signed-in user's session context resolved
// (the one the sign-in service holds, else fetched once, or the page's own fetch), then what the
// page itself readies with it (`prepare`), under one state: Loading meanwhile, Ready with the
// session, or Error with the failure's text (the page's own fallback when nothing failed but no
// session came). The dashboard page and the narrow home both open this way; a load that a later
// one has replaced changes nothing.

#include "models/session_context.h"
#include "theme/view_services.h"

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class SessionPageController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A home page's controller opens this way.")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
public:
    enum class State { Loading, Error, Ready };
    Q_ENUM(State)
    using SessionFetch = std::function<QCoro::Task<std::optional<SessionContext>>()>;

    // Begins, once the page is up: starting(), then the first load. Once.
    Q_INVOKABLE void start();

    State state() const { return m_state; }
    // The failure's text, else the page's fallback; empty unless in Error.
    QString errorText() const;
    const std::optional<SessionContext>& session() const { return m_session; }

    // Resolves the session and readies the page; the state follows.
    QCoro::Task<void> loadSession();

Q_SIGNALS:
    void stateChanged();

protected:
    // The page's route makes it over a root (a test with a fetch in place of the sign-in
    // service's); the page calls start() once it is whole.
    SessionPageController(AppServices& services, SessionFetch fetch, QString fallbackError, QObject* parent);

    // Loading again, the error cleared in the same change, and a new load.
    void reload();

    // Once, as the page begins, before the first load.
    virtual void starting() {}
    // What the page readies with the session before it is Ready; a throw is the load's failure.
    virtual QCoro::Task<void> prepare(SessionContext session);
    // The session is kept and the page readied; Ready is told next.
    virtual void ready() {}

    ViewServices m_services;

private:
    SessionFetch m_fetch;
    QString m_fallbackError;
    State m_state = State::Loading;
    std::optional<QString> m_error;
    std::optional<SessionContext> m_session;
    bool m_started = false;
    quint64 m_generation = 0;
};
