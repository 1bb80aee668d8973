/*
 * Loads one report by the id taken from the route and republishes its decided layout as property
 * values for the page. The route arguments have to be set first, then start() sets up the snapshot
 * context and launches load(); retry() can launch it again after a failure. load() writes the
 * layout, the report and the loading and failure flags, and stateChanged makes the page read them
 * again through the row getters, which build a fresh list on each call.
 */
#include "features/reports/report_detail_controller.h"

#include "routing/router.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "theme/screen_environment.h"

#include <QPointer>

ReportDetailController::ReportDetailController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
    , m_service(services.http(), services.clock())
{
}

// Members are destroyed in reverse order of declaration, so m_report would go before
// m_screenContext, whose serializeLoaded callback reads it. Resetting here ends the context while
// the report is still alive.
ReportDetailController::~ReportDetailController() { m_screenContext.reset(); }

QDateTime ReportDetailController::now() const { return m_services ? m_services->clock().now() : QDateTime::currentDateTime(); }

void ReportDetailController::setRouteArguments(const QVariantMap& arguments)
{
    m_routeArguments = arguments;
    // Only stores the id: a change after start() does not load again by itself. A missing
    // "reportId" gives an empty id.
    m_id = arguments.value(QStringLiteral("reportId")).toString();
    Q_EMIT routeChanged();
}

ReportDetailController::Body ReportDetailController::body() const
{
    // Loading wins over the other flags, and m_loading starts out true, so the page shows Loading
    // even before start() runs.
    if (m_loading) return Body::Loading;
    return !m_failed && m_report ? Body::Report : Body::Error;
}

QVariantList ReportDetailController::goalRows() const
{
    QVariantList out;
    for (const auto& row : m_view.goals)
        out << QVariantMap{{"name", row.name},         {"statusLabel", row.statusLabel}, {"metricLine", row.metricLine},
                           {"daysLabel", row.daysLabel}, {"showsSecondLine", row.showsSecondLine}, {"tone", row.tone},
                           {"accented", row.accented},   {"route", row.route}};
    return out;
}

QVariantList ReportDetailController::noteRows() const
{
    QVariantList out;
    for (const auto& row : m_view.notes) out << QVariantMap{{"title", row.title}, {"snippet", row.snippet}, {"route", row.route}};
    return out;
}

QVariantList ReportDetailController::mentionRows() const
{
    QVariantList out;
    for (const auto& row : m_view.mentions)
        out << QVariantMap{{"title", row.title},
                           {"snippet", row.snippet},
                           {"sentiment", row.sentiment},
                           {"sentimentTone", row.sentimentTone},
                           {"route", row.route}};
    return out;
}

QVariantList ReportDetailController::touchedRows() const
{
    QVariantList out;
    for (const auto& row : m_view.touched)
        out << QVariantMap{{"name", row.name},         {"relationshipLabel", row.relationshipLabel},
                           {"relationshipTone", row.relationshipTone}, {"headline", row.headline},
                           {"bullets", row.bullets},   {"untracked", row.untracked}};
    return out;
}

QVariantList ReportDetailController::actionRows() const
{
    QVariantList out;
    for (const auto& row : m_view.actions)
        out << QVariantMap{{"chipLabel", row.chipLabel}, {"tone", row.tone}, {"accented", row.accented},
                           {"title", row.title},         {"rationale", row.rationale}};
    return out;
}

std::optional<ScreenSnapshot> ReportDetailController::buildSnapshot() const
{
    return m_screenContext ? m_screenContext->buildSnapshot() : std::nullopt;
}

void ReportDetailController::setScreenEnvironment(ScreenContextPublisher::Environment environment)
{
    // Has to come before start(), which hands the environment to the context once and fills in the
    // routed one only when none was set.
    m_screenEnvironment = std::move(environment);
    m_screenEnvironmentSet = true;
}

void ReportDetailController::start()
{
    if (m_started) return;
    m_started = true;
    if (!m_screenEnvironmentSet && m_services) {
        m_screenEnvironment = routedScreenEnvironment(*m_services);
    }
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("reports.detail");
    if (m_services) host.now = rootNow(*m_services);
    // Runs whenever the context asks, not here, so it reads m_report at that moment and gives
    // nothing until a load has succeeded.
    host.serializeLoaded = [this]() -> std::optional<Json> {
        if (!m_report) return std::nullopt;
        return report_detail_view::serialize(*m_report);
    };
    m_screenContext = std::make_unique<SingleEntityScreenContext>(m_screenEnvironment, std::move(host));
    m_screenContext->start();
    detach(load(), QStringLiteral("[ReportDetailPage] load"));
}

void ReportDetailController::retry()
{
    // While a load runs body() is Loading, so a second tap cannot start another one beside it.
    if (!m_started || body() != Body::Error) return;
    detach(load(), QStringLiteral("[ReportDetailPage] load"));
}

void ReportDetailController::open(const QString& route)
{
    if (route.isEmpty() || !m_services) return;
    if (Router* r = m_services->held<Router>()) r->push(route);
}

QCoro::Task<void> ReportDetailController::load()
{
    QPointer<ReportDetailController> self(this);
    // Each load takes its own number, so a reply that arrives after a newer load has begun finds a
    // different number and is dropped.
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_failed = false;
    Q_EMIT stateChanged();
    try {
        auto task = m_service.getReport(m_id);
        ReportDetail report = co_await std::move(task);
        // The controller may have been destroyed during the await, so self is tested before
        // m_loadGeneration, which is itself a member.
        if (!self || generation != m_loadGeneration) co_return;
        // The layout is decided before the report is moved into m_report, as a moved-from report
        // could no longer be read.
        m_view = report_detail_view::decide(report, now());
        m_report = std::move(report);
        m_loading = false;
        Q_EMIT stateChanged();
    } catch (const std::exception&) {
        if (!self || generation != m_loadGeneration) co_return;
        m_failed = true;
        m_loading = false;
        Q_EMIT stateChanged();
    }
}
