#pragma once

// The dashboard's screen context: one module per visible tile, kept in the order the tiles
// first registered. Dashboard-like routes hand this to a new conversation in place of a page's
// own builder. Each root has its own (its ActiveScreenContext's dashboardTiles()).

#include "models/screen_snapshot.h"
#include "utils/json_fwd.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

class ScreenContextRegistry {
public:
    explicit ScreenContextRegistry(QString source);

    // An empty id is ignored; a known id keeps its place and gets the new module.
    void registerModule(const QString& id, const ScreenSnapshotModule& module);
    void unregisterModule(const QString& id);
    void clearAll();
    // Null when nothing is registered; captured at now.
    std::optional<ScreenSnapshot> snapshot(const QDateTime& now) const;

    QString source() const { return m_source; }
    int count() const { return static_cast<int>(m_modules.size()); }

private:
    QString m_source;
    QList<std::pair<QString, ScreenSnapshotModule>> m_modules;
};

// Keeps one dashboard tile registered while it is mounted: registers on first show,
// re-registers on every rebuild (dropping the old id when the id changed) and unregisters
// when it goes away.
class ScreenContextScope {
public:
    explicit ScreenContextScope(ScreenContextRegistry& registry);
    ~ScreenContextScope();
    ScreenContextScope(const ScreenContextScope&) = delete;
    ScreenContextScope& operator=(const ScreenContextScope&) = delete;

    // The tile's current settings: its module id (the layout id, else the card id) and what
    // the tile shows.
    void update(const QString& moduleId, const QString& title, const std::optional<QString>& subtitle,
                const std::optional<Json>& metadata);
    void remove();
    // The registry went first (with its root): nothing is left to unregister from.
    void forget() { m_registered = false; }

    QString moduleId() const { return m_moduleId; }

    // The module of a tile: item count = its "previewItems" plus "previewRemainder", the
    // envelope a copy of its metadata.
    static ScreenSnapshotModule moduleFor(const QString& moduleId, const QString& title,
                                          const std::optional<QString>& subtitle, const std::optional<Json>& metadata);
    // The same over metadata held elsewhere (null for none), copied once, into the envelope.
    static ScreenSnapshotModule moduleOfMetadata(const QString& moduleId, const QString& title,
                                                 const std::optional<QString>& subtitle, const Json* metadata);

private:
    ScreenContextRegistry& m_registry;
    QString m_moduleId;
    bool m_registered = false;
};
