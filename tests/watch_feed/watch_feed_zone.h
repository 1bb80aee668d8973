#pragma once

// The watch feed tests run in UTC unless a case pins another zone for its length.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

class WatchFeedZonePin {
public:
    explicit WatchFeedZonePin(const QByteArray& zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~WatchFeedZonePin()
    {
        qputenv("TZ", m_old.isEmpty() ? QByteArray("UTC") : m_old);
        tzset();
    }
    WatchFeedZonePin(const WatchFeedZonePin&) = delete;
    WatchFeedZonePin& operator=(const WatchFeedZonePin&) = delete;

private:
    QByteArray m_old;
};
