/*
 * Runs the sign-in pages and the router over one test environment and supplies the server replies
 * and callback URLs they need. The constructor builds the pages, then the router, then starts
 * recording sign-in changes; the destructor undoes this in reverse. Between the two, runUntil
 * drives the event loop and fake clock together.
 */
#include "auth_pages_fixture.h"

#include "app/navigation_history.h"
#include "app/x_link_hijack_guard.h"
#include "config/env_config.h"
#include "utils/responsive_utils.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUrlQuery>

AuthPagesFixture::AuthPagesFixture()
{
    // The pages first: the router puts its first page on the stack as it starts.
    m_feature = std::make_unique<AuthFeature>(env.services());
    m_router = AppRouter::createRouter(env.services());
    // Connected last, so changes during construction are not recorded. The lambda holds this
    // without a context object, hence the stored handle.
    m_watch = QObject::connect(&env.services().authState(), &AuthState::changed, [this] {
        signInChanges.append({env.services().authState().loggedIn(), env.services().authState().postAuthInProgress()});
    });
}

AuthPagesFixture::~AuthPagesFixture()
{
    // Must come first, so that changes during teardown no longer reach the list.
    QObject::disconnect(m_watch);
    m_router.reset();
    m_feature.reset();
}

bool AuthPagesFixture::runUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > 10000) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // Moves by the latest requested delay, once per pass while a wait is pending.
        if (env.clock().pendingDelays() > 0) env.clock().advance(std::chrono::milliseconds(env.clock().requestedDelaysMs().back()));
    }
    return true;
}

QByteArray AuthPagesFixture::loginReply(const QString& onboardingStatus)
{
    QByteArray user = "{\"id\":\"u1\",\"email\":\"u1@example.test\",\"name\":\"User u1\"";
    // Left out entirely when empty; the status is inserted unescaped.
    if (!onboardingStatus.isEmpty()) user += ",\"onboardingStatus\":\"" + onboardingStatus.toUtf8() + "\"";
    user += "}";
    return "{\"user\":" + user + ",\"access_token\":\"acc-1\",\"refresh_token\":\"ref-1\",\"expires_in\":3600}";
}

QByteArray AuthPagesFixture::sessionReply()
{
    return "{\"status\":\"success\",\"data\":{\"userId\":\"u1\",\"hasOwnWorkspace\":true,"
           "\"ownWorkspace\":{\"onboardingComplete\":true},\"supporterOf\":[],\"teamMemberships\":[]}}";
}

void AuthPagesFixture::serveSession(bool available)
{
    server().route(QStringLiteral("GET"), QStringLiteral("/auth/me"),
                   available ? loopback::Reply::json(200, sessionReply())
                             : loopback::Reply::json(500, "{\"message\":\"down\"}"));
}

QUrl AuthPagesFixture::providerCallback(const QUrl& start, const QString& params)
{
    // A start URL with state=abc and params "code=1" end in "callback?code=1&state=abc". Params
    // must already be encoded.
    return QUrl(BrandConfig::callbackUrlScheme() + QStringLiteral("://callback?") + params + QStringLiteral("&state=")
                + QUrlQuery(start).queryItemValue(QStringLiteral("state")));
}

QString AuthPagesFixture::keepBrowserProfile(AppServices& root, const QString& folder)
{
    QFile cookie(QDir(folder).filePath(QStringLiteral("Cookies")));
    // The folder must exist, as opening creates only the file. On failure the root's profile stays
    // unchanged.
    if (!cookie.open(QIODevice::WriteOnly)) return {};
    cookie.close();
    WindowsAuthWebviewReset::profileOf(root) = folder;
    return cookie.fileName();
}
