#pragma once

// What the office tests share: tasks from JSON text, members, a pinned local zone and a
// counting haptics fake.

#include "features/office/haptics.h"
#include "models/task.h"
#include "models/user.h"
#include "utils/json.h"
#include "support/fake_clock.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <ctime>
#include <optional>
#include <string_view>

namespace office_test {

// A task's missing times read as the rig clock's start.
inline Task task(const char* text) { return Task::fromJson(*json::parse(std::string_view(text)), FakeClock().now()); }

inline QList<Task> tasks(std::initializer_list<const char*> texts)
{
    QList<Task> out;
    for (const char* t : texts) out.append(task(t));
    return out;
}

inline QStringList ids(const QList<Task>& list)
{
    QStringList out;
    for (const Task& t : list) out << t.id;
    return out;
}

inline User member(const QString& id, std::optional<QString> name, const QString& email = {})
{
    User u;
    u.id = id;
    u.name = std::move(name);
    u.email = email.isEmpty() ? id + QStringLiteral("@example.org") : email;
    return u;
}

// Pins the process's local zone for one case and puts the old one back.
class ZonePin {
public:
    explicit ZonePin(const QByteArray& zone)
        : m_old(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~ZonePin()
    {
        if (m_old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", m_old);
        tzset();
    }
    ZonePin(const ZonePin&) = delete;
    ZonePin& operator=(const ZonePin&) = delete;

private:
    QByteArray m_old;
};

class CountingHaptics final : public Haptics {
public:
    void selectionTick() override { ++selections; }
    void lightImpact() override { ++impacts; }
    int selections = 0;
    int impacts = 0;
};

inline QByteArray wrapped(const QByteArray& data) { return "{\"status\":\"success\",\"data\":" + data + "}"; }

} // namespace office_test
