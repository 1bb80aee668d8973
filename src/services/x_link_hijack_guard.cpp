/*
 * Decides whether a sign-in may start, and wipes the embedded browser's profile folder. Here the
 * link check answers a fixed false, so the guard lets every provider through. The wipe works on
 * the temp location's folder unless a path was set in its place.
 */
#include "services/x_link_hijack_guard.h"

#include "utils/clock.h"

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

namespace {
// An empty path means no override, so setting an empty one brings the default folder back.
QString& profilePathOverride()
{
    static QString path;
    return path;
}
} // namespace

QCoro::Task<bool> OAuthLinkCheckService::willHijackTwitterOAuth() { co_return false; }

QCoro::Task<bool> OAuthLinkCheckService::openTwitterLinkSettings() { co_return false; }

QCoro::Task<bool> XLinkHijackGuard::guardOrProceed(QString provider)
{
    if (provider.toLower() != QLatin1String("twitter")) co_return true;
    if (!co_await OAuthLinkCheckService::willHijackTwitterOAuth()) co_return true;
    // Only a platform whose X app captures links gets here; the desktop never does, and it
    // has no hand-off sheet to explain the capture.
    qDebug().noquote() << "[XLinkHijackGuard] hijack detected (provider=twitter), showing sheet";
    co_return false;
}

QString WindowsAuthWebviewReset::profilePath()
{
    if (!profilePathOverride().isEmpty()) return profilePathOverride();
    return QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).filePath(QStringLiteral("EBWebView"));
}

void WindowsAuthWebviewReset::setProfilePathForTests(const QString& path) { profilePathOverride() = path; }

QCoro::Task<void> WindowsAuthWebviewReset::clear()
{
    const QString path = profilePath();
    // A missing folder counts as done. A failed removal may still have deleted part of the tree,
    // and the next try goes on from there. The pauses add up to 600 ms, since none follows the
    // third try.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        QDir dir(path);
        if (!dir.exists()) co_return;
        if (dir.removeRecursively()) co_return;
        if (attempt < 3) co_await Clock::instance().delay(std::chrono::milliseconds(300));
    }
    qDebug().noquote() << "[WindowsAuthWebviewReset] clear failed (non-fatal): could not delete " + path;
}
