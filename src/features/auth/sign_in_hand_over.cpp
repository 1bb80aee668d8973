/*
 * Carries a finished sign-in through one of three exits: a loaded session context, a pending
 * onboarding, or a role home found without a session. run tries them in that order and returns at
 * the first that applies. Each exit that marks the user signed in first builds a PostAuthFlag,
 * whose destructor lowers the flag at the co_return or on an exception.
 */
#include "features/auth/sign_in_hand_over.h"

#include "app/app_services.h"
#include "app/auth_state.h"
#include "routing/post_auth_navigation.h"
#include "routing/context_utils.h"
#include "routing/role_based_navigation.h"
#include "routing/router.h"

namespace {

// Lowers the post-sign-in flag however the hand-over ends.
struct PostAuthFlag {
    explicit PostAuthFlag(QPointer<AuthState> state) : m_state(std::move(state))
    {
        if (m_state) m_state->setPostAuthInProgress(true);
    }
    ~PostAuthFlag()
    {
        if (m_state) m_state->setPostAuthInProgress(false);
    }
    // A copy's destructor would lower the flag while the original still needs it.
    PostAuthFlag(const PostAuthFlag&) = delete;
    PostAuthFlag& operator=(const PostAuthFlag&) = delete;
    // Turns null if the state is destroyed during a wait; the destructor then does nothing.
    QPointer<AuthState> m_state;
};

} // namespace

QString SignInHandOver::sessionUnavailableText() { return QStringLiteral("I couldn't load your account. Please try again."); }

QCoro::Task<SignInHandOver::Result> SignInHandOver::run(QPointer<QObject> page, Options options)
{
    // The root's sign-in state, taken before the waits (the root may go meanwhile).
    QPointer<AuthState> signInState;
    if (options.root) signInState = &options.root->authState();
    const std::optional<SessionContext> session = co_await options.fetch();

    if (session) {
        // Raised before setAuthenticated and held in the coroutine frame across the wait below,
        // until handlePostAuth is through.
        PostAuthFlag flag(signInState);
        if (signInState) signInState->setAuthenticated(true);
        if (page) co_await PostAuthNavigation::handlePostAuth(page, options.root, *session);
        co_return Result::navigated;
    }

    if (!options.roleHomeFallback) co_return page ? Result::sessionUnavailable : Result::pageGone;

    const bool pending = options.user && options.user->onboardingStatus == QLatin1String("PENDING");
    if (pending) {
        PostAuthFlag flag(signInState);
        if (signInState) signInState->setAuthenticated(true);
        ContextUtils::safeNavigate(page, options.root ? options.root->held<Router>() : nullptr,
                                   RoleBasedNavigation::onboardingEntryLocation);
        co_return Result::navigated;
    }

    // The role home without the session context: a remembered team still has one. "/login"
    // means nobody knows where this user belongs.
    if (!options.root) co_return Result::pageGone;
    const std::optional<QString> home = co_await RoleBasedNavigation::getHomeRoute(*options.root, page);
    // Page and answer are checked after the wait and before any marking, so leaving here keeps the
    // sign-in state as it was.
    if (!page || !home) co_return Result::pageGone;
    if (*home == QLatin1String("/login")) co_return Result::sessionUnavailable;
    PostAuthFlag flag(signInState);
    if (signInState) signInState->setAuthenticated(true);
    ContextUtils::safeNavigate(page, options.root ? options.root->held<Router>() : nullptr, *home);
    co_return Result::navigated;
}
