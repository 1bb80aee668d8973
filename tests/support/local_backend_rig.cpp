/*
 * Starts the backend in-process and redirects the client's base URLs to it, service by service.
 * The order in startSignedIn() matters: start() sets the overrides first, because pointClient()
 * then reads the API address from EnvConfig.
 */
#include "support/local_backend_rig.h"

#include "support/test_env.h"

#include "config/env_config.h"
#include "local_backend.h"
#include "net/dio_client.h"
#include "net/http_engine.h"

#include <QDebug>

namespace {
// Gives the client's configured port for a service name, which is the key its base URL is
// overridden under; 0 marks an unknown name.
int portOf(const QString& service)
{
    if (service == QLatin1String("auth")) return EnvConfig::authPort;
    if (service == QLatin1String("api")) return EnvConfig::apiPort;
    if (service == QLatin1String("sm")) return EnvConfig::smPort;
    if (service == QLatin1String("ai")) return EnvConfig::aiPort;
    return 0;
}
} // namespace

LocalBackendRig::LocalBackendRig()
    : m_backend(std::make_unique<LocalBackend>())
{
}

LocalBackendRig::~LocalBackendRig() = default;

bool LocalBackendRig::start(const QStringList& services)
{
    if (!m_backend->start(true)) {
        qWarning() << "the local backend could not take its ports";
        return false;
    }
    for (const QString& service : services) {
        const int port = portOf(service);
        // A failure here leaves the overrides of the services before it in place.
        if (port == 0 || origin(service).isEmpty()) {
            qWarning() << "the local backend has no service" << service;
            return false;
        }
        EnvConfig::overrideBaseUrlForTests(port, origin(service));
    }
    return true;
}

void LocalBackendRig::pointClient(DioClient& http)
{
    http.init();
    http.sharedEngine()->options().baseUrl = EnvConfig::apiBaseUrl();
}

void LocalBackendRig::storeToken(TestEnv& env)
{
    await(env.credentials().write(QStringLiteral("access_token"), QStringLiteral("local")));
    // The expiry is 3600000 ms after the test clock's now, so it is reached by advancing that
    // clock, not by real time.
    await(env.credentials().write(QStringLiteral("token_expires_at"), QString::number(env.clock().nowMs() + 3600000)));
}

bool LocalBackendRig::startSignedIn(TestEnv& env, const QStringList& services)
{
    if (!start(services)) return false;
    pointClient(env.services().http());
    storeToken(env);
    return true;
}

QString LocalBackendRig::origin(const QString& service) const { return m_backend->origin(service); }
