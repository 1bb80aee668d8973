#pragma once

// The narrow home's page state: the signed-in user's session context (opened as the dashboard
// page opens, SessionPageController) and, for a user with team memberships, the team saved
// under "lastLeaderId" restored before the home is built; the still skeleton meanwhile, the
// error screen when that fails ("Please try again" when no session came; "Retry" starts over),
// and the home context bridge of the session and the active team.

#include "features/home/dashboard/session_page_controller.h"
#include "features/home/dashboard/home_context_bridge.h"

#include <QtQml/qqmlregistration.h>

#include <optional>

class MobileHomeController;

class UnifiedHomeController : public SessionPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(bool hasTeams READ hasTeams NOTIFY stateChanged)
    // The phone home's controller, made with this one by the route (over the same root, tied to
    // this and owned by it) and handed to the phone page.
    Q_PROPERTY(MobileHomeController* phone READ phone CONSTANT)
    Q_MOC_INCLUDE("features/home/landing/mobile_home_controller.h")
public:
    // Made by its route over a root (a test's with a fetch in place of the sign-in service's); the
    // page starts it once it is up (start()).
    UnifiedHomeController(AppServices& services, SessionFetch fetch = {}, QObject* parent = nullptr);

    bool hasTeams() const;
    MobileHomeController* phone() const { return m_phone; }
    // Once, by the route that makes both; the phone controller is this one's child.
    void setPhone(MobileHomeController* phone) { m_phone = phone; }
    const std::optional<HomeContextBridge>& bridge() const { return m_bridge; }

    // Loading again (the skeleton), with the error cleared in the same change.
    Q_INVOKABLE void retry() { reload(); }

protected:
    QCoro::Task<void> prepare(SessionContext session) override;
    void ready() override;

private:
    std::optional<HomeContextBridge> m_bridge;
    MobileHomeController* m_phone = nullptr;
};
