#pragma once

// The follow-up plan library: the catalogue of ready-made plans and the page that reads one in
// full. The catalogue loads at the start with the placeholders and silently after the read page
// says a plan was added; it imports one plan at a time (while one runs, every other "Add" waits)
// and marks only that entry added, without a reload. The read page always loads its plan by the
// route's tag, starts added when the entry it was opened with says so, and hands back whether a
// plan was added when its back action closes it. On both, a load started later always wins.

#include "features/follow_up_plans/follow_up_plan_records.h"
#include "features/follow_up_plans/sequences_service.h"
#include "features/follow_up_plans/follow_up_plan_library_entry.h"
#include "features/work_items/library_catalogue.h"
#include "view_models/reloaded_list.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Router;
class ToastQueue;

class FollowUpPlanLibraryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // Maps of title, description, category, meta, imported, importing and canImport.
    Q_PROPERTY(QVariantList entries READ entryMaps NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool importing READ importing NOTIFY changed)
public:
    FollowUpPlanLibraryController(DioClient& http, ToastQueue& toasts, Router* router, QObject* parent = nullptr);

    QVariantList entryMaps() const;
    const QList<FollowUpPlanLibraryEntry>& entries() const { return m_catalogue.entries(); }
    bool loading() const { return m_catalogue.loading(); }
    QString errorText() const { return m_catalogue.error(); }
    bool importing() const { return m_catalogue.importing(); }

    Q_INVOKABLE void start();
    // Pull to refresh and "Try again": the silent load.
    Q_INVOKABLE void refresh();
    // The "Add" of the entry at that place; nothing while an import runs or once it is added.
    Q_INVOKABLE void importEntry(int index);
    // The read page of the entry at that place, handed the entry; a silent reload when it comes
    // back saying a plan was added.
    Q_INVOKABLE void openEntry(int index);

    QCoro::Task<void> load(bool silent);
    QCoro::Task<void> runImport(FollowUpPlanLibraryEntry entry);
    QCoro::Task<void> runOpen(FollowUpPlanLibraryEntry entry);

Q_SIGNALS:
    void changed();

private:
    SequencesService m_service;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    LibraryCatalogue<FollowUpPlanLibraryEntry> m_catalogue;
};

class FollowUpPlanLibraryReadController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    Q_PROPERTY(ViewState viewState READ viewState NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString categoryLabel READ categoryLabel NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
    Q_PROPERTY(QVariantMap planCard READ planCard NOTIFY changed)
    Q_PROPERTY(bool added READ added NOTIFY changed)
    Q_PROPERTY(bool importing READ importing NOTIFY changed)
public:
    enum class ViewState { Loading, Error, Content };
    Q_ENUM(ViewState)

    // entry: what the catalogue's card showed, none for a typed or restored path.
    FollowUpPlanLibraryReadController(QString tag, std::optional<FollowUpPlanLibraryEntry> entry, DioClient& http, ToastQueue& toasts,
                                      Router* router, QObject* parent = nullptr);

    ViewState viewState() const;
    QString errorText() const { return m_error; }
    // The plan's title, else the entry's (both trimmed), else "Follow-up plan".
    QString title() const;
    // The entry's category when there is an entry, else the plan's, as a label ("Other" for none).
    QString categoryLabel() const;
    QString summary() const;
    QVariantMap planCard() const;
    bool added() const { return m_added; }
    bool importing() const { return m_importing; }

    Q_INVOKABLE void start();
    // Pull to refresh: the silent load.
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void importPlan();
    // The page's back action: closes it with the added flag.
    Q_INVOKABLE void back();

    QCoro::Task<void> load(bool silent);
    QCoro::Task<void> runImport();

Q_SIGNALS:
    void changed();

private:
    QString m_tag;
    std::optional<FollowUpPlanLibraryEntry> m_entry;
    SequencesService m_service;
    ToastQueue& m_toasts;
    QPointer<Router> m_router;
    std::optional<FollowUpPlanLibraryDetail> m_plan;
    QString m_error;
    reloaded_list::Generation m_loads;
    bool m_loading = true;
    bool m_importing = false;
    bool m_added = false;
    bool m_started = false;
};
