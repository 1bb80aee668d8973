/*
 * Drives the audit list page: it loads past reports and competitors together, keeps the period and
 * the competitors chosen for the next audit, and sends the request that starts one. start
 * registers the screen snapshot and makes the first load; a successful request leads to another
 * load, and a generation number lets only the newest load write its result. The choice is a set of
 * owner ids, not of rows, and the chips, the select-all label and the request all read that one
 * set. Coroutines test a QPointer after their waits, since the page may be gone by then.
 */
#include "features/reports/audit_page_controller.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "features/reports/audit_analysis.h"
#include "features/reports/audit_screen_environment.h"
#include "routing/router.h"
#include "services/audit_service.h"
#include "services/auth_service.h"
#include "services/team_context_access.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"
#include "view_models/team_context_view_model.h"

#include <QLocale>
#include <algorithm>
#include <QPointer>

namespace {

// Zero means "not a preset" and makes selectPreset ignore the call; "custom" is among those and
// goes through chooseCustom.
qint64 auditPresetDays(const QString& range)
{
    if (range == QLatin1String("7d")) return 7;
    if (range == QLatin1String("14d")) return 14;
    if (range == QLatin1String("30d")) return 30;
    return 0;
}

// Splits the statuses just as audit_analysis::statusTone does, so a card's label and colour agree;
// a new status has to be added to both.
QString auditCardStatusLabel(const QString& status)
{
    if (status == QLatin1String("COMPLETED")) return QStringLiteral("Completed");
    if (status == QLatin1String("FAILED")) return QStringLiteral("Failed");
    return QStringLiteral("Processing");
}

// Only the identity, period and scope of a report go into the snapshot; its summary and analysis
// stay out.
Json auditSnapshotReport(const AuditReport& r)
{
    Json out = Json::object();
    json::put(out, "id", r.id);
    json::put(out, "status", r.status);
    json::put(out, "startDate", json::isoString(r.startDate));
    json::put(out, "endDate", json::isoString(r.endDate));
    out["platforms"] = json::fromStringList(r.platforms);
    out["includeCompetitors"] = r.includeCompetitors;
    out["userCount"] = r.userCount;
    json::put(out, "createdAt", json::isoString(r.createdAt));
    return out;
}

} // namespace

AuditPageController::AuditPageController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
    , m_toasts(services.toasts())
{
    // Both ends come from one reading of the clock, so the first period is exactly 30 days of
    // 86,400 seconds, 2,592,000 in all.
    m_end = now();
    m_start = m_end.addSecs(-30 * 86400);
}

// The registrar holds a callback into this page, so it goes while the members that callback reads
// are still alive.
AuditPageController::~AuditPageController() { m_screenContext.reset(); }

QDateTime AuditPageController::now() const
{
    return m_services ? m_services->clock().now() : QDateTime::currentDateTime();
}

QString AuditPageController::dateText(const QDateTime& date)
{
    // The day is the local one: a time of 23:30 UTC shows as the next day in a zone two hours
    // ahead. The month names are English whatever the system language.
    return QLocale(QLocale::English).toString(date.toLocalTime().date(), QStringLiteral("MMM d, yyyy"));
}

// The dates are taken as they stand, with no change to local time. The year is printed once, from
// the end date, so a period from December to January carries the year of its January.
QString AuditPageController::cardPeriod(const AuditReport& report)
{
    const QLocale english(QLocale::English);
    return english.toString(report.startDate.date(), QStringLiteral("MMM d")) + QStringLiteral(" — ")
        + english.toString(report.endDate.date(), QStringLiteral("MMM d")) + QStringLiteral(", ")
        + QString::number(report.endDate.date().year());
}

AuditPageController::ViewState AuditPageController::viewState() const
{
    // Loading comes first, so a reload hides the cards of the previous load until it ends.
    if (m_loading) return ViewState::Loading;
    return m_reports.isEmpty() ? ViewState::Empty : ViewState::List;
}

QVariantList AuditPageController::reportCards() const
{
    QVariantList out;
    for (const AuditReport& r : m_reports) {
        QStringList platforms;
        for (const QString& p : r.platforms) platforms << p.toLower();
        // Texts that do not apply are sent empty, not left out: the user count when it is not
        // above 1, and a missing summary.
        out.append(QVariantMap{{QStringLiteral("reportId"), r.id},
                               {QStringLiteral("statusLabel"), auditCardStatusLabel(r.status)},
                               {QStringLiteral("statusTone"), static_cast<int>(audit_analysis::statusTone(r.status))},
                               {QStringLiteral("period"), cardPeriod(r)},
                               {QStringLiteral("userCount"), r.userCount > 1 ? QString::number(r.userCount) : QString()},
                               {QStringLiteral("summary"), r.displaySummary().value_or(QString())},
                               {QStringLiteral("platforms"), platforms}});
    }
    return out;
}

