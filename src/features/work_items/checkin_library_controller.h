#pragma once

// The check-in library page: the server's ready-made check-ins, loaded at the start with the
// placeholders and silently on refresh (the cards or the error stay until the reply), and
// added one at a time. While an import runs, its tag is the lock: entries of that tag show the
// spinner and every other "Add" waits. A success marks the first loaded entry of that tag added,
// without a reload. A load started later always wins over an earlier one.

#include "features/work_items/routine.h"
#include "features/work_items/library_catalogue.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class RoutinesClient;
class ToastQueue;

class CheckinLibraryController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its route")
    // Maps of title, description, category, meta, imported, importing and canImport.
    Q_PROPERTY(QVariantList entries READ entryMaps NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(bool importing READ importing NOTIFY changed)
public:
    // The library it lists and imports from, and the toasts that tell how an import went.
    CheckinLibraryController(RoutinesClient& routines, ToastQueue& toasts, QObject* parent = nullptr);

    QVariantList entryMaps() const;
    const QList<CheckinLibraryEntry>& entries() const { return m_catalogue.entries(); }
    bool loading() const { return m_catalogue.loading(); }
    QString errorText() const { return m_catalogue.error(); }
    bool importing() const { return m_catalogue.importing(); }

    Q_INVOKABLE void start();
    // Pull to refresh and "Try again": the silent load.
    Q_INVOKABLE void refresh();
    // The "Add" of the entry at that place; nothing while an import runs or once it is added.
    Q_INVOKABLE void importEntry(int index);

    QCoro::Task<void> load(bool silent);
    QCoro::Task<void> runImport(CheckinLibraryEntry entry);

Q_SIGNALS:
    void changed();

private:
    RoutinesClient& m_routines;
    ToastQueue& m_toasts;
    LibraryCatalogue<CheckinLibraryEntry> m_catalogue;
};
