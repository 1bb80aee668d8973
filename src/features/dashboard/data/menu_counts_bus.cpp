/*
 * Turns the server's count reply into one MenuCounts value, keeps the latest and signals when it
 * changes. Every fetch goes through refresh(), started by an entity change, by ensureLoaded() or
 * by a workspace or team reset, and m_inFlight lets one run at a time. The resets go through
 * zero(), which raises m_generation; a fetch remembers the number it started with and leaves the
 * state alone once the two differ. State is updated before changed() is emitted, so a slot reads
 * the new values.
 */
#include "features/dashboard/data/menu_counts_bus.h"

#include "config/env_config.h"
#include "net/dio_client.h"
#include "net/http_engine.h"
#include "features/dashboard/data/dashboard_log.h"
#include "state/entity_refresh_bus.h"
#include "utils/async.h"
#include "utils/json_read.h"

#include <QPointer>

namespace {

int menuCount(const Json& data, const char* key)
{
    return static_cast<int>(json::exact::optTruncatedInt(data, key).value_or(0));
}

} // namespace

MenuCounts MenuCounts::fromJson(const Json& data)
{
    MenuCounts c;
    if (const Json* streams = json::exact::objectIf(data, "inputStreamsByProvider")) {
        for (auto it = streams->begin(); it != streams->end(); ++it) {
            // A provider whose value is no number is skipped instead of failing the whole read.
            // The number is wrapped in a one-key object because the reader takes an object and a
            // key: {"a": 3.9, "b": "x"} gives a = 3 and no entry for b.
            if (!it.value().is_number()) continue;
            const Json one = Json{{"n", it.value()}};
            if (const std::optional<int> n = json::exact::optTruncatedInt(one, "n"))
                c.inputStreamsByProvider.insert(QString::fromStdString(it.key()), *n);
        }
    }
    c.playbooks = menuCount(data, "playbooks");
    c.operatesSubjects = menuCount(data, "operatesSubjects");
    c.goals = menuCount(data, "goals");
    c.strategies = menuCount(data, "strategies");
    // "decisions" wins whenever it is present, even as 0: decisions 0 with mandates 4 gives 0,
    // while mandates 4 alone gives 4.
    const std::optional<int> decisions = json::exact::optTruncatedInt(data, "decisions");
    c.decisions = decisions ? *decisions : menuCount(data, "mandates");
    if (decisions) menuCount(data, "mandates"); // a "mandates" of the wrong kind fails the read too
    c.competitors = menuCount(data, "competitors");
    c.routines = menuCount(data, "routines");
    c.sequences = menuCount(data, "sequences");
    c.projects = menuCount(data, "projects");
    c.notificationsUnread = menuCount(data, "notificationsUnread");
    c.broadcastsPending = menuCount(data, "broadcastsPending");
    c.stalled = menuCount(data, "stalled");
    c.amplifyRequests = menuCount(data, "amplifyRequests");
    c.systemAlerts = menuCount(data, "systemAlerts");
    c.tasks = menuCount(data, "tasks");
    c.notes = menuCount(data, "notes");
    c.documents = menuCount(data, "documents");
    c.team = menuCount(data, "team");
    c.contacts = menuCount(data, "contacts");
    c.supporters = menuCount(data, "supporters");
    c.leaders = menuCount(data, "leaders");
    return c;
}

int MenuCounts::byKey(const QString& key) const
{
    // Built once, on the first call. A new count needs a row here as well as a line in fromJson,
    // or count() answers 0 for it. The per-provider map has no row, as it is no single int.
    static const QHash<QString, int MenuCounts::*> fields{
        {QStringLiteral("playbooks"), &MenuCounts::playbooks},
        {QStringLiteral("operatesSubjects"), &MenuCounts::operatesSubjects},
        {QStringLiteral("goals"), &MenuCounts::goals},
        {QStringLiteral("strategies"), &MenuCounts::strategies},
        {QStringLiteral("decisions"), &MenuCounts::decisions},
        {QStringLiteral("mandates"), &MenuCounts::decisions},
        {QStringLiteral("competitors"), &MenuCounts::competitors},
        {QStringLiteral("routines"), &MenuCounts::routines},
        {QStringLiteral("sequences"), &MenuCounts::sequences},
        {QStringLiteral("projects"), &MenuCounts::projects},
        {QStringLiteral("notificationsUnread"), &MenuCounts::notificationsUnread},
        {QStringLiteral("broadcastsPending"), &MenuCounts::broadcastsPending},
        {QStringLiteral("stalled"), &MenuCounts::stalled},
        {QStringLiteral("amplifyRequests"), &MenuCounts::amplifyRequests},
        {QStringLiteral("systemAlerts"), &MenuCounts::systemAlerts},
        {QStringLiteral("tasks"), &MenuCounts::tasks},
        {QStringLiteral("notes"), &MenuCounts::notes},
        {QStringLiteral("documents"), &MenuCounts::documents},
        {QStringLiteral("team"), &MenuCounts::team},
        {QStringLiteral("contacts"), &MenuCounts::contacts},
        {QStringLiteral("supporters"), &MenuCounts::supporters},
        {QStringLiteral("leaders"), &MenuCounts::leaders},
    };
    const auto it = fields.constFind(key);
    return it == fields.cend() ? 0 : this->*(it.value());
}

