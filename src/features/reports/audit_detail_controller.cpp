/*
 * Takes the detail page from its start to a shown report: a read is launched, its outcome is
 * folded into the report, the layout and the tabs, and a report still being written arms a wait
 * that ends in another read. Two counters keep this in order, one raised by each refresh and one
 * whenever a wait is armed or cancelled; a coroutine that wakes with an old number goes no
 * further. Each coroutine also tests a QPointer after its wait, since the page may be gone by
 * then.
 */
#include "features/reports/audit_detail_controller.h"

#include "app/app_services.h"
#include "app/toast_queue.h"
#include "features/reports/audit_screen_environment.h"
#include "routing/router.h"
#include "utils/async.h"
#include "utils/clock.h"
#include "utils/json.h"
#include "utils/url_opener.h"

#include <QPointer>
#include <QUrl>

AuditDetailController::AuditDetailController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
    , m_toasts(services.toasts())
    , m_service(services.http())
{
}

AuditDetailController::~AuditDetailController()
{
    // The snapshot builder goes before the rest of the page.
    m_screenContext.reset();
}

QDateTime AuditDetailController::now() const
{
    return m_services ? m_services->clock().now() : QDateTime::currentDateTime();
}

// Stores the id but starts no read. A read takes the id held when it begins, so the arguments have
// to be set before start.
void AuditDetailController::setRouteArguments(const QVariantMap& arguments)
{
    m_routeArguments = arguments;
    m_reportId = arguments.value(QStringLiteral("reportId")).toString();
    Q_EMIT routeChanged();
}

AuditDetailController::Body AuditDetailController::body() const
{
    // The order matters: loading hides everything else, and the report must be known to exist
    // before its status is asked for.
    if (m_loading) return Body::Skeleton;
    if (!m_report) return m_loadFailed ? Body::LoadError : Body::NotFound;
    if (m_report->isProcessing()) return Body::Generating;
    if (m_report->isFailed()) return Body::Failed;
    return Body::Report;
}

int AuditDetailController::statusTone() const
{
    return static_cast<int>(audit_analysis::statusTone(statusText()));
}

QString AuditDetailController::usersText() const
{
    if (!m_report || m_report->userCount <= 1) return {};
    return QString::number(m_report->userCount) + QStringLiteral(" users");
}

QVariantMap AuditDetailController::firstOwner() const
{
    return m_layout.owners.isEmpty() ? QVariantMap() : m_layout.owners.constFirst().toMap();
}

void AuditDetailController::setCurrentTab(int index)
{
    // With no tabs every index is out of range, so the current tab stays as it is.
    if (index == m_currentTab || index < 0 || index >= m_tabs.size()) return;
    m_currentTab = index;
    Q_EMIT currentTabChanged();
}

std::optional<Json> AuditDetailController::serializeReport() const
{
    if (!m_report) return std::nullopt;
    Json out = Json::object();
    json::put(out, "id", m_report->id);
    json::put(out, "status", m_report->status);
    json::put(out, "dateRange", m_report->dateRangeLabel());
    if (!m_report->platforms.isEmpty()) out["platforms"] = json::fromStringList(m_report->platforms);
    out["userCount"] = m_report->userCount;
    out["includeCompetitors"] = m_report->includeCompetitors;
    return out;
}

std::optional<ScreenSnapshot> AuditDetailController::buildSnapshot() const
{
    return m_screenContext ? m_screenContext->buildSnapshot() : std::nullopt;
}

void AuditDetailController::setScreenEnvironment(ScreenContextPublisher::Environment environment)
{
    m_screenEnvironment = std::move(environment);
    m_screenEnvironmentSet = true;
}

void AuditDetailController::start()
{
    if (m_started) return;
    m_started = true;
    // The flag, not the value, tells that an environment was given, so even an empty one is kept.
    if (!m_screenEnvironmentSet && m_services) m_screenEnvironment = auditScreenEnvironment(*m_services);
    SingleEntityScreenContext::Host host;
    host.moduleId = QStringLiteral("audit.detail");
    // The callback reads this page's members, so the context must not outlive them; the destructor
    // drops it first.
    host.serializeLoaded = [this] { return serializeReport(); };
    m_screenContext = std::make_unique<SingleEntityScreenContext>(m_screenEnvironment, std::move(host));
    m_screenContext->start();
    refresh();
}

