/*
 * Drives the reports page from one kind: fetch() picks the service call by m_kind, keeps the
 * answer in m_list or m_special, and the getters shape those rows into plain variant maps for QML.
 * The route arguments belong before start(), which registers the snapshot source and launches the
 * first load; retry() and runCompile() reuse the same fetch(). The shared state is the loading,
 * failed and compiling flags, plus a generation number that decides which of several overlapping
 * loads may write its result. Each coroutine watches the controller through a QPointer, because
 * the page can be destroyed while a request is still running.
 */
#include "features/reports/reports_page_controller.h"

#include "app/toast_queue.h"
#include "routing/router.h"
#include "services/record_fetch.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/path_segment.h"
#include "theme/screen_environment.h"

#include <QPointer>

namespace {

namespace rpv = reports_page_view;

// Subject and goal cards share this shape, so the page can draw both with one delegate. The key
// names are the contract with QML: renaming one here leaves the binding there undefined.
QVariantMap cardMap(const reports_page_view::Card& card)
{
    QVariantList strips;
    for (const auto& s : card.strips)
        strips << QVariantMap{{"label", s.label}, {"summary", s.summary}, {"live", s.live}, {"chevron", s.chevron}, {"reportId", s.reportId}};
    return {{"key", card.key}, {"title", card.title}, {"subtitle", card.subtitle}, {"strips", strips}};
}

// The enum's numeric value is the index, so the names must stay in the order of the
// SpecialReportStatus enumerators and a new enumerator needs its name here.
QString specialStatusName(SpecialReportStatus status)
{
    static const char* names[] = {"pending", "processing", "completed", "failed", "unknown"};
    return QLatin1String(names[static_cast<int>(status)]);
}

} // namespace

// Nothing is requested here; loading waits for start(). Since m_loading is initialised to true,
// body() answers Loading, not Empty, in the meantime.
ReportsPageController::ReportsPageController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
    , m_toasts(services.toasts())
    , m_service(services.http(), services.clock())
    , m_dossiers(services.http())
{
}

// The registrar holds a lambda that calls buildSnapshot(), which reads m_list and m_special. Those
// members are declared after it and would be destroyed before it, so it is dropped here while they
// still exist.
ReportsPageController::~ReportsPageController() { m_screenContext.reset(); }

// Sets the kind but starts no load: fetch() reads m_kind when it runs. Arguments without a "kind"
// give an empty name, which kindOfName() maps to subjects.
void ReportsPageController::setRouteArguments(const QVariantMap& arguments)
{
    m_routeArguments = arguments;
    m_kind = reports_page_view::kindOfName(arguments.value(QStringLiteral("kind")).toString());
    Q_EMIT routeChanged();
}

// The flags win over the rows, in this order: a retry after a failure has m_loading true and
// m_failed false and shows Loading, even if rows of an earlier load are still held. For subjects,
// Empty depends on the rows themselves, not on the grouping, so a list with only ungrouped
// subjects is still a List.
ReportsPageController::Body ReportsPageController::body() const
{
    if (m_loading) return Body::Loading;
    if (m_failed) return Body::Error;
    switch (m_kind) {
    case rpv::Kind::mentions:
    case rpv::Kind::socialMedia: return m_special.isEmpty() ? Body::Empty : Body::List;
    case rpv::Kind::subjects: return m_list.subjects.isEmpty() ? Body::Empty : Body::List;
    case rpv::Kind::goals: break;
    }
    return m_list.goals.isEmpty() ? Body::Empty : Body::List;
}

// A region's position in this list is its identity: toggleRegion() takes the same index and
// m_expanded stores it. The district rows are indexes into m_list.subjects, which at() can follow
// because fetch() replaces the list and the grouping together.
QVariantList ReportsPageController::regions() const
{
    QVariantList out;
    if (m_kind != rpv::Kind::subjects) return out;
    for (int i = 0; i < m_grouping.regions.size(); ++i) {
        const auto& region = m_grouping.regions.at(i);
        QVariantList districts;
        for (const auto& district : region.districts) {
            QVariantList cards;
            for (int row : district.rows) cards << cardMap(reports_page_view::subjectCard(m_list.subjects.at(row)));
            districts << QVariantMap{{"name", district.name}, {"cards", cards}};
        }
        out << QVariantMap{{"state", region.state},
                           {"countText", reports_page_view::subjectCountText(region.subjectCount)},
                           {"expanded", m_expanded.contains(i)},
                           {"districts", districts}};
    }
    return out;
}

