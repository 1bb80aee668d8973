#include "app/app_version.h"
#include "utils/log_categories.h"

#include <QCoreApplication>

namespace {
bool g_initialized = false;
QString g_version;
QString g_build;
} // namespace

void AppVersion::initialize()
{
    if (g_initialized) return;
    const QString text = QCoreApplication::applicationVersion();
    if (text.isEmpty()) {
        qCDebug(lcUpdate).noquote() << "[AppVersion] init failed: no application version";
        return;
    }
    const int plus = text.indexOf(QLatin1Char('+'));
    g_version = plus < 0 ? text : text.left(plus);
    g_build = plus < 0 ? QStringLiteral("1") : text.mid(plus + 1);
    g_initialized = true;
}

QString AppVersion::version() { return g_version; }
QString AppVersion::buildNumber() { return g_build; }

QString AppVersion::displayString()
{
    if (g_version.isEmpty()) return {};
    return QStringLiteral("v") + g_version + QStringLiteral(" (") + g_build + QLatin1Char(')');
}

void AppVersion::resetForTests()
{
    g_initialized = false;
    g_version.clear();
    g_build.clear();
}
