/*
 * Keeps the user's dashboard arrangement in memory, applies edits to it at once and saves them in
 * the background. An edit first makes sure the arrangement is loaded, builds a complete new list
 * and passes it to commit(), which shows it and either starts a PATCH or joins the next one. Only
 * one PATCH chain runs at a time, driven by drainPatches(). Two counters guard the shared state:
 * m_loadGeneration discards answers of outdated loads, and m_commitCounter discards outcomes of
 * saves that a later edit or reset() has overtaken.
 */
#include "features/dashboard/data/dashboard_config_view_model.h"

#include "app/app_services.h"
#include "net/dio_client.h"
#include "services/auth_service.h"
#include "features/dashboard/data/dashboard_log.h"
#include "utils/async.h"

#include <QPointer>
#include <QSet>
#include <QVariantMap>

#include <algorithm>

// One running load, shared by everyone who waits for it. It is held through shared pointers
// because waiters still read the error after the model has let go of it.
struct DashboardConfigViewModel::LoadFlight {
    Completion done;
    std::exception_ptr error;
};

// Edits saved by one PATCH; every edit that joined it waits for its outcome.
struct DashboardConfigViewModel::Batch {
    QList<WidgetCustomization> before; // the list before the batch's first edit
    Completion done;
    bool ok = false;
    std::exception_ptr error;
};

// Gives every shown shape a customization, appending the missing ones after the largest order.
// With orders 0 and 4 present and two new shapes shown, those get 5 and 6; an empty list starts at
// 0. Hidden shapes count as arranged, so a hidden card is not added a second time.
QList<WidgetCustomization> withShownShapes(QList<WidgetCustomization> customizations, const QStringList& shown)
{
    QSet<QString> arranged;
    int largest = -1;
    for (const WidgetCustomization& c : customizations) {
        arranged.insert(c.shapeId);
        largest = std::max(largest, c.order);
    }
    for (const QString& shape : shown) {
        if (shape.isEmpty() || arranged.contains(shape)) continue;
        // Also covers a shape listed twice in shown: the second one is skipped.
        arranged.insert(shape);
        WidgetCustomization made;
        made.shapeId = shape;
        made.order = ++largest;
        customizations << made;
    }
    return customizations;
}

namespace {
QCoro::Task<void> waitFor(Completion& completion)
{
    // The signal fires once, so waiting for it after completion would never end.
    if (!completion.isDone()) co_await qCoro(&completion, &Completion::completed);
}
} // namespace

DashboardConfigViewModel::DashboardConfigViewModel(std::shared_ptr<HttpEngine> engine, QObject* parent)
    : QObject(parent)
    , m_service(std::move(engine))
{
}

DashboardConfigViewModel::DashboardConfigViewModel(DioClient& http, QObject* parent)
    : DashboardConfigViewModel(http.sharedEngine(), parent)
{
}

DashboardConfigViewModel::~DashboardConfigViewModel() = default;

DashboardConfigViewModel& DashboardConfigViewModel::of(AppServices& services)
{
    DashboardConfigViewModel& model = services.made<DashboardConfigViewModel>();
    // The flag keeps later calls from connecting again, which would run reset() once per
    // connection.
    if (!model.m_followsSignOut) {
        model.m_followsSignOut = true;
        // The arrangement is the signed-out user's: the next user loads their own.
        QObject::connect(&services.auth(), &AuthService::signedOut, &model, &DashboardConfigViewModel::reset);
    }
    return model;
}

QList<WidgetCustomization> DashboardConfigViewModel::visibleCustomizations() const
{
    QList<WidgetCustomization> out;
    for (const auto& c : m_customizations) {
        if (!c.hidden) out.append(c);
    }
    // The stable sort keeps cards of equal order in their list order, so they do not swap places
    // between calls.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    return out;
}

std::optional<WidgetCustomization> DashboardConfigViewModel::findByShapeId(const QString& shapeId) const
{
    for (const auto& c : m_customizations) {
        if (c.shapeId == shapeId) return c;
    }
    return std::nullopt;
}

