#include "features/follow_up_plans/follow_up_plan_library_controllers.h"

#include "app/toast_queue.h"
#include "features/follow_up_plans/follow_up_plan_texts.h"
#include "routing/router.h"
#include "utils/async.h"
#include "utils/path_segment.h"

namespace {

const QString kFollowUpAdded = QStringLiteral("Added to your follow-up plans.");
const QString kFollowUpAddFailed = QStringLiteral("Couldn't add this plan. Please try again.");

} // namespace

FollowUpPlanLibraryController::FollowUpPlanLibraryController(DioClient& http, ToastQueue& toasts, Router* router, QObject* parent)
    : QObject(parent)
    , m_service(http)
    , m_toasts(toasts)
    , m_router(router)
{
}

QVariantList FollowUpPlanLibraryController::entryMaps() const
{
    return m_catalogue.maps([](const FollowUpPlanLibraryEntry& e) { return follow_up_plan_texts::emailCount(e.stepCount); });
}

void FollowUpPlanLibraryController::start()
{
    if (m_catalogue.startOnce()) detach(load(false), QStringLiteral("[FollowUpPlanLibrary] load"));
}

void FollowUpPlanLibraryController::refresh() { detach(load(true), QStringLiteral("[FollowUpPlanLibrary] refresh")); }

QCoro::Task<void> FollowUpPlanLibraryController::load(bool silent)
{
    auto loading = LibraryCatalogue<FollowUpPlanLibraryEntry>::load(
        this, m_catalogue, silent, [this] { return m_service.listLibrary(); },
        QStringLiteral("Could not load the plan library. Tap to retry."), [this] { Q_EMIT changed(); });
    co_await loading;
}

void FollowUpPlanLibraryController::importEntry(int index)
{
    std::optional<FollowUpPlanLibraryEntry> entry = m_catalogue.beginImport(index);
    if (!entry) return;
    Q_EMIT changed();
    detach(runImport(*entry), QStringLiteral("[FollowUpPlanLibrary] import"));
}

QCoro::Task<void> FollowUpPlanLibraryController::runImport(FollowUpPlanLibraryEntry entry)
{
    QPointer self(this);
    bool ok = true;
    try {
        auto importing = m_service.importFromLibrary(entry.tag);
        co_await importing;
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self) co_return;
    m_catalogue.endImport(entry.tag, ok);
    if (ok) {
        m_toasts.show(kFollowUpAdded, {}, ToastVariant::success);
    } else {
        m_toasts.show(kFollowUpAddFailed, {}, ToastVariant::error);
    }
    Q_EMIT changed();
}

void FollowUpPlanLibraryController::openEntry(int index)
{
    if (index < 0 || index >= m_catalogue.entries().size() || !m_router) return;
    detach(runOpen(m_catalogue.entries()[index]), QStringLiteral("[FollowUpPlanLibrary] open"));
}

QCoro::Task<void> FollowUpPlanLibraryController::runOpen(FollowUpPlanLibraryEntry entry)
{
    QPointer self(this);
    QPointer<Router> router = m_router;
    auto reading = router->pushForResult(QStringLiteral("/sequences/library/") + pathSegment(entry.tag), QVariant::fromValue(entry));
    const QVariant result = co_await reading;
    if (!self || result != QVariant(true)) co_return;
    auto reloading = load(true);
    co_await reloading;
}

FollowUpPlanLibraryReadController::FollowUpPlanLibraryReadController(QString tag, std::optional<FollowUpPlanLibraryEntry> entry,
                                                                     DioClient& http, ToastQueue& toasts, Router* router, QObject* parent)
    : QObject(parent)
    , m_tag(std::move(tag))
    , m_entry(std::move(entry))
    , m_service(http)
    , m_toasts(toasts)
    , m_router(router)
    , m_added(m_entry && m_entry->imported)
{
}

FollowUpPlanLibraryReadController::ViewState FollowUpPlanLibraryReadController::viewState() const
{
    if (m_loading) return ViewState::Loading;
    if (!m_error.isEmpty()) return ViewState::Error;
    return ViewState::Content;
}

QString FollowUpPlanLibraryReadController::title() const
{
    const QString own = m_plan ? m_plan->title.trimmed() : QString();
    if (!own.isEmpty()) return own;
    const QString entry = m_entry ? m_entry->title.trimmed() : QString();
    return entry.isEmpty() ? QStringLiteral("Follow-up plan") : entry;
}

QString FollowUpPlanLibraryReadController::categoryLabel() const
{
    QString category;
    if (m_entry) category = m_entry->category;
    else if (m_plan) category = m_plan->category;
    return follow_up_plan_texts::categoryLabel(category);
}

QString FollowUpPlanLibraryReadController::summary() const { return m_plan ? m_plan->summary.trimmed() : QString(); }

QVariantMap FollowUpPlanLibraryReadController::planCard() const
{
    return m_plan ? follow_up_plan_texts::planCard(*m_plan) : QVariantMap();
}

void FollowUpPlanLibraryReadController::start()
{
    if (m_started) return;
    m_started = true;
    detach(load(false), QStringLiteral("[FollowUpPlanLibraryRead] load"));
}

void FollowUpPlanLibraryReadController::refresh() { detach(load(true), QStringLiteral("[FollowUpPlanLibraryRead] refresh")); }

QCoro::Task<void> FollowUpPlanLibraryReadController::load(bool silent)
{
    QPointer self(this);
    const int ticket = m_loads.next();
    if (!silent) {
        m_loading = true;
        m_error.clear();
        Q_EMIT changed();
    }
    auto reading = m_service.getLibraryEntry(m_tag);
    std::optional<FollowUpPlanLibraryDetail> plan = co_await reading;
    if (!self || !m_loads.current(ticket)) co_return;
    m_loading = false;
    if (plan) {
        m_plan = std::move(plan);
        m_error.clear();
    } else {
        m_error = QStringLiteral("Couldn't load this plan. Try again.");
    }
    Q_EMIT changed();
}

void FollowUpPlanLibraryReadController::importPlan()
{
    if (m_added || m_importing) return;
    m_importing = true;
    Q_EMIT changed();
    detach(runImport(), QStringLiteral("[FollowUpPlanLibraryRead] import"));
}

QCoro::Task<void> FollowUpPlanLibraryReadController::runImport()
{
    QPointer self(this);
    bool ok = true;
    try {
        auto importing = m_service.importFromLibrary(m_tag);
        co_await importing;
    } catch (const std::exception&) {
        ok = false;
    }
    if (!self) co_return;
    m_importing = false;
    if (ok) {
        m_added = true;
        m_toasts.show(kFollowUpAdded, {}, ToastVariant::success);
    } else {
        m_toasts.show(kFollowUpAddFailed, {}, ToastVariant::error);
    }
    Q_EMIT changed();
}

void FollowUpPlanLibraryReadController::back()
{
    if (m_router) m_router->closeTop(QVariant(m_added));
}