void AuditDetailController::refresh()
{
    // Raising the number makes every read still under way stale at once. An armed wait is left
    // alone here; the outcome of the new read re-arms or cancels it.
    detach(fetchReport(++m_generation), QStringLiteral("[AuditDetailPage] read"));
}

QCoro::Task<void> AuditDetailController::fetchReport(int generation)
{
    QPointer<AuditDetailController> self(this);
    auto task = m_service.readReportDetail(m_reportId, now());
    AuditService::DetailRead read = co_await std::move(task);
    // Nothing of the page may be touched before this test, the counters included, because they are
    // members too.
    if (!self) co_return;
    ++m_readsFinished;
    if (generation != m_generation) co_return;
    const bool wasLoading = m_loading;
    m_loading = false;
    switch (read.outcome) {
    case AuditService::DetailOutcome::failed:
        // A passing failure: the first read says so; later the page stays as it was, and a
        // report still being written is asked for again.
        m_loadFailed = !m_report;
        if (m_report && m_report->isProcessing()) armPoll();
        // A failed reread over a loaded report changes nothing on show, so it stays silent.
        if (wasLoading || !m_report) Q_EMIT stateChanged();
        co_return;
    case AuditService::DetailOutcome::notFound:
        m_report.reset();
        m_loadFailed = false;
        m_layout = {};
        cancelPoll();
        break;
    case AuditService::DetailOutcome::found:
        m_report = std::move(read.report);
        m_loadFailed = false;
        // A report still being written is published for its status and header but not flattened;
        // the layout waits for a read that finds it no longer processing.
        if (m_report->isProcessing()) {
            armPoll();
            break;
        }
        cancelPoll();
        // This goes before setupTabs, which copies the labels out of the layout.
        m_layout = audit_analysis::flatten(*m_report);
        setupTabs();
        break;
    }
    Q_EMIT stateChanged();
}

void AuditDetailController::setupTabs()
{
    if (!m_report || !m_report->isCompleted() || !m_report->aiAnalysis) return;
    m_tabs = m_layout.tabs;
    // Both values are set before either signal, so a handler never sees new tabs with an old
    // index.
    m_currentTab = 0;
    Q_EMIT tabsChanged();
    Q_EMIT currentTabChanged();
}

void AuditDetailController::armPoll()
{
    // Arming again replaces the earlier wait: if token 4 is waiting and token 5 is armed, the
    // first wakes, finds 5 and leaves, so only one of them leads to a read.
    const int token = ++m_pollToken;
    m_pollArmed = true;
    detach(pollAfterInterval(token), QStringLiteral("[AuditDetailPage] poll"));
}

void AuditDetailController::cancelPoll()
{
    // The wait itself runs on; it only becomes stale and ends without a read.
    ++m_pollToken;
    m_pollArmed = false;
}

QCoro::Task<void> AuditDetailController::pollAfterInterval(int token)
{
    QPointer<AuditDetailController> self(this);
    if (!m_services) co_return;
    auto wait = m_services->clock().delay(kPollInterval, self.data());
    co_await std::move(wait);
    if (!self || token != m_pollToken) co_return;
    // No wait is pending from here until the read that follows arms one.
    m_pollArmed = false;
    refresh();
}

void AuditDetailController::downloadPdf()
{
    // Callable from the view at any time, so the condition for showing the button is tested again
    // here.
    if (!showsPdf()) return;
    detach(runDownload(), QStringLiteral("[AuditDetailPage] pdf"));
}

QCoro::Task<void> AuditDetailController::runDownload()
{
    QPointer<AuditDetailController> self(this);
    auto task = m_service.getPdfUrl(m_reportId);
    const std::optional<QString> address = co_await std::move(task);
    if (!self) co_return;
    if (!address) {
        m_toasts.show(QStringLiteral("PDF not available"), {}, ToastVariant::error);
        co_return;
    }
    const QUrl url(*address);
    if (UrlOpener::isOpenable(url) && m_services) m_services->urls().openExternal(url);
}

void AuditDetailController::goBack()
{
    Router* r = m_services ? m_services->held<Router>() : nullptr;
    if (r) r->pop();
}