QVariantList AuditPageController::competitorChips() const
{
    QVariantList out;
    for (const Competitor& c : m_competitors) {
        // There is one chip per row, but the selection goes by owner: an owner listed on two
        // platforms has two chips that switch together.
        out.append(QVariantMap{{QStringLiteral("ownerId"), c.competitorUserId},
                               {QStringLiteral("name"), c.name},
                               {QStringLiteral("platform"), c.platform.toLower()},
                               {QStringLiteral("selected"), m_selected.contains(c.competitorUserId)}});
    }
    return out;
}

// Keeps the order of first appearance: rows of A, B, A give A, B.
QStringList AuditPageController::distinctOwnerIds() const
{
    QStringList out;
    for (const Competitor& c : m_competitors) {
        if (!out.contains(c.competitorUserId)) out << c.competitorUserId;
    }
    return out;
}

QString AuditPageController::selectAllLabel() const
{
    const QStringList owners = distinctOwnerIds();
    const bool all = std::all_of(owners.cbegin(), owners.cend(), [this](const QString& id) { return m_selected.contains(id); });
    // all_of is true for an empty list, so without the second test a page with no competitors
    // would read "Deselect all".
    return all && !owners.isEmpty() ? QStringLiteral("Deselect all") : QStringLiteral("Select all");
}

void AuditPageController::setScreenEnvironment(ScreenContextPublisher::Environment environment)
{
    m_screenEnvironment = std::move(environment);
    m_screenEnvironmentSet = true;
}

std::optional<ScreenSnapshot> AuditPageController::buildScreenSnapshot() const
{
    ScreenSnapshot s;
    s.source = QStringLiteral("audit");
    s.capturedAt = json::isoString(now().toUTC());

    ScreenSnapshotModule controls;
    controls.moduleId = QStringLiteral("audit.controls");
    controls.title = QStringLiteral("Audit controls");
    controls.itemCount = 1;
    controls.summary = QStringLiteral("Range ") + m_range + QStringLiteral(" · ") + QString::number(m_selected.size())
        + QLatin1Char('/') + QString::number(m_competitors.size()) + QStringLiteral(" competitors selected");
    json::put(controls.envelope, "range", m_range);
    json::put(controls.envelope, "startDate", json::isoString(m_start));
    json::put(controls.envelope, "endDate", json::isoString(m_end));
    controls.envelope["includeCompetitors"] = m_includeCompetitors;
    controls.envelope["competitorCount"] = m_competitors.size();
    controls.envelope["selectedCompetitorCount"] = m_selected.size();

    ScreenSnapshotModule reports;
    reports.moduleId = QStringLiteral("audit.reports");
    reports.title = QStringLiteral("Past audit reports");
    reports.itemCount = m_reports.size();
    reports.summary = m_reports.isEmpty() ? QStringLiteral("No audits yet.")
                                          : QString::number(m_reports.size())
            + (m_reports.size() == 1 ? QStringLiteral(" report") : QStringLiteral(" reports"));
    Json items = Json::array();
    for (const AuditReport& r : m_reports) items.push_back(auditSnapshotReport(r));
    reports.envelope["reports"] = std::move(items);

    s.modules = {controls, reports};
    return s;
}

void AuditPageController::start()
{
    if (m_started) return;
    m_started = true;
    if (!m_screenEnvironmentSet && m_services) m_screenEnvironment = auditScreenEnvironment(*m_services);
    // The builder is a callback, so a snapshot shows the page as it is when the callback runs, not
    // as it was at start.
    m_screenContext = std::make_unique<ScreenContextRegistrar>(m_screenEnvironment, [this] { return buildScreenSnapshot(); });
    m_screenContext->start();
    refresh();
}

void AuditPageController::refresh()
{
    // Set and announced before the reads begin, so the view shows the loading state at once.
    m_loading = true;
    Q_EMIT loadChanged();
    detach(load(++m_generation), QStringLiteral("[AuditPage] load"));
}

QCoro::Task<void> AuditPageController::load(int generation)
{
    QPointer<AuditPageController> self(this);
    if (!m_services) co_return;
    // Both services live in the coroutine's frame, so they last through the waits even if the page
    // is destroyed meanwhile.
    AuditService audits(m_services->http());
    CompetitorService competitors(m_services->http());
    // Both reads start here and run side by side; neither throws.
    auto reportsTask = audits.getReports(now());
    auto competitorsTask = competitors.getCompetitors();
    QList<AuditReport> reports = co_await std::move(reportsTask);
    QList<Competitor> rows = co_await std::move(competitorsTask);
    // An older load leaves the loading flag alone too; the newest one clears it. Both lists are
    // replaced after this single test, so they come from the same load.
    if (!self || generation != m_generation) co_return;
    m_reports = std::move(reports);
    m_competitors = std::move(rows);
    // Each load starts again with every competitor selected, whatever was deselected before.
    // Repeated owner ids fall together in the set.
    m_selected.clear();
    for (const Competitor& c : m_competitors) m_selected.insert(c.competitorUserId);
    m_loading = false;
    Q_EMIT competitorsChanged();
    Q_EMIT loadChanged();
}

