#pragma once

#include "features/settings/notifications/notification_preferences.h"
#include "utils/json.h"

#include <QObject>

class Clock;
class NotificationPreferencesRepository;

// The notification changes not yet saved, as one partial change: "categories" merged per key,
// "quietHours" and "digest" replaced whole, sent 300 ms after the last change. One save runs at
// a time; what is gathered meanwhile goes out when its reply is in. It lives as long as the
// feature, so a change made just before the page closes is still sent (flushNow) and its reply
// then touches nothing on screen. A failed patch is reported and not sent again.
class NotificationPatchQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int kDebounceMs = 300;

    NotificationPatchQueue(NotificationPreferencesRepository& repository, Clock& clock, QObject* parent = nullptr);

    void add(const QString& key, const Json& value);
    // Sends what is pending now (or as soon as the running save ends), without the wait.
    void flushNow();
    bool saving() const { return m_saving; }
    // The changes not yet sent, to lay over the document the last reply gave.
    const Json& pending() const { return m_pending; }
    // The document with the pending changes laid over it.
    NotificationPrefs withPending(NotificationPrefs prefs) const;

Q_SIGNALS:
    void savingChanged();
    // The document the server holds after a save.
    void saved(const NotificationPrefs& prefs);
    void failed(const QString& message);

private:
    void arm();
    void send();

    NotificationPreferencesRepository& m_repository;
    Clock& m_clock;
    Json m_pending = Json::object();
    quint64 m_timerGeneration = 0;
    bool m_timerArmed = false;
    bool m_saving = false;
};