// Like visibleCustomizations(), but also counts the shapes on screen that have no customization
// yet. They are added to a copy, so merely reading does not change the arrangement.
QList<WidgetCustomization> DashboardConfigViewModel::visibleOnDashboard() const
{
    QList<WidgetCustomization> out;
    for (const auto& c : withShownShapes(m_customizations, m_shown)) {
        if (!c.hidden) out.append(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
    return out;
}

QStringList DashboardConfigViewModel::onDashboard() const
{
    QStringList out;
    for (const auto& c : visibleOnDashboard()) out << c.shapeId;
    return out;
}

QVariantList DashboardConfigViewModel::visibleShapes() const
{
    QVariantList out;
    for (const auto& c : visibleCustomizations()) {
        out.append(QVariantMap{{QStringLiteral("shapeId"), c.shapeId},
                               {QStringLiteral("size"), widgetSizeName(c.size)},
                               {QStringLiteral("order"), c.order}});
    }
    return out;
}

void DashboardConfigViewModel::setShownShapes(const QStringList& shapes)
{
    // The comparison includes the sequence, since withShownShapes() numbers new shapes by their
    // position.
    if (shapes == m_shown) return;
    m_shown = shapes;
    Q_EMIT shownChanged();
}

// A plain call returns at once when loaded and joins a load already running. A forced call always
// starts its own, because a running one may have read the arrangement before a change on the
// server. A DashboardConfigException does not come out of here; it ends up in m_error.
QCoro::Task<void> DashboardConfigViewModel::load(bool force)
{
    if (!force && m_isLoaded) co_return;
    if (!force && m_loadFlight) {
        // Own share of the flight: performLoad() clears m_loadFlight before the waiters resume.
        const std::shared_ptr<LoadFlight> running = m_loadFlight;
        co_await waitFor(running->done);
        if (running->error) std::rethrow_exception(running->error);
        co_return;
    }
    auto flight = std::make_shared<LoadFlight>();
    m_loadFlight = flight;
    co_await performLoad(flight);
    if (flight->error) std::rethrow_exception(flight->error);
}

QCoro::Task<void> DashboardConfigViewModel::performLoad(std::shared_ptr<LoadFlight> flight)
{
    const QPointer<DashboardConfigViewModel> self(this);
    const int generation = ++m_loadGeneration;
    Q_EMIT changed();
    std::optional<DashboardConfig> config;
    std::optional<QString> failure;
    try {
        config = co_await m_service.getConfig();
    } catch (const DashboardConfigException& e) {
        failure = e.message();
    } catch (...) {
        flight->error = std::current_exception();
    }
    // A newer load or a reset() has raised the generation in the meantime, so this answer must not
    // overwrite the state.
    if (self && generation == m_loadGeneration) {
        if (config) {
            m_customizations = config->customizations;
            m_isLoaded = true;
            m_error.reset();
        } else if (failure) {
            m_error = failure;
        }
        if (m_loadFlight == flight) m_loadFlight.reset();
        Q_EMIT changed();
    }
    // Completed even when the answer was dropped or the model is gone; otherwise the callers that
    // joined would wait forever.
    flight->done.complete();
}

void DashboardConfigViewModel::reset()
{
    // Makes a load still out discard its answer, which belongs to the arrangement being cleared.
    ++m_loadGeneration;
    // A save still out belongs to the arrangement being dropped: its outcome must not apply.
    ++m_commitCounter;
    if (m_followUp) {
        // Takes the batch out before completing it, so drainPatches() will not send it and its
        // waiting edits return false.
        const std::shared_ptr<Batch> dropped = std::exchange(m_followUp, nullptr);
        dropped->ok = false;
        dropped->done.complete();
    }
    m_isLoaded = false;
    m_loadFlight.reset();
    m_customizations.clear();
    m_shown.clear();
    Q_EMIT changed();
}

QCoro::Task<bool> DashboardConfigViewModel::ensureLoaded()
{
    if (m_isLoaded) co_return true;
    const QPointer<DashboardConfigViewModel> self(this);
    co_await load();
    // Still false when the load failed or reset() ran meanwhile; the edit then gives up and does
    // not build on an empty list.
    co_return self && m_isLoaded;
}

QCoro::Task<bool> DashboardConfigViewModel::editShape(QString shapeId, std::function<WidgetCustomization(const WidgetCustomization&)> edit,
                                                     bool orMake)
{
    const QPointer<DashboardConfigViewModel> self(this);
    if (!co_await ensureLoaded() || !self) co_return false;
    // Starts from the shown shapes too, so that editing one card saves a place for the others on
    // screen as well.
    QList<WidgetCustomization> next = withShownShapes(m_customizations, m_shown);
    auto it = std::find_if(next.begin(), next.end(), [&](const auto& c) { return c.shapeId == shapeId; });
    if (it == next.end()) {
        if (!orMake || shapeId.isEmpty()) co_return false;
        // The shape was not found and is not empty, so exactly one entry is appended and the last
        // element is the one to edit. The iterator is taken afresh because the list was replaced.
        next = withShownShapes(std::move(next), {shapeId});
        it = std::prev(next.end());
    }
    *it = edit(*it);
    co_return co_await commit(std::move(next));
}

QCoro::Task<bool> DashboardConfigViewModel::hide(QString shapeId)
{
    // A shape the seed layout shows without a customization (one just taken off the screen)
    // is hidden by a customization of its own.
    return editShape(std::move(shapeId), [](const WidgetCustomization& c) { return c.copyWith(std::nullopt, std::nullopt, true); },
                     true);
}

QCoro::Task<bool> DashboardConfigViewModel::setSize(QString shapeId, WidgetSizeOption size)
{
    return editShape(std::move(shapeId), [size](const WidgetCustomization& c) { return c.copyWith(size); });
}

// Puts the shape at the end: with orders up to 4 it gets 5. A shape already in the list, hidden or
// not, is moved there and shown, keeping its size.
QCoro::Task<bool> DashboardConfigViewModel::add(QString shapeId)
{
    const QPointer<DashboardConfigViewModel> self(this);
    if (!co_await ensureLoaded() || !self) co_return false;
    QList<WidgetCustomization> next = withShownShapes(m_customizations, m_shown);
    int largest = -1;
    for (const auto& c : next) largest = std::max(largest, c.order);
    const auto it = std::find_if(next.begin(), next.end(), [&](const auto& c) { return c.shapeId == shapeId; });
    if (it != next.end()) {
        *it = it->copyWith(std::nullopt, largest + 1, false);
    } else {
        WidgetCustomization added;
        added.shapeId = shapeId;
        added.order = largest + 1;
        next.append(added);
    }
    co_return co_await commit(std::move(next));
}

// Renumbers the whole list from 0: the given shapes first, then the rest in their list order. From
// A, B, C and the ids C, A the result is C 0, A 1, B 2. Unknown and repeated ids are skipped, and
// shapes left out keep their place in the arrangement, hidden ones included.
QCoro::Task<bool> DashboardConfigViewModel::reorderVisible(QStringList shapeIds)
{
    const QPointer<DashboardConfigViewModel> self(this);
    if (!co_await ensureLoaded() || !self) co_return false;
    const QList<WidgetCustomization> current = withShownShapes(m_customizations, m_shown);
    QList<WidgetCustomization> next;
    QSet<QString> placed;
    for (const QString& id : shapeIds) {
        if (placed.contains(id)) continue;
        const auto found = std::find_if(current.cbegin(), current.cend(), [&id](const auto& c) { return c.shapeId == id; });
        if (found == current.cend()) continue;
        placed.insert(id);
        // The size before the append is the index of the new entry, which keeps the orders free of
        // gaps.
        next.append(found->copyWith(std::nullopt, static_cast<int>(next.size())));
    }
    for (const auto& c : current) {
        if (placed.contains(c.shapeId)) continue;
        next.append(c.copyWith(std::nullopt, static_cast<int>(next.size())));
    }
    co_return co_await commit(std::move(next));
}

QCoro::Task<bool> DashboardConfigViewModel::resetToSeed()
{
    const QPointer<DashboardConfigViewModel> self(this);
    try {
        co_await m_service.resetConfig();
    } catch (const DashboardConfigException& e) {
        if (self) {
            m_error = e.message();
            Q_EMIT changed();
        }
        co_return false;
    }
    if (!self) co_return true;
    m_isLoaded = false;
    m_error.reset();
    Q_EMIT changed();
    // Forced, so that it does not join a load started before the reset. The result tells of the
    // reset alone; a reload that fails with a DashboardConfigException shows in m_error.
    co_await load(true);
    co_return true;
}

QCoro::Task<bool> DashboardConfigViewModel::commit(QList<WidgetCustomization> next)
{
    // Copied before the list is replaced, as the state to go back to if the save fails.
    const QList<WidgetCustomization> before = m_customizations;
    // Tells a save already out that a newer edit exists, so its outcome will not overwrite this
    // one.
    ++m_commitCounter;
    m_customizations = std::move(next);
    m_error.reset();
    Q_EMIT changed();

    std::shared_ptr<Batch> batch;
    if (m_patchInFlight) {
        // Joins the follow-up, which goes out with the latest list once the running PATCH ends.
        if (!m_followUp) {
            m_followUp = std::make_shared<Batch>();
            m_followUp->before = before;
        }
        batch = m_followUp;
    } else {
        batch = std::make_shared<Batch>();
        batch->before = before;
        m_patchInFlight = true;
        detach(drainPatches(batch), QStringLiteral("[DashboardConfigViewModel] save"));
    }
    // From here on only the shared batch is read, not the model, which may be gone by the time the
    // save ends.
    co_await waitFor(batch->done);
    if (batch->error) std::rethrow_exception(batch->error);
    co_return batch->ok;
}

QCoro::Task<void> DashboardConfigViewModel::drainPatches(std::shared_ptr<Batch> batch)
{
    const QPointer<DashboardConfigViewModel> self(this);
    while (batch) {
        // Taken together with the list and before the await, so the later comparison tells whether
        // the list sent is still the latest.
        const int counter = m_commitCounter;
        const QList<WidgetCustomization> sent = m_customizations;
        std::optional<QList<WidgetCustomization>> saved;
        std::optional<QString> failure;
        try {
            saved = co_await m_service.patchConfig(sent);
            batch->ok = true;
        } catch (const DashboardConfigException& e) {
            failure = e.message();
        } catch (...) {
            batch->error = std::current_exception();
        }
        if (!self) {
            batch->done.complete();
            co_return;
        }
        // Only the latest edit applies the server's answer or rolls back.
        if (counter == m_commitCounter && !batch->error) {
            if (failure) {
                m_customizations = batch->before;
                m_error = failure;
            } else {
                // The server's list replaces the local one; after a 204 there is none and the
                // edited list stays.
                if (saved) m_customizations = *saved;
                m_error.reset();
            }
            Q_EMIT changed();
        }
        batch->done.complete();
        // Picks up the edits that arrived during this PATCH. The loop sends m_customizations as it
        // is by then, so one request covers them all.
        batch = std::exchange(m_followUp, nullptr);
    }
    // Reached with no follow-up left and without an await in between, so no edit can slip in and
    // join a chain that has ended.
    m_patchInFlight = false;
}

void DashboardConfigViewModel::requestLoad() { detach(load(), QStringLiteral("[DashboardConfigViewModel] load")); }

void DashboardConfigViewModel::requestHide(const QString& shapeId)
{
    // The values are passed as parameters because the coroutine frame keeps those, while captures
    // would die with the temporary lambda. The outcome is not returned; a failed save shows
    // through m_error and changed().
    detach([](QPointer<DashboardConfigViewModel> self, QString id) -> QCoro::Task<void> {
        if (self) co_await self->hide(id);
    }(this, shapeId), QStringLiteral("[DashboardConfigViewModel] hide"));
}

void DashboardConfigViewModel::requestReorder(const QStringList& shapeIds)
{
    detach([](QPointer<DashboardConfigViewModel> self, QStringList ids) -> QCoro::Task<void> {
        if (self) co_await self->reorderVisible(ids);
    }(this, shapeIds), QStringLiteral("[DashboardConfigViewModel] reorder"));
}