// For subjects this holds just the rows that regions() leaves out, so the two lists together show
// each subject once. For mentions and social media both conditions fail and the list is empty.
QVariantList ReportsPageController::cards() const
{
    QVariantList out;
    if (m_kind == rpv::Kind::subjects)
        for (int row : m_grouping.ungrouped) out << cardMap(reports_page_view::subjectCard(m_list.subjects.at(row)));
    if (m_kind == rpv::Kind::goals)
        for (const GoalReportRow& row : m_list.goals) out << cardMap(reports_page_view::goalCard(row));
    return out;
}

// Keeps the order of m_special, because the page hands a card's position back to openSpecial(). A
// missing subtitle becomes an empty string, so QML gets a string in either case.
QVariantList ReportsPageController::specialCards() const
{
    QVariantList out;
    for (const SpecialReportItem& row : m_special)
        out << QVariantMap{{"key", row.id}, {"label", row.capabilityLabel}, {"title", row.title}, {"subtitle", row.subtitle.value_or(QString())}};
    return out;
}

// The value travels unchanged through compile() into the dossier request, while the label is only
// for display. Changing a value therefore changes what the server is asked.
QVariantList ReportsPageController::periods()
{
    QVariantList out;
    const QList<QPair<const char*, const char*>> items = {
        {"1d", "Last 24 hours"}, {"7d", "Last 7 days"}, {"30d", "Last 30 days"}, {"1y", "All time (up to a year)"}};
    for (const auto& [value, label] : items)
        out << QVariantMap{{"value", QLatin1String(value)}, {"label", QLatin1String(label)}, {"icon", QStringLiteral("calendar")}};
    return out;
}

// The array's name follows the kind: "reports", "subjects" or "goals". Period slots are reduced to
// flags, without their summaries: a subject with only yesterday's report and three older ones
// gives hasYesterday true, the other two false and olderCount 3.
Json ReportsPageController::snapshotEnvelope() const
{
    Json envelope = Json::object();
    json::put(envelope, "kind", reports_page_view::kindName(m_kind));
    Json rows = Json::array();
    if (m_kind == rpv::Kind::mentions || m_kind == rpv::Kind::socialMedia) {
        for (const SpecialReportItem& r : m_special) {
            Json row = Json::object();
            json::put(row, "id", r.id);
            json::put(row, "title", r.title);
            json::putIf(row, "subtitle", r.subtitle);
            json::put(row, "status", specialStatusName(r.status));
            json::put(row, "generatedAt", json::isoString(r.generatedAt));
            rows.push_back(std::move(row));
        }
        envelope["reports"] = std::move(rows);
    } else if (m_kind == rpv::Kind::subjects) {
        for (const SubjectReportRow& r : m_list.subjects) {
            Json row = Json::object();
            json::put(row, "id", r.subjectId);
            json::put(row, "name", r.subjectName);
            json::put(row, "category", r.subjectCategory);
            row["hasYesterday"] = r.yesterday.has_value();
            row["hasLastWeek"] = r.lastWeek.has_value();
            row["hasLastMonth"] = r.lastMonth.has_value();
            row["olderCount"] = r.olderCount;
            rows.push_back(std::move(row));
        }
        envelope["subjects"] = std::move(rows);
    } else {
        for (const GoalReportRow& r : m_list.goals) {
            Json row = Json::object();
            json::put(row, "id", r.goalId);
            json::put(row, "name", r.goalName);
            json::put(row, "anchor", r.anchorSubjectName);
            row["hasYesterday"] = r.yesterday.has_value();
            row["hasLastWeek"] = r.lastWeek.has_value();
            row["hasLastMonth"] = r.lastMonth.has_value();
            row["olderCount"] = r.olderCount;
            rows.push_back(std::move(row));
        }
        envelope["goals"] = std::move(rows);
    }
    return envelope;
}

