/*
 * Gathers changes in m_pending and sends them as one patch after a quiet interval. Control runs
 * from add through arm to send, and flushNow goes straight to send. A wait that is overtaken is
 * not cancelled: when it ends it compares its generation with m_timerGeneration and gives up if
 * they differ. m_timerArmed tells a finishing save whether a wait will still do the sending.
 */
#include "features/settings/notifications/notification_patch_queue.h"

#include "features/settings/notifications/preference_repositories.h"
#include "utils/async.h"
#include "utils/clock.h"

#include <QPointer>

NotificationPatchQueue::NotificationPatchQueue(NotificationPreferencesRepository& repository, Clock& clock, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_clock(clock)
{
}

void NotificationPatchQueue::add(const QString& key, const Json& value)
{
    const std::string k = key.toStdString();
    if (k == "categories") {
        // The merge goes one level deep: a pending category "a" and a new "b" are both kept, while
        // a new value for "a" replaces the old one whole.
        Json merged = m_pending.contains(k) && m_pending[k].is_object() ? m_pending[k] : Json::object();
        for (const auto& [category, prefs] : value.items()) merged[category] = prefs;
        m_pending[k] = std::move(merged);
    } else {
        m_pending[k] = value;
    }
    arm();
}

void NotificationPatchQueue::arm()
{
    const quint64 generation = ++m_timerGeneration;
    m_timerArmed = true;
    detach([](QPointer<NotificationPatchQueue> self, quint64 generation) -> QCoro::Task<void> {
        co_await self->m_clock.delay(std::chrono::milliseconds(kDebounceMs), self.data());
        // With changes at 0 and 200 ms, the wait ending at 300 holds generation 1 against 2 and
        // stops; the one ending at 500 sends both.
        if (!self || generation != self->m_timerGeneration) co_return;
        self->m_timerArmed = false;
        self->send();
    }(QPointer<NotificationPatchQueue>(this), generation), QStringLiteral("[NotificationPatchQueue] debounce"));
}

void NotificationPatchQueue::flushNow()
{
    ++m_timerGeneration;
    m_timerArmed = false;
    send();
}

void NotificationPatchQueue::send()
{
    // A running save sends what gathered meanwhile when its reply is in.
    if (m_saving || m_pending.empty()) return;
    // Emptied before the request starts, so changes made during the save gather in a fresh patch
    // and these are not sent twice.
    Json patch = std::exchange(m_pending, Json::object());
    m_saving = true;
    Q_EMIT savingChanged();
    detach([](QPointer<NotificationPatchQueue> self, Json patch) -> QCoro::Task<void> {
        std::optional<NotificationPrefs> prefs;
        QString failure;
        try {
            prefs = co_await self->m_repository.update(std::move(patch));
        } catch (const NotificationPreferencesException& e) {
            failure = e.message();
        } catch (const std::exception&) {
            failure = QStringLiteral("I couldn't save that — try again.");
        }
        if (!self) co_return;
        self->m_saving = false;
        Q_EMIT self->savingChanged();
        if (prefs) Q_EMIT self->saved(*prefs);
        else Q_EMIT self->failed(failure);
        // An armed timer will send by itself. Without one, a timer or flushNow may have been
        // turned away by m_saving, and its changes go out here.
        if (!self->m_timerArmed) self->send();
    }(QPointer<NotificationPatchQueue>(this), std::move(patch)), QStringLiteral("[NotificationPatchQueue] save"));
}

NotificationPrefs NotificationPatchQueue::withPending(NotificationPrefs prefs) const
{
    if (const auto it = m_pending.find("categories"); it != m_pending.end() && it->is_object()) {
        // fromJson fills absent keys with defaults, not with the values in prefs, so a pending
        // category must carry all its fields.
        for (const auto& [key, value] : it->items()) prefs = prefs.withCategory(QString::fromStdString(key), CategoryPrefs::fromJson(value));
    }
    if (const auto it = m_pending.find("quietHours"); it != m_pending.end()) prefs.quietHours = QuietHours::fromJson(*it);
    if (const auto it = m_pending.find("digest"); it != m_pending.end()) prefs.digest = DigestPrefs::fromJson(*it);
    return prefs;
}
