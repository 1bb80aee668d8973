#pragma once

// The client of the backend's OAuth account connections, as far as connecting in place needs
// it: starting one connection through the web-authentication window.

#include <QCoroTask>
#include <QMap>
#include <QString>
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

class OAuthConnectionService {
public:
    // Every query text of the callback, with "status" ("error" when missing), "message"
    // ("Unknown result") and "provider" (the key asked for) always present.
    using ConnectResult = QMap<QString, QString>;

    // Starts one connection of the provider (and product) and waits for the window to close.
    // The start call's failure, a reply without its token and the window's errors reach the
    // caller; a closed window throws an error whose text contains "CANCELED".
    static QCoro::Task<ConnectResult> connect(QString providerKey, std::optional<QString> product = {});

    // The key the server uses for a provider name as catalogues show it.
    static QString providerKey(const QString& providerName);

    // The address the window opens: the auth host, the reply's redirect URL, then origin and brand.
    static QString startUrl(const QString& authBaseUrl, const QString& redirectUrl, const QString& brandCode);
    // The connect result of a callback URL.
    static ConnectResult resultOf(const QUrl& callback, const QString& providerKey);
};