// Describes the rows held at the moment of the call, so during a reload it still reports the
// previous answer. The count comes from the list the kind uses: one audit gives "1 report", twelve
// subjects give "12 subjects tracked".
std::optional<ScreenSnapshot> ReportsPageController::buildSnapshot() const
{
    const bool special = m_kind == rpv::Kind::mentions || m_kind == rpv::Kind::socialMedia;
    const int count = static_cast<int>(special ? m_special.size() : (m_kind == rpv::Kind::subjects ? m_list.subjects.size() : m_list.goals.size()));
    QString summary;
    if (special) summary = count == 0 ? QStringLiteral("No reports yet.") : QString::number(count) + (count == 1 ? QStringLiteral(" report") : QStringLiteral(" reports"));
    else if (count == 0) summary = QStringLiteral("Nothing reported yet.");
    else summary = QString::number(count) + (m_kind == rpv::Kind::subjects ? QStringLiteral(" subjects tracked") : QStringLiteral(" goals tracked"));
    ScreenSnapshot snapshot;
    // The same string, such as "reports.goals", names both the snapshot and its single module.
    snapshot.source = QStringLiteral("reports.") + reports_page_view::kindName(m_kind);
    // Without its root (gone) the page has no clock and the snapshot no time.
    snapshot.capturedAt = ScreenSnapshot::utcIso(m_services ? m_services->clock().now() : QDateTime());
    ScreenSnapshotModule module;
    module.moduleId = snapshot.source;
    module.title = title();
    module.itemCount = count;
    module.summary = summary;
    module.envelope = snapshotEnvelope();
    snapshot.modules << module;
    return snapshot;
}

// Has an effect only before start(), which hands the environment to the registrar. The separate
// flag lets even a default-constructed environment count as set, so start() does not replace it.
void ReportsPageController::setScreenEnvironment(ScreenContextPublisher::Environment environment)
{
    m_screenEnvironment = std::move(environment);
    m_screenEnvironmentSet = true;
}

// The guard keeps a second call from replacing the registrar and loading again. The snapshot
// source is registered before the first load begins.
void ReportsPageController::start()
{
    if (m_started) return;
    m_started = true;
    if (!m_screenEnvironmentSet && m_services) {
        m_screenEnvironment = routedScreenEnvironment(*m_services);
    }
    m_screenContext = std::make_unique<ScreenContextRegistrar>(m_screenEnvironment, [this] { return buildSnapshot(); });
    m_screenContext->start();
    detach(fetch(), QStringLiteral("[ReportsPage] load"));
}

// Needs an earlier start(). It may overlap a load still in flight; the generation number in
// fetch() settles which one counts.
void ReportsPageController::retry()
{
    if (!m_started) return;
    detach(fetch(), QStringLiteral("[ReportsPage] load"));
}

// QSet::remove() tells whether the index was there: an open region is closed by the removal
// itself, a closed one is inserted. The bounds check drops an index left over from a longer list.
void ReportsPageController::toggleRegion(int index)
{
    if (index < 0 || index >= m_grouping.regions.size()) return;
    if (!m_expanded.remove(index)) m_expanded.insert(index);
    Q_EMIT stateChanged();
}

// Does nothing when no router is held. The id goes through pathSegment() so that it stays a single
// segment of the path.
void ReportsPageController::openReport(const QString& reportId)
{
    if (reportId.isEmpty() || !m_services) return;
    if (Router* r = m_services->held<Router>()) r->push(QStringLiteral("/reports/") + pathSegment(reportId));
}

// The index is a position in specialCards(), which has the order of m_special.
void ReportsPageController::openSpecial(int index)
{
    if (index < 0 || index >= m_special.size() || !m_services) return;
    const QString route = m_special.at(index).detailRoute;
    Router* r = m_services->held<Router>();
    if (route.isEmpty() || !r) return;
    // The route comes from the loaded row, not from this program, so it is resolved first. One
    // that gives an error or no pages leaves the user where they are.
    const Router::Resolution resolution = r->resolve(route);
    if (resolution.error || resolution.pages.isEmpty()) return;
    r->push(route);
}

