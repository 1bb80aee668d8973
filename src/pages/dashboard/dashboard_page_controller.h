#pragma once

// V2DashboardPage's own state: the signed-in user's session context, resolved once when the
// page opens (the one the sign-in service holds, else fetched), and the home context bridge
// built from it, the active team and the focused scope subject. The bridge is rebuilt whenever
// the scope context changes, so the body filters its cards for the new subject.

#include "models/session_context.h"
#include "theme/view_services.h"
#include "view_models/home_context_bridge.h"

#include <QCoroTask>
#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

class DashboardPageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY stateChanged)
    // Whether the body is to be made: from the frame after the one in which the session came,
    // so that the page's first frame (the shell's, at start-up) shows the compiling screen
    // without waiting for the body, its sheets and its dialogs to be made.
    Q_PROPERTY(bool bodyDue READ bodyDue NOTIFY bodyDueChanged)
public:
    enum class State { Loading, Error, Ready };
    Q_ENUM(State)
    using SessionFetch = std::function<QCoro::Task<std::optional<SessionContext>>()>;

    explicit DashboardPageController(QObject* parent = nullptr);
    // C++ makes it over a root (and a fetch in place of the sign-in service's); it starts at once.
    DashboardPageController(AppServices& services, SessionFetch fetch = {}, QObject* parent = nullptr);
    void classBegin() override;
    void componentComplete() override;

    State state() const { return m_state; }
    // "Unable to load session" when no session came and nothing failed.
    QString errorText() const;
    const std::optional<SessionContext>& session() const { return m_session; }
    const std::optional<HomeContextBridge>& bridge() const { return m_bridge; }
    bool bodyDue() const { return m_bodyDue; }

    QCoro::Task<void> loadSessionContext();

Q_SIGNALS:
    void stateChanged();
    void bridgeChanged();
    void bodyDueChanged();

private:
    void start();
    void rebuildBridge();

    ViewServices m_services;
    SessionFetch m_fetch;
    State m_state = State::Loading;
    std::optional<QString> m_error;
    std::optional<SessionContext> m_session;
    std::optional<HomeContextBridge> m_bridge;
    bool m_started = false;
    bool m_bodyDue = false;
};
