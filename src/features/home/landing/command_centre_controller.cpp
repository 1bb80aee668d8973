/*
 * Feeds the command centre page and carries out what the user taps on it. Cards are not stored:
 * each read and each tap gathers fresh inputs from the access functions, the counts bus and the
 * loaded platforms, and rebuilds the lists. start subscribes to the sources and launches two
 * independent loads, which report through cardsChanged and auditChanged. A tap comes back as an
 * index, is resolved to a row and goes through run, which navigates, shows a toast or asks the
 * page to confirm a flow. Work that waits on an answer holds a QPointer to the controller and
 * checks it before touching members.
 */
#include "features/home/landing/command_centre_controller.h"

#include "routing/page_navigation.h"
#include "app/app_services.h"
#include "app/toast_queue.h"
#include "routing/permission_utils.h"
#include "routing/role_based_navigation.h"
#include "services/connected_accounts_client.h"
#include "services/audit_service.h"
#include "services/auth_service.h"
#include "features/dashboard/data/menu_counts_bus.h"
#include "core/onboarding/onboarding_reset_client.h"
#include "net/dio_client.h"
#include "services/request_failure.h"
#include "features/dashboard/data/dashboard_root.h"
#include "state/floating_composer_metrics.h"
#include "theme/ui/elegant/elegant_loading_controller.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/log_categories.h"

namespace {

// The tap kind and route are not published; the page hands back only an index. A missing chip
// becomes an invalid QVariant, which QML sees as undefined, so it stays distinct from a number.
QVariantMap rowMap(const ccc::Row& row)
{
    return {{QStringLiteral("label"), row.label},
            {QStringLiteral("icon"), row.iconAsset},
            {QStringLiteral("dot"), row.dot},
            {QStringLiteral("dotColor"), row.dotColor},
            {QStringLiteral("chip"), row.chip ? QVariant(*row.chip) : QVariant()}};
}

QVariantList rowMaps(const QList<ccc::Row>& rows)
{
    QVariantList out;
    for (const ccc::Row& row : rows) out << rowMap(row);
    return out;
}

// The functions look the root up at each call, so a change of team or role shows at the next read.
// They hold it through a QPointer: once it is gone, the permission checks get a null team context
// and the home route becomes "/login".
CommandCentreController::Access appAccess(AppServices* services)
{
    CommandCentreController::Access access;
    QPointer<AppServices> root(services);
    access.teamMember = [root] { return PermissionUtils::isTeamMember(root ? root->teamContext() : nullptr); };
    access.hasPermission = [root](const QString& key) {
        return PermissionUtils::hasPermission(root ? root->teamContext() : nullptr, key);
    };
    access.actingFor = [root] { return actingForLeaderName(root.data()); };
    access.commandSections = [root] {
        return menu_tables::filterMenuSectionsByPermission(menu_tables::commandCenterMenuSections(), root ? root->teamContext() : nullptr);
    };
    access.settingsSections = [root] {
        std::optional<QString> role;
        if (root && root->auth().currentUser()) role = root->auth().currentUser()->role;
        return menu_tables::filterMenuSectionsByPermission(menu_tables::settingsMenuSections(role), root ? root->teamContext() : nullptr);
    };
    access.homeRoute = [root] { return root ? RoleBasedNavigation::getHomeRouteSync(*root) : QStringLiteral("/login"); };
    return access;
}

} // namespace

CommandCentreController::CommandCentreController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_access(appAccess(&services))
    , m_copyOptions(new CopyOptionsController(services, this))
{
}

CommandCentreController::~CommandCentreController()
{
    // Cut here because QObject drops connections in its own destructor, which runs only after this
    // class's members are destroyed; a signal in between would reach a half-destroyed object.
    for (const auto& connection : m_connections) disconnect(connection);
}

void CommandCentreController::setAccess(Access access)
{
    m_access = std::move(access);
    // The cards, the banner gap and the acting-for name all read m_access and share this one
    // signal.
    Q_EMIT cardsChanged();
}

// An access function left unset counts as no sections or as false, so a partly filled Access
// works. Without services, countsLoaded stays false and "RIGHT NOW" has no rows.
ccc::Inputs CommandCentreController::inputs() const
{
    ccc::Inputs in;
    if (m_access.commandSections) in.commandSections = m_access.commandSections();
    if (m_access.settingsSections) in.settingsSections = m_access.settingsSections();
    in.teamMember = m_access.teamMember && m_access.teamMember();
    in.analyticsAccess = m_access.hasPermission && m_access.hasPermission(QStringLiteral("analytics_access"));
    if (m_services) {
        in.countsLoaded = DashboardRoot::menuCounts(*m_services).loaded();
        in.counts = DashboardRoot::menuCounts(*m_services).data();
    }
    in.connectedPlatforms = m_platforms;
    return in;
}

