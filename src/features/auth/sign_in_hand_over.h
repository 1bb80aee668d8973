#pragma once

#include "models/session_context.h"
#include "models/user.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class AppServices;
#include <optional>

// What every sign-in page does once the service has signed the user in: load the session
// context, mark the user signed in with the post-sign-in flag raised around it (so the
// router's redirect leaves the page in charge of the navigation), send the user on, and lower
// the flag again on every way out.
//
// When the session context cannot be loaded and no home can be worked out without it, the
// user is NOT marked signed in: the page offers a retry (or a clean sign-out) instead of
// leaving the user on a login form that silently does nothing.
class SignInHandOver {
public:
    enum class Result {
        navigated,          // the user was sent on (or the page closed after the sign-in was marked)
        sessionUnavailable, // nothing was marked; the page offers a retry
        pageGone,           // the page closed before anything was marked
    };

    using SessionFetch = std::function<QCoro::Task<std::optional<SessionContext>>()>;

    struct Options {
        SessionFetch fetch;
        // Without a session context: a user whose onboarding is "PENDING" goes to the
        // onboarding entry, anyone else to the role home when one can be found.
        bool roleHomeFallback = false;
        std::optional<User> user;
        // The page's root: the router it holds sends the user on.
        QPointer<AppServices> root;
    };

    // Throws what the steps throw; the post-sign-in flag is lowered before it does.
    static QCoro::Task<Result> run(QPointer<QObject> page, Options options);

    // The text a page shows when the session context could not be loaded.
    static QString sessionUnavailableText();
};
