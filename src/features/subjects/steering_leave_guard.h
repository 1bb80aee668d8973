#pragma once

// The router's leave guard for a location where a steering text is being edited. Every way of
// leaving goes through the editor's own unsaved-changes question: the back control, the
// system's back (the refused step back puts the question) and a navigation elsewhere (a sidebar
// entry, a link), which is held back and carried out once the user answers "Save" (after the
// save went through) or "Discard". "Cancel" keeps the page and forgets nothing typed.

#include "routing/router.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class ProfileTextSession;

class SteeringLeaveGuard {
public:
    struct Hooks {
        // The text differs from the one that counts as saved.
        std::function<bool()> unsaved;
        // Puts the unsaved-changes question up (the editor's back handling).
        std::function<void()> ask;
        // Set where the editor lies over a page of its own: a step back is the editor's back
        // handling (it closes at once without changes, else asks) and never pops that page.
        std::function<void()> stepBack;
    };

    SteeringLeaveGuard() = default;
    SteeringLeaveGuard(const SteeringLeaveGuard&) = delete;
    SteeringLeaveGuard& operator=(const SteeringLeaveGuard&) = delete;
    ~SteeringLeaveGuard() { remove(); }

    // Guards the location (its path) of router for owner; replaces what this guard held.
    void install(Router* router, QObject* owner, const QString& location, Hooks hooks);
    // Guards the location of a page while one of its steering editors lies over it: the
    // system's back closes the editor (asking first when the text changed), never the page.
    void installOverEditor(Router* router, QObject* owner, const QString& location, ProfileTextSession* editor);
    // Lets every leave through again.
    void remove();
    bool installed() const { return m_router && m_owner; }

    // The editor put its question (connect its signal here). Unless the guard asked it, the
    // back control did: its answer leaves by a step back, not by a navigation held back earlier
    // that the user then cancelled.
    void questionAsked()
    {
        if (!m_asking) m_held.reset();
    }
    // Whether the question now up was put for a navigation elsewhere.
    bool holdsNavigation() const { return m_held.has_value(); }
    // The answer leaves: the guard goes (the leave is not asked about again) and the navigation
    // it held back is carried out. False when it held none: the caller leaves by its own step
    // back.
    bool release();

private:
    bool decide(const Router::LeaveRequest& request);

    QPointer<Router> m_router;
    QPointer<QObject> m_owner;
    Hooks m_hooks;
    std::optional<Router::LeaveRequest> m_held;
    // True while the guard itself asks, so that the question is known to be the guard's.
    bool m_asking = false;
};
