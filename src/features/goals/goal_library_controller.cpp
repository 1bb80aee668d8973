/*
 * Loads the goal library once at start and again on each refresh, and turns a chosen entry into a
 * new chat. Both loads run through the load coroutine, which takes a ticket from m_library, awaits
 * the service and hands the outcome back under that ticket. The changed signal makes the view read
 * entryMaps, loading and errorText again from m_library.
 */
#include "features/goals/goal_library_controller.h"

#include "routing/router.h"
#include "services/goal_service.h"
#include "utils/async.h"
#include "utils/json.h"
#include "features/chat/context/screen_context_deeplink_button.h"

#include <QPointer>

GoalLibraryController::GoalLibraryController(AppServices& services, QObject* parent)
    : QObject(parent)
{
    useServices(services);
}


QString GoalLibraryController::metaLine(const GoalLibraryEntry& entry)
{
    QStringList parts;
    for (const QString& part : {entry.metricLabel.trimmed(), entry.targetHint.trimmed()})
        if (!part.isEmpty()) parts << part;
    return parts.join(QStringLiteral(" \u00b7 "));
}

QVariantList GoalLibraryController::entryMaps() const
{
    QVariantList out;
    // The maps keep the order of loaded(), so a card's position is the index that useEntry takes.
    for (const GoalLibraryEntry& e : m_library.loaded()) {
        out << QVariantMap{{QStringLiteral("title"), e.title},
                           {QStringLiteral("description"), e.summary},
                           {QStringLiteral("category"), e.category},
                           {QStringLiteral("meta"), metaLine(e)},
                           {QStringLiteral("imported"), false},
                           {QStringLiteral("importing"), false},
                           {QStringLiteral("canImport"), true}};
    }
    return out;
}

void GoalLibraryController::start()
{
    // A second start does nothing, even after a failed first load; another try comes through
    // refresh.
    if (m_started) return;
    m_started = true;
    detach(load(false), QStringLiteral("[GoalLibrary] load"));
}

void GoalLibraryController::refresh() { detach(load(true), QStringLiteral("[GoalLibrary] refresh")); }

QCoro::Task<void> GoalLibraryController::load(bool silent)
{
    // The controller may be destroyed while the request is awaited, so self is tested before
    // m_library is touched again.
    QPointer self(this);
    const int ticket = silent ? m_library.beginSilently() : m_library.begin();
    if (!silent) Q_EMIT changed();
    std::optional<QList<GoalLibraryEntry>> loaded;
    try {
        GoalService service{m_services.http(), m_services->clock()};
        auto listing = service.listGoalLibrary();
        loaded = co_await listing;
    } catch (const std::exception&) {
        // An empty optional is how finish learns of the failure, as opposed to a list with no
        // entries.
        loaded.reset();
    }
    if (!self || !m_library.finish(ticket, std::move(loaded), QStringLiteral("Could not load the goal library. Tap to retry.")))
        co_return;
    Q_EMIT changed();
}

ScreenSnapshot GoalLibraryController::snapshotOf(const GoalLibraryEntry& entry, ScreenIntent intent,
                                                 std::optional<QString> targetEntityId, const QDateTime& now)
{
    ScreenSnapshotModule module;
    module.moduleId = QStringLiteral("goal_library.entry");
    module.title = entry.title;
    module.itemCount = 1;
    module.summary = entry.summary;
    module.envelope = Json::object();
    json::put(module.envelope, "tag", entry.tag);
    json::put(module.envelope, "intent", entry.intent);

    ScreenSnapshot snapshot;
    snapshot.source = QStringLiteral("goals.list");
    snapshot.capturedAt = ScreenSnapshot::utcIso(now);
    snapshot.modules << module;
    snapshot.intent = intent;
    snapshot.targetEntityId = std::move(targetEntityId);
    return snapshot;
}

void GoalLibraryController::useEntry(int index)
{
    if (index < 0 || index >= entries().size()) return;
    // The entry and the time are copied into the callback, so a refresh that replaces the list
    // meanwhile can't change what the snapshot says.
    const GoalLibraryEntry entry = entries().at(index);
    if (!m_services) return;
    Router* router = m_services->held<Router>();
    const QDateTime now = m_services->clock().now();
    ScreenContextDeeplinkButton::summon(router, ScreenContextDeeplinkButton::goalLibraryOpeningText(entry.intent),
                                        [entry, now](ScreenIntent intent, std::optional<QString> target) {
                                            return snapshotOf(entry, intent, std::move(target), now);
                                        });
}
