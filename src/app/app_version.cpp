#include "app/app_version.h"
#include "utils/log_categories.h"

#include <QCoreApplication>

namespace {
// The package's version text split into the version and the build number; both empty while the
// application has no version.
struct VersionParts {
    QString version;
    QString build;
};

VersionParts versionParts()
{
    const QString text = QCoreApplication::applicationVersion();
    if (text.isEmpty()) return {};
    const int plus = text.indexOf(QLatin1Char('+'));
    return {plus < 0 ? text : text.left(plus), plus < 0 ? QStringLiteral("1") : text.mid(plus + 1)};
}
} // namespace

void AppVersion::initialize()
{
    if (QCoreApplication::applicationVersion().isEmpty()) qCDebug(lcUpdate).noquote() << "[AppVersion] init failed: no application version";
}

QString AppVersion::version() { return versionParts().version; }
QString AppVersion::buildNumber() { return versionParts().build; }

QString AppVersion::displayString()
{
    const VersionParts parts = versionParts();
    if (parts.version.isEmpty()) return {};
    return QStringLiteral("v") + parts.version + QStringLiteral(" (") + parts.build + QLatin1Char(')');
}
