/*
 * Builds the drawer's rows as maps for QML and carries out what a row asks for: delayed
 * navigation, opening a web page or signing out. The services come from the root that of() stores
 * in the model. Signing out runs as a detached coroutine that reports through signOutFinished,
 * while the other actions return quietly without a root.
 */
#include "widgets/shell/app_drawer.h"

#include "app/app_services.h"
#include "app/navigator.h"
#include "app/toast_queue.h"
#include "config/env_config.h"
#include "routing/role_based_navigation.h"
#include "services/auth_service.h"
#include "utils/async.h"
#include "utils/log_categories.h"
#include "utils/url_opener.h"
#include "theme/view_services.h"

#include <QTimer>

#include <stdexcept>

namespace {
QVariantMap drawerRow(const QString& label, const QString& icon, const QString& route)
{
    return {{QStringLiteral("label"), label}, {QStringLiteral("icon"), icon}, {QStringLiteral("route"), route}};
}

// The guarded pointers are taken by value, so they live in the coroutine's frame and turn null if
// the model or the root is destroyed while the sign-out is suspended.
QCoro::Task<void> drawerSignOut(QPointer<AppDrawerModel> self, QPointer<AppServices> root)
{
    QPointer<AuthService> auth(root ? &root->auth() : nullptr);
    bool ok = true;
    try {
        // A missing service takes the same path as a failed sign-out, so signOutFinished(false) is
        // still emitted.
        if (!auth) throw std::runtime_error("no session service");
        co_await auth->signOut(QString::fromLatin1(AppDrawerModel::kSignOutReason));
        qCDebug(lcUi) << "Sign out completed, navigating to login.";
    } catch (const std::exception& e) {
        qCDebug(lcUi).noquote() << QStringLiteral("[AppDrawer] signOut failed: ") + QString::fromUtf8(e.what());
        ok = false;
    }
    // With the model gone there is no signal, no toast and no navigation.
    if (!self) co_return;
    Q_EMIT self->signOutFinished(ok);
    if (!ok) {
        if (root) root->toasts().show(QStringLiteral("Logout failed"), QStringLiteral("Please try again."), ToastVariant::error);
        co_return;
    }
    // The zero timer lets the current call stack unwind first. The model is its context object, so
    // destroying the model before then cancels the navigation.
    QTimer::singleShot(0, self.data(), [root] {
        if (AppNavigator* navigator = root ? root->navigator() : nullptr) navigator->go(QStringLiteral("/login"));
    });
}
} // namespace

QVariantList AppDrawerModel::navigationRows() const
{
    AppServices* root = m_services;
    const QString home = root ? RoleBasedNavigation::getHomeRouteSync(*root) : QStringLiteral("/login");
    QVariantList rows{drawerRow(QStringLiteral("Home"), QStringLiteral("home"), home),
                      drawerRow(QStringLiteral("Updates"), QStringLiteral("updates"), QStringLiteral("/updates"))};
    // Without a root none of the guarded rows appear, and Home then leads to "/login". The order
    // of the calls is the order of the rows.
    const auto guarded = [&rows, root](const char* label, const char* icon, const char* route) {
        const QString path = QString::fromLatin1(route);
        if (root && RoleBasedNavigation::canAccessRoute(*root, path))
            rows.append(drawerRow(QString::fromLatin1(label), QString::fromLatin1(icon), path));
    };
    guarded("Office", "office", "/office");
    guarded("Goals", "target", "/goals");
    guarded("Content", "conversation", "/content");
    rows.append(drawerRow(QStringLiteral("Profile"), QStringLiteral("profile"), QStringLiteral("/profile")));
    return rows;
}

QVariantList AppDrawerModel::legalRows()
{
    const auto row = [](const char* label, char32_t glyph, const QString& url) {
        return QVariantMap{{QStringLiteral("label"), QString::fromLatin1(label)},
                           {QStringLiteral("glyph"), QString::fromUcs4(&glyph, 1)},
                           {QStringLiteral("url"), url}};
    };
    // Lucide's shield-check, scale and info stand for the three pages.
    return {row("Privacy Policy", 0xe1ff, BrandConfig::legalPageUrl(QStringLiteral("privacy"))),
            row("Terms of Use", 0xe212, BrandConfig::legalPageUrl(QStringLiteral("terms"))),
            row("About", 0xe0fe, BrandConfig::legalPageUrl(QStringLiteral("about")))};
}

AppDrawerModel& AppDrawerModel::of(AppServices& services)
{
    // The stored root is set again on each call, so a model obtained here has its services before
    // anyone uses it.
    AppDrawerModel& model = services.made<RootMade<AppDrawerModel>>().object;
    model.m_services = &services;
    return model;
}

AppDrawerModel* AppDrawerModel::create(QQmlEngine* engine, QJSEngine*) { return rootSingleton<AppDrawerModel>(engine); }

void AppDrawerModel::navigateAfterClose(const QString& route)
{
    QPointer<AppNavigator> router(m_services ? m_services->navigator() : nullptr);
    if (!router) return;
    // The navigator is the timer's context, not the drawer model: the navigation is dropped if the
    // navigator goes within the delay, and is unaffected if the model does.
    QTimer::singleShot(kNavigationDelayMs, router.data(), [router, route] {
        if (router) router->go(route);
    });
}

void AppDrawerModel::openExternal(const QString& url)
{
    // Strict parsing makes a malformed address invalid instead of correcting it, and the test
    // below then shows the toast without calling the opener.
    const QUrl parsed(url, QUrl::StrictMode);
    if (!m_services) return; // its root is gone: nothing to open it with, nowhere to tell
    if (!parsed.isValid() || !m_services->urls().openExternal(parsed))
        m_services->toasts().show(QStringLiteral("Could not open link"), {}, ToastVariant::error);
}

void AppDrawerModel::signOut()
{
    detach(drawerSignOut(QPointer<AppDrawerModel>(this), QPointer<AppServices>(m_services)), QStringLiteral("AppDrawerModel.signOut"));
}
