#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <optional>

// Which backend the client talks to. Fixed for the life of the process: the build picks the
// environment; tests alone may point the four services at their own loopback server. What
// depends on the environment takes it as a value (the build's unless given), so a test hands
// the object it checks the environment it wants.
class EnvConfig {
public:
    enum class Environment { local, development, production };

    static void init() {}

    // The build's.
    static Environment environment();
    static bool isProduction(Environment environment) { return environment == Environment::production; }
    static bool isLocal(Environment environment) { return environment == Environment::local; }
    static bool isDevelopment(Environment environment) { return environment == Environment::development; }
    static bool isProduction() { return isProduction(environment()); }
    static bool isLocal() { return isLocal(environment()); }
    static bool isDevelopment() { return isDevelopment(environment()); }
    // "LOCAL", "DEV" or "PROD".
    static QString nameOf(Environment environment);
    static QString environmentName() { return nameOf(environment()); }

    static QString authBaseUrl();
    static QString apiBaseUrl();
    static QString smBaseUrl();
    static QString aiBaseUrl();
    // The host of the update manifest and installer downloads.
    static QString downloadBaseUrl();

    static constexpr int authPort = 9998;
    static constexpr int apiPort = 9999;
    static constexpr int smPort = 9997;
    static constexpr int aiPort = 9996;
    static constexpr int downloadPort = 9999;

    // The base URL of the service on the port: a test's override, else localhost outside
    // production, else the production URL.
    static QString resolveUrl(int port, const QString& productionUrl, Environment environment);
    static QString resolveUrl(int port, const QString& productionUrl) { return resolveUrl(port, productionUrl, environment()); }

    // The camera analytics server of the demo: plain HTTP on one host, the picture streams and
    // the live counts on one port, the viewer pages on another. Outside the backend: nothing
    // sent there carries the backend's credentials. Locally it is the local backend's.
    struct CameraServer {
        QString scheme;
        QString host;
        int streamPort = 0;
        int viewerPort = 0;
        // "<scheme>://<host>:<port>" without a trailing slash.
        QString origin(int port) const;
    };
    static CameraServer cameraServer();
    static constexpr int cameraStreamPort = 9992;
    static constexpr int cameraViewerPort = 9991;
    // Where the viewer pages report what they saw: the receiver's base address and the demo's
    // fixed webhook identifier.
    static QString cameraWebhookUrl();

    // For tests only: points every base URL at one origin (an ephemeral loopback port) so that
    // test binaries can run in parallel.
    static void overrideBaseUrlsForTests(const QString& origin);
    static void overrideBaseUrlForTests(int port, const QString& url);
    static void overrideCameraServerForTests(const CameraServer& server);
    static void clearTestOverrides();
    // The overrides in place, to put back later: a test's environment made inside another one
    // puts back the outer one's when it ends.
    struct TestOverrides {
        QString origin;
        QHash<int, QString> perPort;
        std::optional<CameraServer> cameraServer;
    };
    static TestOverrides testOverrides();
    static void restoreTestOverrides(TestOverrides overrides);
};

// The brand the process runs as: fixed by the entry at start-up, the build's brand until then.
// What a brand shows is a function of its code (the ...Of forms); the forms without a code are
// those of the brand the process runs as.
class BrandConfig {
public:
    // The first call fixes the brand; a later one only says which brand stays.
    static void initialize(const QString& brand);
    static QString brandCode();
    static bool isInitialized();
    // The code of a brand name as given ("OSTREL": "ostrel").
    static QString codeOf(const QString& brand) { return brand.toLower(); }

    static QString appName() { return appNameOf(brandCode()); }
    static QString appNameOf(const QString& code);
    static QString displayNameFor(const QString& brand);
    static QString storeLink(const QString& brand);
    static QString callbackUrlScheme() { return callbackUrlSchemeOf(brandCode()); }
    static QString callbackUrlSchemeOf(const QString& code) { return code + QStringLiteral("-auth"); }
    static QString assetPath() { return QStringLiteral("assets/") + brandCode(); }
    static QString asset(const QString& name) { return assetOf(brandCode(), name); }
    static QString assetOf(const QString& code, const QString& name) { return QStringLiteral("assets/") + code + QLatin1Char('/') + name; }
    static QString supportWhatsAppNumber();
    // The brand's web pages the drawer links to: "privacy", "terms" or "about".
    static QString legalPageUrl(const QString& page) { return legalPageUrlOf(brandCode(), page); }
    static QString legalPageUrlOf(const QString& code, const QString& page);
};
