#pragma once

// What the report and dossier tests share: the reports feature over a core of its own and its
// loopback server (a fresh one per rig, so nothing is reset between cases), the debug lines of the report clients collected, the local zone pinned for one
// case, and a task run to its end.

#include "support/json_literal.h"
#include "support/feature_rig.h"
#include "support/test_env.h"

#include "features/reports/reports_feature.h"

#include <QStringList>

#include <ctime>

namespace reports_test {

inline QStringList& lines()
{
    static QStringList collected;
    return collected;
}

inline QtMessageHandler& previousHandler()
{
    static QtMessageHandler previous = nullptr;
    return previous;
}

inline void collectReportLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (message.startsWith(QLatin1String("[ReportsService] ")) || message.startsWith(QLatin1String("[MentionsDossierService] ")))
        lines().append(message);
    else if (previousHandler()) previousHandler()(type, context, message);
}

struct Rig {
    FeatureRig<ReportsFeature> feature;
    TestEnv& env = feature.env();
    Router* router = &feature.router();
    Rig()
    {
        lines().clear();
        previousHandler() = qInstallMessageHandler(collectReportLines);
    }
    ~Rig()
    {
        qInstallMessageHandler(previousHandler());
    }
    void serve(const char* method, const QString& path, int status, const QByteArray& body)
    {
        env.server().route(QString::fromLatin1(method), path, loopback::Reply::json(status, body));
    }
};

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

} // namespace reports_test
