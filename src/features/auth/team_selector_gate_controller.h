#pragma once

#include "app/core.h"
#include "models/session_context.h"

#include <QObject>
#include <QPointer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

// Behind the team selector route: fetches the session context afresh each time the route is
// built and decides between the team selector (a user without an own workspace) and the role
// home (an own workspace, or no session to be had). It waits with a progress indicator; the
// move to the role home happens after the frame and only while the page is still open.
class TeamSelectorGateController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(bool showSelector READ showSelector NOTIFY changed)
    // The fetched session context (a SessionContext) for the team selector page.
    Q_PROPERTY(QVariant sessionContext READ sessionContextValue NOTIFY changed)
    // The selector page's controller, made by the feature that brings that page; null without one.
    Q_PROPERTY(QObject* selector READ selector CONSTANT)
public:
    // selector: the controller handed to the team selector page once it shows (may be null).
    explicit TeamSelectorGateController(Core& core, std::shared_ptr<QObject> selector = {}, QObject* parent = nullptr);

    bool waiting() const { return !m_session; }
    bool showSelector() const { return m_session.has_value(); }
    const std::optional<SessionContext>& session() const { return m_session; }
    QVariant sessionContextValue() const { return m_session ? QVariant::fromValue(*m_session) : QVariant(); }
    QObject* selector() const { return m_selector.get(); }

    // Starts a new fetch; the answer of an earlier one is dropped.
    Q_INVOKABLE void start();

Q_SIGNALS:
    void changed();
    // The fetch ended without a selector to show; the role home follows after the frame.
    void leaving();

private:
    void leaveForHome();

    QPointer<Core> m_core;
    std::shared_ptr<QObject> m_selector;
    std::optional<SessionContext> m_session;
    int m_generation = 0;
};
