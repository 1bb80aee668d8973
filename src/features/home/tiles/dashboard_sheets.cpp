/*
 * Runs the widget catalogue and the reorder sheet, and sets up the add-widget chat with its
 * example prompts. The catalogue loads its entries, filters them by the registered modules, and
 * plans its lists again whenever the dashboard configuration changes. The reorder sheet instead
 * edits a private draft that reaches the configuration only on save. Both sheets raise an opening
 * number when they open and compare it after every await, so an answer is used only by the opening
 * that asked for it.
 */
#include "features/home/tiles/dashboard_sheets.h"

#include "app/app_services.h"
#include "features/chat/view/chat_view_controller.h"
#include "features/chat/view/chat_view_maker.h"
#include "features/dashboard/data/widget_orchestrator.h"
#include "features/dashboard/data/dashboard_root.h"
#include "utils/async.h"
#include "features/dashboard/data/dashboard_config_view_model.h"

#include <stdexcept>

namespace {

// The throw is caught in load() like a failed request, so a missing orchestrator ends in
// Body::Error instead of escaping the coroutine.
QSet<QString> orchestratorModuleIds(AppServices& services)
{
    WidgetOrchestrator* orchestrator = DashboardRoot::orchestrator(services);
    if (!orchestrator) throw std::runtime_error("WidgetOrchestrator not initialized. Call AppModules.initialize() first.");
    return orchestrator->registeredProviderModuleIds();
}

QVariantList catalogRowMaps(const QList<CatalogRowView>& rows)
{
    QVariantList list;
    for (const CatalogRowView& r : rows) list << QVariantMap{{"shapeId", r.shapeId}, {"title", r.title}, {"matches", r.matches}};
    return list;
}

} // namespace

// --- Catalogue ---

WidgetCatalogController::WidgetCatalogController(AppServices& services, ModuleIds moduleIds, QObject* parent)
    : QObject(parent)
    , m_services(services)
    , m_moduleIds(std::move(moduleIds))
{
}

WidgetCatalogController::~WidgetCatalogController() = default;

DashboardConfigViewModel* WidgetCatalogController::config() const
{
    return &DashboardConfigViewModel::of(m_services);
}

WidgetCatalogController::Presentation WidgetCatalogController::presentationFor(double windowWidth) const
{
    return catalogPresentationFor(windowWidth) == CatalogPresentation::sideDrawer ? Presentation::SideDrawer
                                                                                 : Presentation::BottomSheet;
}

// The order of the tests matters: m_entries is unset both during a load and after a failure, so
// testing it first would show Empty in place of Loading or Error.
WidgetCatalogController::Body WidgetCatalogController::body() const
{
    if (m_loading) return Body::Loading;
    if (m_loadError) return Body::Error;
    if (!m_entries || m_entries->isEmpty()) return Body::Empty;
    return Body::Lists;
}

QString WidgetCatalogController::bodyText() const
{
    switch (body()) {
    case Body::Error: return QStringLiteral("Couldn't load the catalog right now.");
    case Body::Empty: return QStringLiteral("Nothing to set up — there's no widget available for this account yet.");
    case Body::Loading:
    case Body::Lists: break;
    }
    return {};
}

QVariantList WidgetCatalogController::onDashboard() const { return catalogRowMaps(m_plan.onDashboard); }

QVariantList WidgetCatalogController::groups() const
{
    QVariantList list;
    for (const CatalogGroupView& g : m_plan.groups) list << QVariantMap{{"heading", g.heading}, {"rows", catalogRowMaps(g.rows)}};
    return list;
}

void WidgetCatalogController::open()
{
    // Raising the number here as well as in close() means that reopening during a load leaves the
    // older load unable to match, even though m_open is true again.
    ++m_opening;
    m_open = true;
    m_entries.reset();
    m_plan = {};
    // The connections are made at the first opening and kept for later ones; connecting at each
    // opening would run rebuild() several times per change.
    if (!m_configConnection) {
        m_configConnection = connect(config(), &DashboardConfigViewModel::changed, this, &WidgetCatalogController::rebuild);
        m_shownConnection = connect(config(), &DashboardConfigViewModel::shownChanged, this, &WidgetCatalogController::rebuild);
    }
    detach(load(), QStringLiteral("[WidgetCatalog] load"));
}

