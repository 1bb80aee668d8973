/*
 * Loads the replies behind the two report pages and turns each into a page state. In both
 * controllers start() launches fetch(), which awaits the service, hands a view model to m_report
 * and emits stateChanged(); body() derives the visible state from the loading flag, the error and,
 * for a stored dossier, its status. Each fetch takes a new m_generation number, and after the wait
 * it may touch the controller only if that still exists and the number is still the latest.
 */
#include "features/reports/mentions_report_controllers.h"

#include "app/toast_queue.h"
#include "routing/router.h"
#include "services/record_fetch.h"
#include "services/request_failure.h"
#include "utils/async.h"
#include "utils/json_read.h"
#include "utils/url_opener.h"

#include <QPointer>
#include <QUrl>

namespace {

void connectRoutes(MentionsReportContent& body, QObject* owner, QPointer<AppServices>& services)
{
    // The lambda refers to the controller's own QPointer, so owner must be the object holding it:
    // as the connection's context it ends the connection when it is destroyed. The router is
    // looked up at each request, and without one the route is dropped.
    QObject::connect(&body, &MentionsReportContent::routeRequested, owner, [&services](const QString& route) {
        if (Router* r = services ? services->held<Router>() : nullptr) r->push(route);
    });
}

} // namespace

MentionsCurrentController::MentionsCurrentController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
    , m_toasts(services.toasts())
    , m_service(services.http())
    , m_report(services.urls(), services.clock())
{
    connectRoutes(m_report, this, m_services);
}

MentionsCurrentController::Body MentionsCurrentController::body() const
{
    // Loading is tested first and m_loading starts out true, so the page shows Loading even before
    // start() is called.
    if (m_loading) return Body::Loading;
    return m_error ? Body::Error : Body::Report;
}

void MentionsCurrentController::start()
{
    if (m_started) return;
    m_started = true;
    // Gives the content an empty but valid model before the first answer: count 0, date "Today",
    // no rows and no hint.
    m_report.setViewModel(MentionsReportViewModel::fromCurrentMentions(Json::object(), (m_services ? m_services->clock().now() : QDateTime::currentDateTime())));
    detach(fetch(), QStringLiteral("[MentionsCurrentPage] load"));
}

void MentionsCurrentController::reload()
{
    // A reload during a running load is ignored, unlike refresh() on the stored dossier, which
    // starts a newer load that replaces the running one.
    if (!m_started || m_loading) return;
    detach(fetch(), QStringLiteral("[MentionsCurrentPage] load"));
}

QCoro::Task<void> MentionsCurrentController::fetch()
{
    // The controller can be destroyed while the coroutine is suspended, so the guard is taken
    // before the first wait.
    QPointer<MentionsCurrentController> self(this);
    const int generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    Q_EMIT stateChanged();
    try {
        auto task = m_service.getCurrentMentions();
        const Json data = co_await std::move(task);
        // self is tested first because reading m_generation needs a living object. An outdated run
        // leaves without clearing m_loading, which by then belongs to the newer run.
        if (!self || generation != m_generation) co_return;
        m_report.setViewModel(MentionsReportViewModel::fromCurrentMentions(data, (m_services ? m_services->clock().now() : QDateTime::currentDateTime())));
    } catch (const std::exception& e) {
        if (!self || generation != m_generation) co_return;
        QString text = record_fetch::describe(e);
        const QString prefix = QStringLiteral("Exception: ");
        // Drops the first such prefix from the text, so "Exception: Unknown error" is shown as
        // "Unknown error". The stored dossier page keeps the prefix.
        if (const qsizetype at = text.indexOf(prefix); at >= 0) text.remove(at, prefix.size());
        m_error = text;
    }
    m_loading = false;
    Q_EMIT stateChanged();
}

MentionsDossierReportController::MentionsDossierReportController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(&services)
    , m_toasts(services.toasts())
    , m_service(services.http())
    , m_report(services.urls(), services.clock())
{
    connectRoutes(m_report, this, m_services);
}

// Only records the id and loads nothing, so it has to run before start() for the first request to
// carry the id. A missing "reportId" gives an empty string.
void MentionsDossierReportController::setRouteArguments(const QVariantMap& arguments)
{
    m_routeArguments = arguments;
    m_id = arguments.value(QStringLiteral("reportId")).toString();
    Q_EMIT routeChanged();
}

