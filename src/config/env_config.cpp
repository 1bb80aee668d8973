/*
 * Works out service addresses and brand texts from values compiled into the build. The base URLs
 * all pass through resolveUrl(), which puts test overrides ahead of the environment; the camera
 * server has its own slot in the same override record. The brand starts as the build's and can be
 * set once. Overrides and brand are process-wide variables without locking, so they should be set
 * before other threads read them.
 */
#include "config/env_config.h"

#include <QDebug>
#include <QHash>

namespace {

// Letter case doesn't matter in the build's setting, and any name other than the two tested means
// local.
EnvConfig::Environment buildEnvironment()
{
    const QString name = QStringLiteral(MORVANE_ENVIRONMENT).toLower();
    if (name == QLatin1String("production")) return EnvConfig::Environment::production;
    if (name == QLatin1String("development")) return EnvConfig::Environment::development;
    return EnvConfig::Environment::local;
}

using Overrides = EnvConfig::TestOverrides;

Overrides& overrides()
{
    // Created on first use, so it is ready even for a caller that runs during static
    // initialisation.
    static Overrides o;
    return o;
}

// Held as the build spells it until initialize() stores a lower-case code; the exact comparisons
// below expect lower case.
QString g_brand = QStringLiteral(MORVANE_BRAND);
bool g_brandInitialized = false;

} // namespace

EnvConfig::Environment EnvConfig::environment()
{
    static const Environment built = buildEnvironment();
    return built;
}

QString EnvConfig::nameOf(Environment environment)
{
    switch (environment) {
    case Environment::local: return QStringLiteral("LOCAL");
    case Environment::development: return QStringLiteral("DEV");
    case Environment::production: return QStringLiteral("PROD");
    }
    // Reached only by a value outside the enumeration.
    return QStringLiteral("LOCAL");
}

QString EnvConfig::resolveUrl(int port, const QString& productionUrl, Environment environment)
{
    const Overrides& o = overrides();
    // The narrowest override wins. With one for port 9999 and an origin set, 9999 gives its own
    // URL and 9998 gives the origin. The API and the downloads share port 9999, so an override for
    // it moves both. Presence is what counts: an empty URL stored for a port is still returned.
    if (const auto it = o.perPort.constFind(port); it != o.perPort.constEnd()) return *it;
    if (!o.origin.isEmpty()) return o.origin;
    if (environment == Environment::local || environment == Environment::development) {
        return QStringLiteral("http://localhost:") + QString::number(port);
    }
    return productionUrl;
}

QString EnvConfig::authBaseUrl() { return resolveUrl(authPort, QStringLiteral(MORVANE_PROD_AUTH_URL)); }
QString EnvConfig::apiBaseUrl() { return resolveUrl(apiPort, QStringLiteral(MORVANE_PROD_API_URL)); }
QString EnvConfig::smBaseUrl() { return resolveUrl(smPort, QStringLiteral(MORVANE_PROD_SM_URL)); }
QString EnvConfig::aiBaseUrl() { return resolveUrl(aiPort, QStringLiteral(MORVANE_PROD_AI_URL)); }
QString EnvConfig::downloadBaseUrl() { return resolveUrl(downloadPort, QStringLiteral(MORVANE_DOWNLOAD_URL)); }

QString EnvConfig::CameraServer::origin(int port) const
{
    return scheme + QStringLiteral("://") + host + QLatin1Char(':') + QString::number(port);
}

EnvConfig::CameraServer EnvConfig::cameraServer()
{
    // Replaces the whole server. The origin and per-port overrides have no effect on it.
    if (overrides().cameraServer) return *overrides().cameraServer;
    if (environment() == Environment::production)
        return {QStringLiteral("http"), QStringLiteral("cameras.trevik.app"), 8502, 8501};
    return {QStringLiteral("http"), QStringLiteral("127.0.0.1"), cameraStreamPort, cameraViewerPort};
}

QString EnvConfig::cameraWebhookUrl()
{
    static const QString kWebhookId = QStringLiteral("demo-camera-7f3a2c");
    // Outside production the receiver sits on the API's base URL and so follows the test
    // overrides; the production address doesn't consult them.
    const QString base = environment() == Environment::production ? QStringLiteral("https://hooks.trevik.app/camera-events")
                                                                  : apiBaseUrl() + QStringLiteral("/webhooks/camera-events");
    return base + QLatin1Char('/') + kWebhookId;
}

void EnvConfig::overrideCameraServerForTests(const CameraServer& server) { overrides().cameraServer = server; }
void EnvConfig::overrideBaseUrlsForTests(const QString& origin) { overrides().origin = origin; }
void EnvConfig::overrideBaseUrlForTests(int port, const QString& url) { overrides().perPort.insert(port, url); }
void EnvConfig::clearTestOverrides() { overrides() = {}; }
EnvConfig::TestOverrides EnvConfig::testOverrides() { return overrides(); }
// Swaps the whole record, so overrides added since testOverrides() was called are dropped as well.
void EnvConfig::restoreTestOverrides(TestOverrides restored) { overrides() = std::move(restored); }

void BrandConfig::initialize(const QString& brand)
{
    // A second call keeps the first brand even when it names another one.
    if (g_brandInitialized) {
        qDebug().noquote() << "[BrandConfig] Already initialized with brand:" << g_brand;
        return;
    }
    g_brand = codeOf(brand);
    g_brandInitialized = true;
    qDebug().noquote() << "[BrandConfig] Initialized with brand:" << g_brand;
}

QString BrandConfig::brandCode() { return g_brand; }
bool BrandConfig::isInitialized() { return g_brandInitialized; }

// Compares the code as given, so callers pass it in lower case.
QString BrandConfig::appNameOf(const QString& code)
{
    return code == QLatin1String("ostrel") ? QStringLiteral("Ostrel Trevik") : QStringLiteral("Morvane");
}

// Ignores case, and its fallback is the opposite of appNameOf(): an empty or unknown brand gives
// one name here and the other there.
QString BrandConfig::displayNameFor(const QString& brand)
{
    return brand.toLower() == QLatin1String("morvane") ? QStringLiteral("Morvane") : QStringLiteral("Ostrel Trevik");
}

QString BrandConfig::storeLink(const QString& brand)
{
    return brand.toLower() == QLatin1String("ostrel") ? QStringLiteral("https://apps.apple.com/app/ostrel-trevik")
                                                      : QStringLiteral("https://apps.apple.com/app/morvane");
}

QString BrandConfig::supportWhatsAppNumber() { return QStringLiteral("14155550123"); }

QString BrandConfig::legalPageUrlOf(const QString& code, const QString& page)
{
    // An unknown code gets the second site, and an unknown page ends at "/about".
    const QString site = code == QLatin1String("ostrel") ? QStringLiteral("https://ostrel.ai")
                                                            : QStringLiteral("https://morvane.com");
    if (page == QLatin1String("privacy")) return site + QStringLiteral("/privacy");
    if (page == QLatin1String("terms")) return site + QStringLiteral("/terms");
    return site + QStringLiteral("/about");
}