void WidgetCatalogController::close()
{
    m_open = false;
    ++m_opening;
}

QCoro::Task<void> WidgetCatalogController::load()
{
    // The controller can be destroyed while the request is pending, so self has to be tested
    // before any member is read after the await.
    QPointer<WidgetCatalogController> self(this);
    const quint64 opening = m_opening;
    m_loading = true;
    m_loadError.reset();
    Q_EMIT stateChanged();
    std::optional<QString> failure;
    QList<CatalogEntry> kept;
    try {
        const QList<CatalogEntry> entries = co_await config()->service().getWidgetCatalog();
        if (!self || !m_open || opening != m_opening) co_return;
        // A function given to the constructor wins, then one from the sources, and the
        // orchestrator is asked only when both are empty.
        const ModuleIds& given = m_moduleIds ? m_moduleIds : m_services.made<WidgetCatalogSources>().moduleIds;
        const QSet<QString> registered = given ? given() : orchestratorModuleIds(m_services);
        kept = filterCatalog(entries, registered);
    } catch (const DashboardConfigException& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromUtf8(e.what());
    }
    // A failed request jumps to a catch and skips the check inside the try, so the opening is
    // checked again before any state is written.
    if (!self || !m_open || opening != m_opening) co_return;
    m_loading = false;
    if (failure) m_loadError = failure;
    else m_entries = std::move(kept);
    // After a failure m_entries is still unset and this does nothing. After a success the lists
    // are ready before stateChanged switches the body to them.
    rebuild();
    Q_EMIT stateChanged();
}

void WidgetCatalogController::rebuild()
{
    // The configuration may report a change before the entries have arrived; load() calls this
    // again once they have.
    if (!m_entries) return;
    m_plan = planCatalogBody(*m_entries, config()->onDashboard());
    Q_EMIT listsChanged();
}

void WidgetCatalogController::toggle(const QString& shapeId, bool on)
{
    detach(setShown(shapeId, on), QStringLiteral("[WidgetCatalog] toggle"));
}

void WidgetCatalogController::move(int from, int to) { detach(reorder(from, to), QStringLiteral("[WidgetCatalog] reorder")); }

// shapeId is taken by value because the coroutine is still running after toggle() has returned and
// its reference may be gone.
QCoro::Task<void> WidgetCatalogController::setShown(QString shapeId, bool on)
{
    QPointer<WidgetCatalogController> self(this);
    const quint64 opening = m_opening;
    DashboardConfigViewModel* model = config();
    bool ok = false;
    if (on) ok = co_await model->add(shapeId);
    else ok = co_await model->hide(shapeId);
    if (!self || !m_open || opening != m_opening) co_return;
    if (ok) Q_EMIT changed();
    else Q_EMIT messageRequested(model->error().value_or(QStringLiteral("Couldn't update dashboard")));
}

QCoro::Task<void> WidgetCatalogController::reorder(int from, int to)
{
    QStringList ids;
    for (const CatalogRowView& r : m_plan.onDashboard) ids << r.shapeId;
    // to is a gap between rows, not a row, so it may equal the size, which means after the last
    // row; from must be an existing row.
    if (from < 0 || from >= ids.size() || to < 0 || to > ids.size()) co_return;
    QPointer<WidgetCatalogController> self(this);
    const quint64 opening = m_opening;
    DashboardConfigViewModel* model = config();
    const bool ok = co_await model->reorderVisible(movedIds(ids, from, to));
    if (!self || !m_open || opening != m_opening) co_return;
    if (ok) Q_EMIT changed();
    else Q_EMIT messageRequested(model->error().value_or(QStringLiteral("Couldn't reorder widgets")));
}

// --- Reorder sheet ---

ReorderSheetController::ReorderSheetController(AppServices& services, QObject* parent)
    : QObject(parent)
    , m_services(services)
{
}

DashboardConfigViewModel* ReorderSheetController::config() const
{
    return &DashboardConfigViewModel::of(m_services);
}