QVariantList CommandCentreController::rightNow() const
{
    const ccc::Inputs in = inputs();
    return rowMaps(ccc::rightNowRows(in.countsLoaded, in.counts));
}

QVariantList CommandCentreController::cards() const
{
    QVariantList out;
    for (const ccc::Card& card : ccc::cards(inputs())) {
        out << QVariantMap{{QStringLiteral("title"), card.title},
                           {QStringLiteral("kind"), card.kind == ccc::CardKind::audit ? int(AuditCard) : int(RowsCard)},
                           {QStringLiteral("rows"), rowMaps(card.rows)}};
    }
    return out;
}

CommandCentreController::AuditState CommandCentreController::auditState() const
{
    // Loading is tested first, because m_audit is also empty before the answer arrives and would
    // otherwise read as NoAudit.
    if (m_auditLoading) return AuditLoading;
    return m_audit ? LatestAudit : NoAudit;
}

QStringList CommandCentreController::auditPlatforms() const
{
    QStringList out;
    if (!m_audit) return out;
    for (const QString& platform : m_audit->platforms.mid(0, 2)) out << platform.toLower();
    return out;
}

qreal CommandCentreController::bottomPadding() const
{
    const qreal height = m_services ? m_services->composerMetrics().height() : 0;
    // A composer 80 high gives 120; with no measured height, or no services, the padding is a
    // fixed 160.
    return height > 0 ? height + 40 : 160;
}

void CommandCentreController::start()
{
    // A repeated call would connect the signals twice and repeat both loads. The flag is set only
    // when services exist.
    if (m_started || !m_services) return;
    m_started = true;
    MenuCountsBus& bus = DashboardRoot::menuCounts(*m_services);
    m_connections << connect(&bus, &MenuCountsBus::changed, this, &CommandCentreController::cardsChanged);
    // The counts load once per session; without this the page waited for another view to ask.
    bus.ensureLoaded();
    m_connections << connect(&m_services->composerMetrics(), &FloatingComposerMetrics::heightChanged, this,
                             &CommandCentreController::bottomPaddingChanged);
    // The controller comes in as a parameter, not a capture: parameters are copied into the
    // coroutine frame, while captures live in the lambda object, which is gone once start()
    // returns. QCoro runs a task at once up to its first wait, so self is still valid where the
    // client is built.
    auto platforms = [](QPointer<CommandCentreController> self) -> QCoro::Task<void> {
        ConnectedAccountsClient service(self->m_services->http());
        QSet<QString> found;
        try {
            found = co_await service.getConnectedPlatforms();
        } catch (const std::exception& e) {
            qCDebug(lcUi).noquote() << QStringLiteral("[CCC] Error loading connected platforms: ") + QString::fromUtf8(e.what());
            // After a failure m_platforms stays as it was, empty on the first load, so each row
            // but "Overview" carries the not-connected dot.
            co_return;
        }
        if (!self) co_return;
        self->m_platforms = found;
        Q_EMIT self->cardsChanged();
    };
    auto audit = [](QPointer<CommandCentreController> self, DioClient& http, QDateTime now) -> QCoro::Task<void> {
        AuditService service(http);
        std::optional<AuditReport> report;
        try {
            report = co_await service.getLatestReport(now);
        } catch (const std::exception& e) {
            // Unlike the platforms load, this one goes on after an error: the loading flag must
            // still be cleared, and the empty report then shows as NoAudit.
            qCDebug(lcUi).noquote() << QStringLiteral("[CCC] Error loading latest audit: ") + QString::fromUtf8(e.what());
        }
        if (!self) co_return;
        self->m_audit = report;
        self->m_auditLoading = false;
        Q_EMIT self->auditChanged();
    };
    detach(platforms(this), QStringLiteral("command centre platforms"));
    detach(audit(this, m_services->http(), m_services->clock().now()), QStringLiteral("command centre audit"));
    bus.ensureLoaded();
}

void CommandCentreController::navigate(const QString& location, bool push)
{
    navigatePage(m_navigate, m_services.get(), location, push);
}

void CommandCentreController::tapRightNow(int row)
{
    // Built anew from the current inputs, so the index is checked against the list as it is now,
    // which may be shorter than the one on screen.
    const ccc::Inputs in = inputs();
    const QList<ccc::Row> rows = ccc::rightNowRows(in.countsLoaded, in.counts);
    if (row >= 0 && row < rows.size()) run(rows.at(row));
}

void CommandCentreController::tapRow(int card, int row)
{
    const QList<ccc::Card> all = ccc::cards(inputs());
    if (card < 0 || card >= all.size() || row < 0 || row >= all.at(card).rows.size()) return;
    run(all.at(card).rows.at(row));
}

void CommandCentreController::tapAudit() { navigate(QStringLiteral("/audit"), true); }