MenuCountsBus::MenuCountsBus(std::shared_ptr<HttpEngine> engine, EntityRefreshBus& entities)
    : m_engine(std::move(engine))
    , m_entities(&entities)
{
    connect(&entities, &EntityRefreshBus::changed, this, &MenuCountsBus::onEntitiesChanged);
}

void MenuCountsBus::onEntitiesChanged()
{
    const EntityRefreshBus& bus = *m_entities;
    // Only these three revisions matter to the counts: with 2, 1 and 0 the sum is 3, and a signal
    // that leaves it at 3 fetches nothing. The stored sum starts at -1, so a first signal with all
    // three at 0 still fetches.
    const int sum = bus.goalsRevision() + bus.sourceAdaptersRevision() + bus.subjectsRevision();
    if (sum == m_lastRevisionSum) return;
    m_lastRevisionSum = sum;
    detach(refresh(), QStringLiteral("[MenuCountsBus] refresh"));
}

void MenuCountsBus::ensureLoaded()
{
    // Asks m_succeeded, not m_loaded: a failed fetch sets m_loaded too, and testing that would
    // block the retry.
    if (m_succeeded || m_inFlight) return;
    detach(refresh(), QStringLiteral("[MenuCountsBus] refresh"));
}

QCoro::Task<void> MenuCountsBus::refresh()
{
    if (m_inFlight) co_return;
    m_inFlight = true;
    // The bus may be destroyed while the request is out. The guarded pointer reveals that, and the
    // local engine pointer keeps the engine alive until the await is over.
    const QPointer<MenuCountsBus> self(this);
    const int generation = m_generation;
    const std::shared_ptr<HttpEngine> engine = m_engine;
    try {
        const HttpResponse response = co_await engine->get(EnvConfig::apiBaseUrl() + QStringLiteral("/dashboard/menu-counts"));
        // self is tested first, so no member of a destroyed bus is read. An outdated fetch leaves
        // m_inFlight alone, since zero() has cleared it and a newer fetch may have set it again.
        if (!self || generation != m_generation) co_return;
        const Json& body = response.data;
        const Json* data = json::exact::objectIf(body, "data");
        if (isSuccessEnvelope(body) && data) {
            // The counts are read in full before the assignment, so a throw over a wrong kind of
            // value keeps the previous ones.
            m_data = MenuCounts::fromJson(*data);
            m_loaded = true;
            m_succeeded = true;
            ++m_revision;
            Q_EMIT changed();
        }
    } catch (...) {
        qCDebug(lcDashboard).noquote() << "[MenuCountsBus] fetch failed: " + describeException(std::current_exception());
        // Only a failure before anything has loaded is announced, so that views stop waiting;
        // later failures keep the counts shown.
        if (self && generation == m_generation && !m_loaded) {
            m_loaded = true;
            ++m_revision;
            Q_EMIT changed();
        }
    }
    // Tested again because a slot of changed() may have called zero() or destroyed the bus.
    if (self && generation == m_generation) m_inFlight = false;
}

void MenuCountsBus::zero()
{
    // A fetch still out belongs to the previous user or team: its answer is dropped.
    ++m_generation;
    // Without this, a refresh() right after zero() would return at once while the dropped fetch is
    // still out.
    m_inFlight = false;
    m_data = MenuCounts();
    m_succeeded = false;
    ++m_revision;
    Q_EMIT changed();
}

void MenuCountsBus::refetchForWorkspace()
{
    zero();
    detach(refresh(), QStringLiteral("[MenuCountsBus] refresh"));
}

void MenuCountsBus::resetForSignOut()
{
    // Cleared before zero(), whose changed() makes views read loaded() again.
    m_loaded = false;
    zero();
}

void MenuCountsBus::resetForTeamSwitch()
{
    zero();
    // Sent once the counts are zero and before the new fetch starts, so holders drop the old
    // team's data first.
    Q_EMIT teamCachesFlushed();
    detach(refresh(), QStringLiteral("[MenuCountsBus] refresh"));
}
