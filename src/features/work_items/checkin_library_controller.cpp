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
    QVariantList out;
    for (const CheckinLibraryEntry& e : m_entries) {
        out << QVariantMap{{QStringLiteral("title"), e.title},
                           {QStringLiteral("description"), e.summary},
                           {QStringLiteral("category"), e.category},
                           {QStringLiteral("meta"), e.cadenceLabel},
                           {QStringLiteral("imported"), e.imported},
                           {QStringLiteral("importing"), !e.imported && m_importingTag == e.tag},
                           {QStringLiteral("canImport"), !e.imported && !m_importingTag}};
    }
    return out;
}

void CheckinLibraryController::start()
{
    if (m_started) return;
    m_started = true;
    detach(load(false), QStringLiteral("[CheckinLibrary] load"));
}

void CheckinLibraryController::refresh() { detach(load(true), QStringLiteral("[CheckinLibrary] refresh")); }

QCoro::Task<void> CheckinLibraryController::load(bool silent)
{
    QPointer self(this);
    const int ticket = m_loads.next();
    if (!silent) {
        m_loading = true;
        m_error.clear();
        Q_EMIT changed();
    }
    std::optional<QList<CheckinLibraryEntry>> entries;
    try {
        auto listing = m_routines.listLibrary();
        entries = co_await listing;
    } catch (const std::exception&) {
        entries.reset();
    }
    if (!self || !m_loads.current(ticket)) co_return;
    m_loading = false;
    if (entries) {
        m_entries = std::move(*entries);
        m_error.clear();
    } else {
        m_error = QStringLiteral("Could not load the check-in library. Tap to retry.");
    }
    Q_EMIT changed();
}

void CheckinLibraryController::importEntry(int index)
{
    if (index < 0 || index >= m_entries.size() || m_entries[index].imported || m_importingTag) return;
    m_importingTag = m_entries[index].tag;
    Q_EMIT changed();
    detach(runImport(m_entries[index]), QStringLiteral("[CheckinLibrary] import"));
}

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
    if (!self) co_return;
    m_importingTag.reset();
    if (ok) {
        // The first entry of that tag in the list as it is now (a load may have replaced it).
        for (CheckinLibraryEntry& e : m_entries) {
            if (e.tag != entry.tag) continue;
            e = e.copyWith();
            break;
        }
        m_toasts.show(QStringLiteral("Added, paused for now. Turn it on from your check-ins list when you're ready."), {},
                      ToastVariant::success);
    } else {
        m_toasts.show(QStringLiteral("Couldn't add this check-in. Please try again."), {}, ToastVariant::error);
    }
    Q_EMIT changed();
}
