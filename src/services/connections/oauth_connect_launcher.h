#pragma once

// Connecting an outside account from inside a card: which connection a provider word means,
// and running that connection (the sign-in window, then the page picker when the account has
// pages to choose) down to one of three outcomes.

#include "services/connections/oauth_connection_service.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class AppServices;

struct OAuthConnectTarget {
    QString provider;
    std::optional<QString> product;
    bool operator==(const OAuthConnectTarget&) const = default;
};

enum class InPlaceConnectResult { success, cancelled, failed };
// "InPlaceConnectResult.success" and so on.
QString inPlaceConnectResultName(InPlaceConnectResult result);

// The target of an account word (trimmed, any case); nothing for an unknown or empty word.
std::optional<OAuthConnectTarget> resolveOAuthConnectTarget(const QString& word);

// How the page picker ended: not needed, pages attached, or skipped (dismissed, or nothing chosen).
enum class OAuthAssetPickerOutcome { notShown, attached, skipped };
struct OAuthAssetPickerResult {
    OAuthAssetPickerOutcome outcome = OAuthAssetPickerOutcome::notShown;
    int attached = 0;
    // How many of them came without a page access token and need a reconnect.
    int attachedWithoutToken = 0;
};

namespace oauth_connect {

// Opens the page picker of a provider's account ("linkedin", "linkedinCommunity", "facebook") for
// the context and completes, with how it ended, when it is closed.
using AssetPicker = std::function<QCoro::Task<OAuthAssetPickerResult>(QObject* context, QString provider)>;
// How the connection runs.
using Connector = std::function<QCoro::Task<OAuthConnectionService::ConnectResult>(OAuthConnectTarget target)>;

// How the in-place connections of a composition root run: the connector (the OAuth connection
// service while it is empty; a test hands in its own) and the page picker offered after a
// connection (none until one is handed in, and then nothing is offered).
struct Seams {
    Connector connector;
    AssetPicker presentOAuthAssetPicker;
};
Seams& of(AppServices& services);

} // namespace oauth_connect

// Offers the root's page picker for a connect result whose "pendingSelection" is "true" and whose
// "provider" is exactly "linkedin", "linkedinCommunity" or "facebook", while the context exists;
// otherwise, and while no picker is installed, it completes at once with notShown.
QCoro::Task<OAuthAssetPickerResult> maybePresentOAuthAssetPickerForResult(QPointer<AppServices> services,
                                                                          QPointer<QObject> context,
                                                                          OAuthConnectionService::ConnectResult result);

// Runs the connection through the seams of the root given (the OAuth connection service without
// one). Never throws: a closed window gives cancelled, any other error failed. After a success the
// picker is offered as maybePresentOAuthAssetPickerForResult decides, while context still exists.
QCoro::Task<InPlaceConnectResult> runInPlaceConnect(QPointer<AppServices> services, QPointer<QObject> context,
                                                    OAuthConnectTarget target,
                                                    std::function<void()> onPendingSelection = {});
