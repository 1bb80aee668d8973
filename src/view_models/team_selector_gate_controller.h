#pragma once

#include "models/session_context.h"

#include <QObject>
#include <QVariant>

#include <optional>

// Behind the team selector route: fetches the session context afresh each time the route is
// built and decides between the team selector (a user without an own workspace) and the role
// home (an own workspace, or no session to be had). It waits with a progress indicator; the
// move to the role home happens after the frame and only while the page is still open.
class TeamSelectorGateController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(bool showSelector READ showSelector NOTIFY changed)
    // The fetched session context (a SessionContext) for the team selector page.
    Q_PROPERTY(QVariant sessionContext READ sessionContextValue NOTIFY changed)
public:
    explicit TeamSelectorGateController(QObject* parent = nullptr) : QObject(parent) {}

    bool waiting() const { return !m_session; }
    bool showSelector() const { return m_session.has_value(); }
    const std::optional<SessionContext>& session() const { return m_session; }
    QVariant sessionContextValue() const { return m_session ? QVariant::fromValue(*m_session) : QVariant(); }

    // Starts a new fetch; the answer of an earlier one is dropped.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void changed();
    // The fetch ended without a selector to show; the role home follows after the frame.
    void leaving();

private:
    void leaveForHome();

    std::optional<SessionContext> m_session;
    int m_generation = 0;
};
