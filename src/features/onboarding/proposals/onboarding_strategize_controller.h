#pragma once

// Behind the strategize page ("/onboarding/strategize", walker module "strategize"): the goals
// the user committed, one strategy setup session per goal, run one goal at a time. The user
// finishes a strategy in the goal's chat (the canvas reports it ratified), skips the goal, or
// takes a quick draft when the planning session is unavailable; once every goal is ratified or
// skipped, "Continue" commits the step through the strategize client and returns to the walker.
//
// A skip the server did not take says so under the header, for the goal it was meant for, with
// "Try again" sending the same skip once more; the goal's session stays as it was. One skip is
// on its way at a time.
//
// Session controllers belong to goals by goal id, not by list position: a refresh that reorders
// or inserts goals never hands one goal's chat to another. When the refresh after the page's
// own skip reports the goal skipped, its controller becomes skipped even while its chat is
// live, so that a skipped goal's chat can no longer ratify anything. The page disposes every
// controller it made, in the order it made them, when it goes.

#include "features/onboarding/walker/onboarding_walker_page_controller.h"
#include "features/onboarding/proposals/onboarding_strategize_api.h"
#include "features/onboarding/proposals/strategize/goal_session_controller.h"
#include "features/onboarding/proposals/strategize/setup_session_canvas.h"
#include "view_models/loaded.h"

#include <QHash>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

namespace strategize_page {

// What a goal's dot and chip say about it.
enum class GoalMark { Ratified, Skipped, Active, Planning, Ready };
GoalMark markOf(const StrategizeGoalEntry& entry, bool active);
// "Locked in", "Skipped", "Planning with you" (status "in_progress") or "Ready to plan".
QString statusLabel(const StrategizeGoalEntry& entry);

// What the session area shows for a controller's state.
enum class Body { Shimmer, Canvas, Error, Ratified, Skipped, FallbackAvailable, FallbackDone };
Body bodyFor(GoalSessionController::State state, bool hasConversation);

// The index of the first goal neither ratified nor skipped; -1 when none.
int firstUnresolved(const QList<StrategizeGoalEntry>& goals);
// "2 of 3 planned"; a skipped goal is not counted as planned but named after the count
// ("1 of 3 planned, 1 skipped"), so the chip never calls a skipped goal planned.
QString plannedText(int ratified, int skipped, int total);

} // namespace strategize_page

class OnboardingStrategizeController : public OnboardingWalkerPageController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(View view READ view NOTIFY changed)
    // One map per goal: goalId, name, vigilance, mark (a Mark), active, tooltip.
    Q_PROPERTY(QVariantList goals READ goals NOTIFY changed)
    Q_PROPERTY(int activeIndex READ activeIndex NOTIFY changed)
    Q_PROPERTY(GoalSessionController* activeSession READ activeSession NOTIFY changed)
    Q_PROPERTY(QString activeName READ activeName NOTIFY changed)
    Q_PROPERTY(bool activeVigilance READ activeVigilance NOTIFY changed)
    Q_PROPERTY(Mark activeMark READ activeMark NOTIFY changed)
    Q_PROPERTY(QString activeStatusLabel READ activeStatusLabel NOTIFY changed)
    Q_PROPERTY(bool activeCanSkip READ activeCanSkip NOTIFY changed)
    Q_PROPERTY(Body body READ body NOTIFY changed)
    Q_PROPERTY(QString bodyError READ bodyError NOTIFY changed)
    Q_PROPERTY(QString initialMessage READ initialMessage NOTIFY changed)
    // The conversation the session area's canvas shows ("" for none) and its goal.
    Q_PROPERTY(QString canvasConversationId READ canvasConversationId NOTIFY changed)
    Q_PROPERTY(QString canvasGoalId READ canvasGoalId NOTIFY changed)
    Q_PROPERTY(QString plannedText READ plannedText NOTIFY changed)
    Q_PROPERTY(bool plannedDone READ plannedDone NOTIFY changed)
    Q_PROPERTY(QString collapsedLine READ collapsedLine NOTIFY changed)
    Q_PROPERTY(bool headerCollapsed READ headerCollapsed NOTIFY changed)
    Q_PROPERTY(bool hasGoals READ hasGoals NOTIFY changed)
    Q_PROPERTY(bool allResolved READ allResolved NOTIFY changed)
    Q_PROPERTY(bool committing READ committing NOTIFY changed)
    Q_PROPERTY(bool canContinue READ canContinue NOTIFY changed)
    Q_PROPERTY(QString commitError READ commitError NOTIFY changed)
    // The failed skip of the active goal ("" for none), and whether a skip is on its way.
    Q_PROPERTY(QString skipError READ skipError NOTIFY changed)
    Q_PROPERTY(bool skipping READ skipping NOTIFY changed)
