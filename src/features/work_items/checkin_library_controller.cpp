/*
 * Loads the catalogue of check-ins and imports single entries from it, with the state of both kept
 * in m_catalogue. Public calls start detached coroutines, and changed() tells the view to read the
 * entries again. An import is bracketed by beginImport and endImport.
 */
#include "features/work_items/checkin_library_controller.h"

#include "app/toast_queue.h"
#include "features/work_items/routines_client.h"
#include "utils/async.h"

#include <QPointer>

CheckinLibraryController::CheckinLibraryController(RoutinesClient& routines, ToastQueue& toasts, QObject* parent)
    : QObject(parent)
    , m_routines(routines)
    , m_toasts(toasts)
{
}

QVariantList CheckinLibraryController::entryMaps() const
{
    return m_catalogue.maps([](const CheckinLibraryEntry& e) { return e.cadenceLabel; });
}

void CheckinLibraryController::start()
{
    if (m_catalogue.startOnce()) detach(load(false), QStringLiteral("[CheckinLibrary] load"));
}

void CheckinLibraryController::refresh() { detach(load(true), QStringLiteral("[CheckinLibrary] refresh")); }

QCoro::Task<void> CheckinLibraryController::load(bool silent)
{
    auto loading = LibraryCatalogue<CheckinLibraryEntry>::load(
        this, m_catalogue, silent, [this] { return m_routines.listLibrary(); },
        QStringLiteral("Could not load the check-in library. Tap to retry."), [this] { Q_EMIT changed(); });
    co_await loading;
}

void CheckinLibraryController::importEntry(int index)
{
    // Without an entry from the catalogue there is no signal and no request.
    std::optional<CheckinLibraryEntry> entry = m_catalogue.beginImport(index);
    if (!entry) return;
    Q_EMIT changed();
    detach(runImport(*entry), QStringLiteral("[CheckinLibrary] import"));
}

// The entry is taken by value because the coroutine outlives the caller's local copy.
QCoro::Task<void> CheckinLibraryController::runImport(CheckinLibraryEntry entry)
{
    QPointer self(this);
    bool ok = true;
    try {
        auto importing = m_routines.importFromLibrary(entry.tag);
        co_await importing;
    } catch (const std::exception&) {
        ok = false;
    }
    // The controller may be gone after the await, so this comes before any member is used. Success
    // and failure both pass here, so endImport runs for either.
    if (!self) co_return;
    m_catalogue.endImport(entry.tag, ok);
    if (ok) {
        m_toasts.show(QStringLiteral("Added, paused for now. Turn it on from your check-ins list when you're ready."), {},
                      ToastVariant::success);
    } else {
        m_toasts.show(QStringLiteral("Couldn't add this check-in. Please try again."), {}, ToastVariant::error);
    }
    Q_EMIT changed();
}
