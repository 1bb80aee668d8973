#pragma once

// V2DashboardPage's own state: the signed-in user's session context, resolved once when the
// page opens (SessionPageController: the one the sign-in service holds, else fetched), and the
// home context bridge built from it, the active team and the focused scope subject. The bridge
// is rebuilt whenever the scope context changes, so the body filters its cards for the new
// subject.

#include "features/home/dashboard/session_page_controller.h"
#include "features/home/dashboard/home_context_bridge.h"

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

class DashboardBodyController;

class DashboardPageController : public SessionPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // Whether the body is to be made: from the moment the session is known. A restored session's
    // body has its cards from the widget cache at once, so the shell's first frame shows them
    // (a frame of the compiling screen before them would only put the cards off by that frame).
    Q_PROPERTY(bool bodyDue READ bodyDue NOTIFY bodyDueChanged)
    // The body's controller, made with it (null before): the body's view is handed it.
    Q_PROPERTY(DashboardBodyController* body READ body NOTIFY bodyDueChanged)
    Q_MOC_INCLUDE("features/home/dashboard/dashboard_body_controller.h")
public:
    // Made by its route over a root (a test's with a fetch in place of the sign-in service's); the
    // page starts it once it is up (start()).
    // Without a session and without a failure its error reads "Unable to load session".
    DashboardPageController(AppServices& services, SessionFetch fetch = {}, QObject* parent = nullptr);
    ~DashboardPageController() override;

    const std::optional<HomeContextBridge>& bridge() const { return m_bridge; }
    bool bodyDue() const { return m_bodyDue; }
    DashboardBodyController* body() const { return m_body.get(); }

Q_SIGNALS:
    void bridgeChanged();
    void bodyDueChanged();

protected:
    void starting() override;
    void ready() override;

private:
    void rebuildBridge();

    std::optional<HomeContextBridge> m_bridge;
    bool m_bodyDue = false;
    std::unique_ptr<DashboardBodyController> m_body;
};
