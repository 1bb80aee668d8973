#pragma once

// The client of the backend's OAuth account connections, as far as connecting in place needs
// it: starting one connection through the web-authentication window, and the list of the
// accounts the user has connected.

#include "utils/json_fwd.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <stdexcept>

// The reply of the start call lacked its connection token or start address.
class OAuthConnectStartError : public std::runtime_error {
public:
    OAuthConnectStartError()
        : std::runtime_error("Failed to get connection token")
    {
    }
};

// One connected provider account. A text, time or count of the wrong JSON type fails the read
// (json::TypeError); a flag is true only for the JSON value true.
struct OAuthConnection {
    QString provider; // "" when absent or null
    bool connected = false; // only the JSON value true
    std::optional<QString> scope;
    std::optional<QDateTime> expiresAt;   // text that does not parse gives none
    std::optional<QDateTime> lastUpdated; // likewise
    std::optional<qint64> assetCount;
    bool pendingSelection = false; // only the JSON value true
    static OAuthConnection fromJson(const Json& obj);
};

// One outside account linked to a product.
struct ProductConnectionAccount {
    QString id;
    QString providerAccountId;
    std::optional<QString> accountLabel;
    static ProductConnectionAccount fromJson(const Json& obj);
};

// One product of a provider ("meta_instagram", "google_youtube"). Texts absent give "", a text
// of another kind fails (json::TypeError), "accountCount" must be a JSON integer; entries of
// "connections" that are not maps are skipped, and a value that is not a list gives none.
struct ProductConnection {
    QString product;
    QString provider;
    QString label;
    bool connected = false; // only the JSON value true
    qint64 accountCount = 0;
    QString status; // the reply's, else "connected" or "disconnected" by the flag
    QList<ProductConnectionAccount> connections;
    static ProductConnection fromJson(const Json& obj);
};

// One page (or other asset) of a connected account. The id is any JSON value's text form (42
// gives "42", absent ""); the name is "Untitled page" when absent, null or blank, otherwise
// exactly as sent, and a name that is not text fails the read.
struct OAuthAvailableAsset {
    QString id;
    QString name;
    bool attached = false; // only the JSON value true
    static OAuthAvailableAsset fromJson(const Json& obj);
};

// The pages an account could attach: "assets" that is not a list gives none, and entries of it
// that are not maps are skipped.
struct OAuthAvailableAssetsResult {
    QList<OAuthAvailableAsset> assets;
    std::optional<QString> provider;
    std::optional<QString> source;
    static OAuthAvailableAssetsResult fromJson(const Json& obj);
};

// The answer to an attach: the counts from any JSON number, cut toward zero; absent gives 0.
struct OAuthAttachAssetsResult {
    std::optional<QString> provider;
    int attached = 0;
    std::optional<int> total;
    int attachedWithoutToken = 0;
    std::optional<QString> message;
    static OAuthAttachAssetsResult fromJson(const Json& obj);
};

class AppServices;
class DioClient;
class WebAuthSession;
struct SimulatedOnboardingDio;

// What the calls take of the root they are made for: its client; its slot of the simulated
// onboarding's engine, read on each list call (while a simulated onboarding runs, its in-process
// backend answers those; none: never); and its web sign-in window (none: a connection cannot
// start). The root outlives the calls made for it.
struct OAuthRoot {
    DioClient* http = nullptr;
    const SimulatedOnboardingDio* simulated = nullptr;
    WebAuthSession* webAuth = nullptr;
    // The three of root.
    static OAuthRoot of(AppServices& root);
};

class OAuthConnectionService {
public:
    // Both list reads go, on each call, through the simulated onboarding backend while one runs
    // (the root's SimulatedOnboardingDio), else through the root's client.
    // GET "/oauth/connections" on the auth service: a list, or a map's "data", else its
    // "connections" (the first that is not null); any other answer gives none. A failure (an
    // entry that is not a map or does not read included) is logged
    // "[OAuthConnectionService] fetchConnections error: ..." and gives the empty list.
    static QCoro::Task<QList<OAuthConnection>> fetchConnections(OAuthRoot root);
    // The connections of a decoded answer, as above; throws for an entry that does not read.
    static QList<OAuthConnection> connectionsOf(const Json& reply);

    // GET "/oauth/product-connections" on the auth service: a list, or a map's "data" (absent or
    // null: empty); any other answer gives the empty list. A failure is logged
    // "[OAuthConnectionService] fetchProductConnections error: ..." and gives the empty list.
    static QCoro::Task<QList<ProductConnection>> fetchProductConnections(OAuthRoot root);
    // The product connections of a decoded answer, as above; throws for an entry that does not read.
    static QList<ProductConnection> productConnectionsOf(const Json& reply);

    // Every query text of the callback, with "status" ("error" when missing), "message"
    // ("Unknown result") and "provider" (the key asked for) always present.
    using ConnectResult = QMap<QString, QString>;

    // Starts one connection of the provider (and product) and waits for the window to close.
    // The start call's failure, a reply without its token and the window's errors reach the
    // caller; a closed window throws an error whose text contains "CANCELED".
    static QCoro::Task<ConnectResult> connect(OAuthRoot root, QString providerKey, std::optional<QString> product = {});

    // GET "/oauth/connections/<provider>/available-assets" on the auth service, without the
    // client's error toast (the page picker reports its own failures). An answer that is not a
    // map gives no pages; failures (an HttpFailure with its status) reach the caller.
    static QCoro::Task<OAuthAvailableAssetsResult> fetchAvailableAssets(OAuthRoot root, QString providerKey);
    // POST ".../attach-assets" with {"assetIds": [...]} in the order given, likewise without a
    // toast. An answer that is not a map gives zero counts; failures reach the caller.
    static QCoro::Task<OAuthAttachAssetsResult> attachAssets(OAuthRoot root, QString providerKey, QStringList assetIds);

    // POST "/oauth/disconnect/<provider>", "/oauth/disconnect-product/<product>" and
    // "/oauth/disconnect-connection/<id>" (an id of a ProductConnectionAccount), no body: any
    // answer gives true; a failure is logged "[OAuthConnectionService] <operation> error: ..."
    // and gives false.
    static QCoro::Task<bool> disconnectProvider(OAuthRoot root, QString providerKey);
    static QCoro::Task<bool> disconnectProduct(OAuthRoot root, QString productKey);
    static QCoro::Task<bool> disconnectConnection(OAuthRoot root, QString connectionId);

    // The key the server uses for a provider name as catalogues show it.
    static QString providerKey(const QString& providerName);

    // The address the window opens: the auth host, the reply's redirect URL, then origin and brand.
    static QString startUrl(const QString& authBaseUrl, const QString& redirectUrl, const QString& brandCode);
    // The connect result of a callback URL.
    static ConnectResult resultOf(const QUrl& callback, const QString& providerKey);
};