void CommandCentreController::run(const ccc::Row& row)
{
    switch (row.tap) {
    case ccc::Tap::push: navigate(row.route, true); return;
    case ccc::Tap::action:
        // The named actions belong to the shell's menu (uploading the logs); here they open
        // nothing of their own.
        qCDebug(lcUi).noquote() << QStringLiteral("[CCC] Menu action: ") + row.route;
        return;
    case ccc::Tap::copyOptions: Q_EMIT copyOptionsRequested(); return;
    case ccc::Tap::notConnected: {
        if (!m_services) return;
        QPointer<CommandCentreController> self(this);
        // The text names the platform by the row's label, such as "YouTube", not by its route. The
        // button's callback holds a QPointer because the toast belongs to the services and can
        // outlast this page.
        m_services->toasts().show(QStringLiteral("Not connected"),
                                  QStringLiteral("Connect your ") + row.label + QStringLiteral(" account to see analytics."),
                                  ToastVariant::warning,
                                  {ToastAction{QStringLiteral("Connect"), [self] {
                                                   if (self) self->navigate(QStringLiteral("/settings/accounts"), true);
                                               }}});
        return;
    }
    case ccc::Tap::onboarding:
        // Nothing is reset yet; the work starts when the page calls confirm with this flow.
        Q_EMIT confirmRequested(RestartOnboarding, QStringLiteral("Restart Onboarding"),
                                QStringLiteral("This will restart onboarding from the beginning. All insights the system has "
                                               "built about you (introduction, research, narrative, news preferences) will be "
                                               "replaced with new data."),
                                QStringLiteral("Restart"));
        return;
    case ccc::Tap::logout:
        Q_EMIT confirmRequested(Logout, QStringLiteral("Logout"), QStringLiteral("Are you sure you want to logout?"),
                                QStringLiteral("Logout"));
        return;
    }
}

void CommandCentreController::confirm(Flow flow)
{
    if (flow == Logout) detach(logout(), QStringLiteral("command centre logout"));
    else detach(restartOnboarding(), QStringLiteral("command centre onboarding restart"));
}

QCoro::Task<void> CommandCentreController::logout()
{
    QPointer<CommandCentreController> self(this);
    // A replaced sign-out takes precedence over the auth service. With neither available the flow
    // goes straight to the login page.
    if (m_signOut) {
        auto task = m_signOut(QStringLiteral("user_manual_ccc"));
        co_await std::move(task);
    } else if (m_services) {
        auto task = m_services->auth().signOut(QStringLiteral("user_manual_ccc"));
        co_await std::move(task);
    }
    // Replaces the location instead of pushing, and runs only after the sign-out has finished. If
    // the sign-out throws, this line is not reached.
    if (self) self->navigate(QStringLiteral("/login"), false);
}

QCoro::Task<void> CommandCentreController::restartOnboarding()
{
    QPointer<CommandCentreController> self(this);
    // A second restart discards the previous loading controller. deleteLater puts the deletion off
    // to the event loop, and loadingChanged then moves the page to the new one.
    if (m_loading) m_loading->deleteLater();
    m_loading = m_services ? new ElegantLoadingController(*m_services, this) : nullptr;
    Q_EMIT loadingChanged();
    // Through the page's root's client; its engine is held by the call, so an answer that comes
    // after the page has gone ends normally.
    std::shared_ptr<HttpEngine> engine = m_services ? m_services->http().sharedEngine() : nullptr;
    if (!engine) co_return;
    try {
        // The engine is passed in as an argument so that this inner coroutine's frame owns a
        // reference to it for the whole request.
        auto reset = [](std::shared_ptr<HttpEngine> over) -> QCoro::Task<void> {
            auto call = OnboardingResetClient(std::move(over)).reset();
            co_await std::move(call);
        };
        auto task = withElegantLoading<void>(m_loading, QStringLiteral("Restarting onboarding..."), reset(std::move(engine)));
        co_await std::move(task);
    } catch (...) {
        // The page or its services may have gone during the wait, and then the failure is dropped
        // without a toast.
        if (!self || !self->m_services) co_return;
        self->m_services->toasts().show(QStringLiteral("Failed to restart onboarding"),
                                        friendlyFailureText(std::current_exception()), ToastVariant::error);
        co_return;
    }
    if (self) self->navigate(QStringLiteral("/onboarding"), false);
}

void CommandCentreController::dragEnded(qreal velocityX, qreal windowWidth)
{
    // Both limits exclude their own value: a speed of 600 in a window 839 wide goes home, but a
    // speed of exactly 500 or a width of 840 does not. Leftward drags have a negative speed and
    // fail the same test.
    if (windowWidth >= 840 || velocityX <= 500) return;
    goHome();
}

void CommandCentreController::goHome()
{
    // The fixed route is used only when no homeRoute function is set; an empty string returned by
    // one is passed on as it is.
    navigate(m_access.homeRoute ? m_access.homeRoute() : QStringLiteral("/unified-home"), false);
}
