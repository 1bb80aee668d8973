#pragma once

// V2DashboardPage's own state: the signed-in user's session context, resolved once when the
// page opens (SessionPageController: the one the sign-in service holds, else fetched), and the
// home context bridge built from it, the active team and the focused scope subject. The bridge
// is rebuilt whenever the scope context changes, so the body filters its cards for the new
// subject.

#include "pages/dashboard/session_page_controller.h"
#include "view_models/home_context_bridge.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

class DashboardPageController : public SessionPageController {
    Q_OBJECT
    QML_ELEMENT
    // Whether the body is to be made: from the frame after the one in which the session came,
    // so that the page's first frame (the shell's, at start-up) shows the compiling screen
    // without waiting for the body, its sheets and its dialogs to be made.
    Q_PROPERTY(bool bodyDue READ bodyDue NOTIFY bodyDueChanged)
public:
    explicit DashboardPageController(QObject* parent = nullptr);
    // C++ makes it over a root (and a fetch in place of the sign-in service's); it starts at once.
    // Without a session and without a failure its error reads "Unable to load session".
    DashboardPageController(AppServices& services, SessionFetch fetch = {}, QObject* parent = nullptr);

    const std::optional<HomeContextBridge>& bridge() const { return m_bridge; }
    bool bodyDue() const { return m_bodyDue; }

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
};
