#pragma once

// The goal library page: the service's ready-made goals, loaded at the start with the
// placeholders and silently on refresh (the cards, or the error card, stay until the reply).
// A failed load keeps the entries loaded before and shows the page's own error text; the
// request itself raises no toast. Picking an entry creates nothing: it opens a new chat whose
// draft holds the entry's intent and whose snapshot names the entry. A load started later
// always wins over an earlier one.

#include "models/goal_library_entry.h"
#include "models/screen_snapshot.h"
#include "theme/view_services.h"
#include "view_models/reloaded_list.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class GoalLibraryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // Maps of title, description, category and meta, with the library scaffold's action keys
    // (an entry is never imported here, so every "Use this goal" can be pressed).
    Q_PROPERTY(QVariantList entries READ entryMaps NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
public:
    explicit GoalLibraryController(AppServices& services, QObject* parent = nullptr);


    QVariantList entryMaps() const;
    const QList<GoalLibraryEntry>& entries() const { return m_library.loaded(); }
    bool loading() const { return m_library.loading(); }
    QString errorText() const { return m_library.error(); }

    Q_INVOKABLE void start();
    // Pull to refresh and "Try again": the silent load.
    Q_INVOKABLE void refresh();
    // "Use this goal" of the entry at that place: a new chat with the entry's opening text and
    // snapshot. Nothing for a place outside the list.
    Q_INVOKABLE void useEntry(int index);

    QCoro::Task<void> load(bool silent);

    // The trimmed metric label and target hint, each only when not empty, joined by " · ".
    static QString metaLine(const GoalLibraryEntry& entry);
    // What the new chat is told about the entry: one "goal_library.entry" module of the
    // "goals.list" source, its envelope holding the tag and the intent as stored; captured at now.
    static ScreenSnapshot snapshotOf(const GoalLibraryEntry& entry, ScreenIntent intent,
                                     std::optional<QString> targetEntityId, const QDateTime& now);

Q_SIGNALS:
    void changed();

private:
    void useServices(AppServices& services) { m_services = ViewServices(services); }

    ViewServices m_services;
    reloaded_list::State<GoalLibraryEntry> m_library;
    bool m_started = false;
};
