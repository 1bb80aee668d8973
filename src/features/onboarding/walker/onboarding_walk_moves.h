#pragma once

// The moves the onboarding walk makes on its own: the hub ("/onboarding/walker") sending the user
// to a step's page, and a page sending the user back to the hub without the user asking (nothing
// to show, another module's turn). A server that keeps answering the same way turns these into a
// walk that sends the user back and forth between two routes without end; this stops it.
//
// Within one run of such moves, with no other navigation between them, the same move (from one
// route to another) is made at most kMaxRepeats times: the hub is refused the next one and shows
// why instead of moving. A page's move back to the hub is only counted, never refused, so the
// walk always stops on the hub. Any navigation that is not the move just counted (the user's own,
// a redirect elsewhere) starts the count afresh, and so does forget() (the user acted on the hub).

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>

#include <optional>

class Router;

// The counting alone, without the router.
class WalkMoveCount {
public:
    static constexpr int kMaxRepeats = 2;

    // Counts the move; false (and nothing counted) when it was made kMaxRepeats times already.
    bool allow(const QString& from, const QString& to);
    // Counts the move whatever the count.
    void note(const QString& from, const QString& to);
    void forget() { m_counts.clear(); }

private:
    QHash<QString, int> m_counts;
};

class OnboardingWalkMoves : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kStuckTitle = "I got stuck moving between two onboarding steps.";
    static constexpr const char* kStuck =
        "I stopped here so you aren't sent back and forth. Go back a step, or try again.";

    // Whether the hub may move on its own from `from` to `to` now; counts the move when it may.
    // Call it right before the move, with the router that makes it.
    bool allow(Router& router, const QString& from, const QString& to);
    // A page's own move back to the hub, right before it is made: counted, never refused.
    void note(Router& router, const QString& from, const QString& to);
    void forget();

private:
    void watch(Router& router);
    void routeChanged();

    WalkMoveCount m_count;
    QPointer<Router> m_router;
    // Where the move just counted goes: the navigation that arrives there keeps the count.
    std::optional<QString> m_expected;
};