void AuditPageController::selectPreset(const QString& range)
{
    const qint64 days = auditPresetDays(range);
    if (days == 0) return;
    // The clock is read again at each choice, so "7d" means the 604,800 seconds up to this moment,
    // not up to when the page opened.
    m_end = now();
    m_start = m_end.addSecs(-days * 86400);
    m_range = range;
    m_customShown = false;
    Q_EMIT periodChanged();
}

void AuditPageController::chooseCustom()
{
    // The dates are left as they are, so the custom fields start from the period chosen last.
    m_range = QStringLiteral("custom");
    m_customShown = true;
    Q_EMIT periodChanged();
}

void AuditPageController::setCustomStart(const QDateTime& date)
{
    // An invalid date is dropped without a signal, and the last good one stays in force.
    if (!date.isValid()) return;
    m_start = date;
    Q_EMIT periodChanged();
}

void AuditPageController::setCustomEnd(const QDateTime& date)
{
    if (!date.isValid()) return;
    m_end = date;
    Q_EMIT periodChanged();
}

void AuditPageController::toggleIncludeCompetitors()
{
    // The selection is kept while competitors are off, so switching them on again brings it back.
    m_includeCompetitors = !m_includeCompetitors;
    Q_EMIT competitorsChanged();
}

void AuditPageController::toggleCompetitor(const QString& ownerId)
{
    // remove tells whether the id was there, so one call both tests and clears; only an id that
    // was absent is added.
    if (!m_selected.remove(ownerId)) m_selected.insert(ownerId);
    Q_EMIT competitorsChanged();
}

void AuditPageController::toggleSelectAll()
{
    // Decided by the label itself, so the action is the one the button names. With one of three
    // owners selected the label reads "Select all", and the other two are added.
    if (selectAllLabel() == QLatin1String("Deselect all")) {
        m_selected.clear();
    } else {
        for (const QString& id : distinctOwnerIds()) m_selected.insert(id);
    }
    Q_EMIT competitorsChanged();
}

std::optional<QString> AuditPageController::effectiveUserId() const
{
    if (!m_services) return std::nullopt;
    // A team leader's id comes before the user's own. The cast gives null when there is no team
    // context or it is of another type, and the search goes on.
    if (auto* team = dynamic_cast<TeamContextViewModel*>(m_services->teamContext())) {
        if (team->currentLeaderId() && !team->currentLeaderId()->isEmpty()) return team->currentLeaderId();
    }
    // Once a reader is set its answer is final, even when it is none; the signed-in user is then
    // not asked.
    if (m_userIdReader) return m_userIdReader();
    const std::optional<User>& user = m_services->auth().currentUser();
    if (user && !user->id.isEmpty()) return user->id;
    return std::nullopt;
}

void AuditPageController::triggerAudit()
{
    // A second press while a request is under way is ignored. The flag is raised only after a user
    // id is found, so a press without one leaves the button usable.
    if (m_triggering) return;
    const std::optional<QString> userId = effectiveUserId();
    if (!userId) return;
    m_triggering = true;
    Q_EMIT triggeringChanged();
    detach(runTrigger(*userId), QStringLiteral("[AuditPage] trigger"));
}

// The id is taken by value because the caller's copy is gone once the coroutine first waits.
QCoro::Task<void> AuditPageController::runTrigger(QString userId)
{
    QPointer<AuditPageController> self(this);
    // Three cases reach the service: none when competitors are off or there are no rows, an empty
    // list when they are on but nobody is selected, and otherwise the selected ids.
    std::optional<QStringList> competitorIds;
    if (m_includeCompetitors && !m_competitors.isEmpty()) {
        QStringList ids;
        // In the rows' order, so the request reads the same each time.
        for (const QString& id : distinctOwnerIds()) {
            if (m_selected.contains(id)) ids << id;
        }
        competitorIds = ids;
    }
    if (!m_services) co_return;
    AuditService audits(m_services->http());
    // The period goes out as local calendar days, the same days dateText shows; the time of day is
    // dropped.
    auto task = audits.triggerAudit({userId}, m_start.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")),
                                    m_end.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd")), m_includeCompetitors, competitorIds);
    const AuditTriggerResult result = co_await std::move(task);
    if (!self) co_return;
    // Cleared before the result is looked at, so success and failure both free the button.
    m_triggering = false;
    Q_EMIT triggeringChanged();
    if (result.success) {
        m_toasts.show(QStringLiteral("Audit started"), QStringLiteral("You'll be notified when it's ready."), ToastVariant::success);
        // Reloads the list so that the new audit can appear in it; this also resets the selection.
        refresh();
    } else {
        m_toasts.show(result.message.value_or(QStringLiteral("Failed to start audit")), {}, ToastVariant::error);
    }
}

void AuditPageController::openReport(const QString& reportId)
{
    // With no router held, opening a report does nothing.
    if (Router* router = m_services ? m_services->held<Router>() : nullptr) {
        router->push(QStringLiteral("/audit/") + pathSegment(reportId));
    }
}
