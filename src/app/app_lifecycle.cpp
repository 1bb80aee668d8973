/*
 * Turns application state changes into log lines, a stored-token check and signals. Once
 * observeApplication() has connected Qt's signal, each change runs through handleState(), which
 * logs it first, then on activation starts resumeProbe() and emits resumed(), and emits
 * stateChanged() last.
 */
#include "app/app_lifecycle.h"

#include "storage/credential_store.h"
#include "storage/file_logger.h"
#include "utils/async.h"

#include <QGuiApplication>

AppLifecycle::AppLifecycle(CredentialStore& credentials, std::shared_ptr<FileLogger> log, QObject* parent)
    : QObject(parent)
    , m_credentials(credentials)
    , m_log(std::move(log))
{
}

// shared() reaches the composition root's lifecycle (app/app_services.cpp).

int AppLifecycle::observerCount() const { return receivers(SIGNAL(stateChanged(Qt::ApplicationState))); }

void AppLifecycle::observeApplication()
{
    // The cast gives null when there is no application object or only a plain QCoreApplication;
    // nothing is connected then.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, &AppLifecycle::handleState);
}

QString AppLifecycle::stateName(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive: return QStringLiteral("resumed");
    case Qt::ApplicationInactive: return QStringLiteral("inactive");
    case Qt::ApplicationHidden: return QStringLiteral("hidden");
    case Qt::ApplicationSuspended: return QStringLiteral("paused");
    }
    return QStringLiteral("unknown");
}

void AppLifecycle::handleState(Qt::ApplicationState state)
{
    m_log->log(QStringLiteral("[LIFECYCLE] state=") + stateName(state));
    if (state == Qt::ApplicationActive) {
        // The probe runs detached, so the signals below do not wait for its reads. It takes its
        // own share of the log, which keeps the logger alive while the coroutine is suspended.
        detach(resumeProbe(m_credentials, m_log), QStringLiteral("AppLifecycle.resumeProbe"));
        Q_EMIT resumed();
    }
    Q_EMIT stateChanged(state);
}

QCoro::Task<void> AppLifecycle::resumeProbe(CredentialStore& credentials, std::shared_ptr<FileLogger> log)
{
    try {
        const auto access = co_await credentials.read(QStringLiteral("access_token"));
        const auto refresh = co_await credentials.read(QStringLiteral("refresh_token"));
        // Tests only whether the optional holds a value: an empty string counts as present, and
        // the token text stays out of the log.
        const auto presence = [](const std::optional<QString>& v) { return v ? QStringLiteral("present") : QStringLiteral("NULL"); };
        log->log(QStringLiteral("[LIFECYCLE_PROBE] resume: access_token=") + presence(access)
                 + QStringLiteral(" refresh_token=") + presence(refresh));
    } catch (const std::exception& e) {
        log->log(QStringLiteral("[LIFECYCLE_PROBE] resume KEYCHAIN_ERROR: ") + QString::fromUtf8(e.what()));
    }
}
