#pragma once

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QHash>
#include <QObject>
#include <QString>

#include <memory>

class EntityRefreshBus;
class HttpEngine;

// The menu badge counts the server computes in one reply.
struct MenuCounts {
    int playbooks = 0;
    int operatesSubjects = 0;
    QHash<QString, int> inputStreamsByProvider;
    int goals = 0;
    int strategies = 0;
    int decisions = 0;
    int competitors = 0;
    int routines = 0;
    int sequences = 0;
    int projects = 0;
    int notificationsUnread = 0;
    int broadcastsPending = 0;
    int stalled = 0;
    int amplifyRequests = 0;
    int systemAlerts = 0;
    int tasks = 0;
    int notes = 0;
    int documents = 0;
    int team = 0;
    int contacts = 0;
    int supporters = 0;
    int leaders = 0;

    // Numbers are truncated, a missing or null count is 0; a count of another kind (text, a
    // list, a boolean) throws json::TypeError.
    static MenuCounts fromJson(const Json& data);
    // The count of a menu key ("mandates" is "decisions"); 0 for any other key.
    int byKey(const QString& key) const;
};

// The holder of the menu counts, one per composition root (which owns it): fetches them, keeps
// the latest and says when they change. Overlapping fetches collapse into the running one;
// entity changes (of the root's bus) refetch.
class MenuCountsBus : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(int revision READ revision NOTIFY changed)
public:
    // Fetches over the engine; refetches when the entities of the bus change (which outlives it).
    MenuCountsBus(std::shared_ptr<HttpEngine> engine, EntityRefreshBus& entities);

    const MenuCounts& data() const { return m_data; }
    // True after the first fetch that ended, whether it succeeded or failed.
    bool loaded() const { return m_loaded; }
    bool isFetching() const { return m_inFlight; }
    // Raised on every change, for views that bind to count().
    int revision() const { return m_revision; }
    Q_INVOKABLE int count(const QString& key) const { return m_data.byKey(key); }

    // Fetches unless counts have arrived already or a fetch runs; returns at once. After a
    // failed fetch the next call tries again.
    Q_INVOKABLE void ensureLoaded();
    QCoro::Task<void> refresh();
    // The counts of a workspace just made current: any fetch still out (sent for the workspace
    // before) is dropped and the counts are fetched again.
    void refetchForWorkspace();

    // The counts belong to the user that left: zero, and fetched afresh on the next ensureLoaded.
    void resetForSignOut();
    // Zero, then fetched for the new team; tells teamCachesFlushed.
    void resetForTeamSwitch();

Q_SIGNALS:
    void changed();
    // The team switch is clearing what was cached for the team the user leaves: whatever holds
    // that team's data drops it.
    void teamCachesFlushed();

private:
    void onEntitiesChanged();
    void zero();

    std::shared_ptr<HttpEngine> m_engine;
    // The bus of the root this one belongs to, which outlives it.
    EntityRefreshBus* m_entities;
    MenuCounts m_data;
    bool m_loaded = false;
    bool m_succeeded = false;
    bool m_inFlight = false;
    int m_generation = 0;
    int m_lastRevisionSum = -1;
    int m_revision = 0;
};