// Rows in the draft win over a failed load, so LoadFailed appears only when there is nothing to
// arrange.
ReorderSheetController::Body ReorderSheetController::body() const
{
    if (!m_draft.isEmpty()) return Body::List;
    return m_loadFailed ? Body::LoadFailed : Body::Empty;
}

QVariantList ReorderSheetController::rows() const
{
    QVariantList list;
    for (const WidgetCustomization& c : m_draft) {
        const QString title = m_titles.value(c.shapeId).toString();
        list << QVariantMap{{"shapeId", c.shapeId}, {"title", title.isEmpty() ? c.shapeId : title}};
    }
    return list;
}

QStringList ReorderSheetController::draftIds() const
{
    QStringList ids;
    for (const WidgetCustomization& c : m_draft) ids << c.shapeId;
    return ids;
}

void ReorderSheetController::open(const QVariantMap& titles)
{
    ++m_opening;
    m_open = true;
    m_titles = titles;
    // A save that outlives its opening returns without clearing this flag, so it is cleared here;
    // otherwise move() and cancel() would stay blocked.
    m_saving = false;
    DashboardConfigViewModel* model = config();
    m_draft = model ? model->visibleOnDashboard() : QList<WidgetCustomization>();
    // An error on a configuration that has already loaded, such as a refused write, does not count
    // as a failed load.
    m_loadFailed = model && !model->isLoaded() && model->error().has_value();
    Q_EMIT rowsChanged();
    Q_EMIT stateChanged();
}

void ReorderSheetController::move(int from, int to)
{
    if (m_saving || from < 0 || from >= m_draft.size() || to < 0 || to > m_draft.size()) return;
    const WidgetCustomization moved = m_draft.takeAt(from);
    // Taking the row out shifts later gaps down by one. With A, B, C, moving 0 to 2 leaves B, C
    // and inserts at 1, giving B, A, C; moving 2 to 0 inserts at 0, giving C, A, B.
    m_draft.insert(from < to ? to - 1 : to, moved);
    Q_EMIT rowsChanged();
}

void ReorderSheetController::save() { detach(saveOrder(), QStringLiteral("[ReorderSheet] save")); }

void ReorderSheetController::cancel()
{
    if (m_saving) return;
    Q_EMIT closeRequested(false);
}

void ReorderSheetController::editWidgets()
{
    Q_EMIT closeRequested(false);
    Q_EMIT addWidgetsRequested();
}

QCoro::Task<void> ReorderSheetController::saveOrder()
{
    // While a save runs, a second one is ignored and move() refuses changes, so the draft stays
    // equal to the order that was sent.
    if (m_saving) co_return;
    QPointer<ReorderSheetController> self(this);
    const quint64 opening = m_opening;
    m_saving = true;
    Q_EMIT stateChanged();
    DashboardConfigViewModel* model = config();
    const bool ok = co_await model->reorderVisible(draftIds());
    if (!self || !m_open || opening != m_opening) co_return;
    m_saving = false;
    Q_EMIT stateChanged();
    // The sheet is asked to close on failure too, with false, and the message follows.
    Q_EMIT closeRequested(ok);
    if (!ok) Q_EMIT messageRequested(model->error().value_or(QStringLiteral("Couldn't save order")));
}

// --- Add-widget chat ---

QVariantList AddWidgetChatRules::presets()
{
    // The prompt is the label with a full stop added, so the text sent cannot drift from the text
    // shown.
    auto preset = [](const char* id, const char* label) {
        const QString text = QString::fromUtf8(label);
        return QVariantMap{{"id", QString::fromUtf8(id)}, {"label", text}, {"prompt", text + QLatin1Char('.')}};
    };
    return {preset("add_widget_supplier", "Watch my supplier Maruti Foods for pricing changes"),
            preset("add_widget_competitor", "Keep an eye on what Reliance Retail is doing this week"),
            preset("add_widget_metric", "Track my daily egg collection across all sheds")};
}

ChatViewMaker* AddWidgetChatRules::makeChats(AppServices& services, QObject* parent)
{
    return new ChatViewMaker(
        services,
        [](ChatViewController& view) {
            view.setPresets(presets());
            view.setUsesComposer(false);
        },
        parent);
}