public:
    enum class View { Skeleton, LoadError, Ready };
    Q_ENUM(View)
    enum class Mark { LockedIn, SkippedGoal, ActiveGoal, PlanningGoal, ReadyToPlan };
    Q_ENUM(Mark)
    enum class Body { Shimmer, Canvas, SessionError, Ratified, Skipped, FallbackAvailable, FallbackDone, Nothing };
    Q_ENUM(Body)

    static constexpr const char* kCommitFailed = "Could not save your plans. Please try again.";
    static constexpr const char* kSkipFailed = "I couldn't skip this goal. Please try again.";
    explicit OnboardingStrategizeController(AppServices& services, QObject* parent = nullptr);
    ~OnboardingStrategizeController() override;

    View view() const;
    QVariantList goals() const;
    int activeIndex() const { return m_activeIndex; }
    GoalSessionController* activeSession() const;
    QString activeName() const;
    bool activeVigilance() const;
    Mark activeMark() const;
    QString activeStatusLabel() const;
    bool activeCanSkip() const;
    Body body() const;
    QString bodyError() const;
    QString initialMessage() const;
    QString canvasConversationId() const;
    QString canvasGoalId() const { return body() == Body::Canvas ? activeSession()->goalId() : QString(); }
    QString plannedText() const;
    bool plannedDone() const;
    QString collapsedLine() const;
    bool headerCollapsed() const { return m_headerCollapsed; }
    bool hasGoals() const { return !m_goals.isEmpty(); }
    int resolvedCount() const;
    bool allResolved() const;
    bool committing() const { return m_committing; }
    bool canContinue() const { return allResolved() && !m_committing; }
    QString commitError() const { return m_commitError.value_or(QString()); }
    QString skipError() const;
    bool skipping() const { return m_skipping; }

    // What the tests read: the goal's controller, when one was made.
    GoalSessionController* sessionFor(const QString& goalId) const { return m_sessions.value(goalId); }
    const QList<StrategizeGoalEntry>& goalEntries() const { return m_goals; }

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry() { loadGoals(); }
    Q_INVOKABLE void tapDot(int index);
    Q_INVOKABLE void toggleHeader();
    // "Skip for now" of the active goal's label: the view asks first (skipConfirmationRequested).
    Q_INVOKABLE void requestSkipActive();
    Q_INVOKABLE void confirmSkipActive();
    // "Skip this goal for now" after a quick draft: no confirmation.
    Q_INVOKABLE void skipGoal(const QString& goalId);
    // "Try again" of a failed skip: the same goal's skip once more.
    Q_INVOKABLE void retrySkip();
    // The canvas's finalised strategy for the goal.
    Q_INVOKABLE void goalRatified(const QString& goalId);
    // "Retry", "Try again" and "Plan this goal": reset, then start.
    Q_INVOKABLE void restartActive();
    Q_INVOKABLE void requestFallback();
    // The canvas reported its conversation missing.
    Q_INVOKABLE void healActive(const QString& goalId);
    Q_INVOKABLE void commit();
    // The planning chat of one conversation, made when the page's slot shows it; the one made
    // before is released and goes (a canvas serves one conversation).
    Q_INVOKABLE SetupSessionCanvasController* canvasFor(const QString& conversationId);

Q_SIGNALS:
    void skipConfirmationRequested();

private:
    // Each change of the goals' read: a load began, failed, or brought the goals.
    void goalsRead();
    void loadGoals();
    void activateGoal(int index);
    GoalSessionController* controllerFor(int index);
    QCoro::Task<void> refreshGoals(std::optional<QString> skippedId);
    void moveToFirstUnresolved(bool activate);
    const StrategizeGoalEntry* active() const;

    OnboardingStrategizeApi m_api;
    bool m_loading = true;
    std::optional<QString> m_loadError;
    QList<StrategizeGoalEntry> m_goals;
    int m_activeIndex = 0;
    QHash<QString, GoalSessionController*> m_sessions;
    QList<QPointer<GoalSessionController>> m_madeInOrder;
    QPointer<SetupSessionCanvasController> m_canvas;
    bool m_committing = false;
    std::optional<QString> m_commitError;
    bool m_skipping = false;
    std::optional<QString> m_failedSkipGoal; // the goal whose skip the server did not take
    bool m_headerCollapsed = false;
    // The goals to plan; a read a newer one overtook is dropped.
    Loaded<QList<StrategizeGoalEntry>> m_goalsRead{this, QStringLiteral("OnboardingStrategize"), [this] { goalsRead(); }};
};