QString MentionsDossierReportController::upperStatus() const
{
    // Upper-cased so that "processing" and "PROCESSING" are treated alike in body() and
    // pendingText(). Without data or a status text the result is empty.
    return m_data ? json::exact::textIf(*m_data, "status").value_or(QString()).toUpper() : QString();
}

MentionsDossierReportController::Body MentionsDossierReportController::body() const
{
    if (m_loading) return Body::Loading;
    // An error wins over kept data: after a failed refresh m_data still holds the earlier reply,
    // yet the page shows Error.
    if (m_error || !m_data) return Body::Error;
    const QString status = upperStatus();
    if (status == QLatin1String("PENDING") || status == QLatin1String("PROCESSING")) return Body::Pending;
    // Every other status, a missing one included, is shown as a report.
    return Body::Report;
}

QString MentionsDossierReportController::title() const
{
    // Reads the last kept reply, so the title stays in place during a refresh and after a failed
    // one.
    const QString subject = m_data ? json::exact::textIf(*m_data, "subjectName").value_or(QString()) : QString();
    return subject.isEmpty() ? QStringLiteral("Mentions Dossier") : QStringLiteral("Mentions of ") + subject;
}

bool MentionsDossierReportController::showsDownload() const { return m_data && json::exact::at(*m_data, "pdfFileName"); }

QString MentionsDossierReportController::errorText() const { return m_error.value_or(QStringLiteral("No data")); }

QString MentionsDossierReportController::pendingText() const { return QStringLiteral("Dossier ") + upperStatus(); }

void MentionsDossierReportController::start()
{
    if (m_started) return;
    m_started = true;
    detach(fetch(), QStringLiteral("[MentionsDossierReportPage] load"));
}

void MentionsDossierReportController::refresh()
{
    if (!m_started) return;
    detach(fetch(), QStringLiteral("[MentionsDossierReportPage] load"));
}

void MentionsDossierReportController::downloadPdf()
{
    // Repeats the condition that shows the button, so a call from QML without a named PDF sends no
    // request.
    if (!showsDownload()) return;
    detach(runDownload(), QStringLiteral("[MentionsDossierReportPage] pdf"));
}

QCoro::Task<void> MentionsDossierReportController::fetch()
{
    QPointer<MentionsDossierReportController> self(this);
    const int generation = ++m_generation;
    m_loading = true;
    m_error.reset();
    Q_EMIT stateChanged();
    try {
        auto task = m_service.getReport(m_id);
        Json data = co_await std::move(task);
        if (!self || generation != m_generation) co_return;
        // The view model must be built before the next line moves data away. If building it
        // throws, m_data keeps the previous reply and the page shows the error.
        m_report.setViewModel(MentionsReportViewModel::fromDossierReport(data));
        m_data = std::move(data);
    } catch (const std::exception& e) {
        if (!self || generation != m_generation) co_return;
        m_error = QString::fromUtf8(e.what());
        // A refusal by the server keeps its whole what() text, prefix included; other failures are
        // worded by record_fetch::describe().
        if (!dynamic_cast<const MentionsDossierError*>(&e)) m_error = record_fetch::describe(e);
    }
    m_loading = false;
    Q_EMIT stateChanged();
}

QCoro::Task<void> MentionsDossierReportController::runDownload()
{
    QPointer<MentionsDossierReportController> self(this);
    try {
        auto task = m_service.getReportPdfUrl(m_id);
        const std::optional<QString> url = co_await std::move(task);
        // m_toasts and m_services are members, so neither may be used once the controller is gone.
        // No generation is checked here, since a download changes no page state.
        if (!self) co_return;
        if (!url) {
            m_toasts.show(QStringLiteral("PDF not available yet"), {}, ToastVariant::error);
            co_return;
        }
        // The signed address goes to the user's own browser or PDF viewer, http and https only.
        if (m_services) m_services->urls().openExternal(QUrl(*url, QUrl::StrictMode));
    } catch (const std::exception&) {
        if (!self) co_return;
        // std::current_exception() yields the failure only while it is being handled, so this call
        // has to stay inside the catch block.
        m_toasts.show(QStringLiteral("Could not open PDF"), friendlyFailureText(std::current_exception()), ToastVariant::error);
    }
}