// A QCoro task runs at once up to its first suspension, so runCompile() has set m_compiling before
// this returns and a quick second tap is turned away here.
void ReportsPageController::compile(const QString& period)
{
    if (m_compiling || m_kind != rpv::Kind::mentions) return;
    detach(runCompile(period), QStringLiteral("[ReportsPage] compile"));
}

// Each load takes the next generation and may write only while that is still the newest. If load 1
// is slow and a retry starts load 2, the late answer of load 1 sees 1 against 2 and is dropped,
// and so is its failure.
QCoro::Task<void> ReportsPageController::fetch()
{
    QPointer<ReportsPageController> self(this);
    const int generation = ++m_loadGeneration;
    m_loading = true;
    m_failed = false;
    Q_EMIT stateChanged();
    try {
        if (m_kind == rpv::Kind::mentions || m_kind == rpv::Kind::socialMedia) {
            // Only mentions and social media reach this branch, so the second value needs no test
            // of its own.
            const std::optional<QString> capability =
                m_kind == rpv::Kind::mentions ? QStringLiteral("mentions_dossier") : QStringLiteral("sm_audit");
            auto task = m_service.listSpecial(capability);
            SpecialReportsListResponse special = co_await std::move(task);
            // The test of self must come first: once the controller is gone, reading
            // m_loadGeneration would touch freed memory. A superseded load leaves m_loading alone,
            // since the newer one clears it.
            if (!self || generation != m_loadGeneration) co_return;
            m_special = std::move(special.rows);
        } else {
            auto task = m_service.list();
            ReportsListResponse list = co_await std::move(task);
            if (!self || generation != m_loadGeneration) co_return;
            m_list = std::move(list);
            // The grouping stores indexes into m_list.subjects, so it is rebuilt in the same step
            // as the list. The expanded set stores region indexes, which could mean other regions
            // now, so all regions start closed again.
            m_grouping = reports_page_view::groupByRegion(m_list.subjects);
            m_expanded.clear();
        }
        m_loading = false;
        Q_EMIT stateChanged();
    } catch (const std::exception&) {
        if (!self || generation != m_loadGeneration) co_return;
        // The rows of an earlier load stay in place; body() hides them behind Error until a load
        // succeeds.
        m_failed = true;
        m_loading = false;
        Q_EMIT stateChanged();
    }
}

// The period is taken by value because the coroutine outlives the call that started it.
// m_compiling stays true through the reload as well, so the next request has to wait until the
// list has been refreshed.
QCoro::Task<void> ReportsPageController::runCompile(QString period)
{
    QPointer<ReportsPageController> self(this);
    m_compiling = true;
    Q_EMIT stateChanged();
    try {
        auto task = m_dossiers.requestSelfDossier(period);
        const SelfDossierResult result = co_await std::move(task);
        if (!self) co_return;
        m_toasts.show(QStringLiteral("On it"), result.message, ToastVariant::success);
        // fetch() catches its own exceptions, so a failed reload shows as the page's Error body
        // and does not raise the toast below, which would wrongly say the dossier was not started.
        auto reload = fetch();
        co_await std::move(reload);
        if (!self) co_return;
    } catch (const std::exception& e) {
        if (!self) co_return;
        QString text = record_fetch::describe(e);
        const QString prefix = QStringLiteral("Exception: ");
        // Cuts the first "Exception: " wherever it stands: "Exception: quota reached" is shown as
        // "quota reached". Text without it is shown whole.
        if (const qsizetype at = text.indexOf(prefix); at >= 0) text.remove(at, prefix.size());
        m_toasts.show(QStringLiteral("I couldn't start your dossier"), text, ToastVariant::error);
    }
    // Success and failure both arrive here, so the button is released either way.
    m_compiling = false;
    Q_EMIT stateChanged();
}
