#pragma once

// What the plan pages of onboarding share. When a page opens it chooses its engine once (the
// simulated onboarding backend's while one is installed, else the shared client's) and makes its
// walker client on it; the page makes its plan client on engine() the same moment. Each client
// holds the engine (shared), so a slot emptied while the page lives leaves nothing dangling.
//
// After every wait a step checks alive() and, for a read, that its generation is still the
// newest; a late answer for a closed page or an older read is dropped. Waits (the hand-off, the
// polls) run on the root's Clock, so tests move them by hand.
//
// Inside onboarding (a location under "/onboarding/") the page shows its back arrow and, after
// its commit, hands back to the walker 600 ms later; under a developer preview ("/_dev/...") it
// shows no back arrow and stays on its done card.

#include "features/onboarding/walker/onboarding_walker_page_controller.h"
#include "features/onboarding/plans/row_edit/row_edit_controller.h"

#include <QHash>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class DioClient;

class HttpEngine;

class PlanPageController : public OnboardingWalkerPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the plan pages' controllers")
    Q_PROPERTY(bool showBack READ showBack NOTIFY changed)
public:
    static constexpr int kHandOffMs = 600;
    static constexpr const char* kOnboardingPrefix = "/onboarding/";

    ~PlanPageController() override;

    // The back arrow is offered only inside onboarding.
    bool showBack() const { return inOnboarding(); }
    // Whether the current location's path begins with "/onboarding/".
    bool inOnboarding() const;

    // The back arrow: asks the walker to step back, ignores its answer and any failure, then
    // goes to the walker (while the page is open).
    Q_INVOKABLE void back();
    // A row editor for a row of the page, kept by `holder` (the view's editor item) and gone
    // with it.
    Q_INVOKABLE RowEditController* makeRowEditor(QObject* holder);

protected:
    PlanPageController(AppServices& services, QObject* parent = nullptr);

    // Chooses the engine and opens the page (the walker client, the foreground listener, the
    // router's location). Once.
    bool openPlan();
    // The engine chosen at opening; null before.
    const std::shared_ptr<HttpEngine>& engine() const { return m_engine; }

    // A new read begins: its generation, which makes every earlier one stale.
    int beginRead() { return ++m_readGeneration; }
    bool isNewest(int generation) const { return generation == m_readGeneration; }

    // Runs step after the delay on the root's clock, while the page is open.
    void after(std::chrono::milliseconds delay, std::function<void()> step);
    // 600 ms from now, while the page is open and still inside onboarding, goes to the walker.
    // Once per page; under a preview path nothing happens.
    void handOffToWalker();
    // Goes to the walker now, through the router's go.
    void goToWalker();

    // Goal names by id through the page's root's client (later goals of the same id win), read
    // on that root's clock. Names are decoration: a failed list gives none, never a failure. It
    // reads nothing of the page after its first wait, so the page may go while it runs.
    QCoro::Task<QHash<QString, QString>> readGoalNames(std::optional<int> take = std::nullopt) const;

private:
    std::shared_ptr<HttpEngine> m_engine;
    int m_readGeneration = 0;
    bool m_handingOff = false;
};
