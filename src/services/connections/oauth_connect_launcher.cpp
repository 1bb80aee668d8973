/*
 * Carries an account connection from a platform word to its outcome. The word resolves to a
 * provider and an optional product; the connect run then awaits the connector, offers the asset
 * picker when pages are still to be chosen, and reduces what happened to success, cancelled or
 * failed. Services and page are held as QPointer because either may be destroyed while a coroutine
 * is suspended, so they are tested again after a wait.
 */
#include "services/connections/oauth_connect_launcher.h"

#include "app/app_services.h"
#include "app/web_auth_session.h"
#include "utils/log_categories.h"

namespace {

QCoro::Task<OAuthConnectionService::ConnectResult> launcherConnect(oauth_connect::Connector connector, OAuthRoot root,
                                                                   OAuthConnectTarget target)
{
    // A connector set in the seams takes the place of the service and gets the whole target.
    if (connector) co_return co_await connector(target);
    co_return co_await OAuthConnectionService::connect(root, target.provider, target.product);
}

bool launcherIsCancel(const QString& text)
{
    // Matching is case-sensitive and covers just these two spellings: "CANCELED by user" and
    // "login cancelled" match, "Canceled" does not.
    return text.contains(QLatin1String("CANCELED")) || text.contains(QLatin1String("cancelled"));
}

} // namespace

QString inPlaceConnectResultName(InPlaceConnectResult result)
{
    switch (result) {
    case InPlaceConnectResult::success: return QStringLiteral("InPlaceConnectResult.success");
    case InPlaceConnectResult::cancelled: return QStringLiteral("InPlaceConnectResult.cancelled");
    // Leaving the switch here gives a value outside the enum a name too, and having no default
    // lets the compiler warn when an enumerator is added but not handled.
    case InPlaceConnectResult::failed: break;
    }
    return QStringLiteral("InPlaceConnectResult.failed");
}

// " Instagram " is trimmed and lowered to "instagram" and gives provider "facebook" with product
// "meta_facebook". An empty or unknown word gives none, so the caller must be ready for a word
// that cannot be connected.
std::optional<OAuthConnectTarget> resolveOAuthConnectTarget(const QString& word)
{
    const QString w = word.trimmed().toLower();
    const auto plain = [](const char* provider) { return OAuthConnectTarget{QString::fromLatin1(provider), std::nullopt}; };
    const auto product = [](const char* provider, const char* productKey) {
        return OAuthConnectTarget{QString::fromLatin1(provider), QString::fromLatin1(productKey)};
    };
    if (w == QLatin1String("twitter") || w == QLatin1String("x")) return plain("twitter");
    if (w == QLatin1String("linkedin")) return plain("linkedin");
    if (w == QLatin1String("linkedincommunity") || w == QLatin1String("linkedin community"))
        return plain("linkedinCommunity");
    if (w == QLatin1String("facebook") || w == QLatin1String("meta")) return plain("facebook");
    if (w == QLatin1String("reddit")) return plain("reddit");
    if (w == QLatin1String("snapchat")) return plain("snapchat");
    if (w == QLatin1String("google")) return plain("google");
    if (w == QLatin1String("whatsapp")) return product("facebook", "meta_whatsapp");
    // Instagram comes with the Facebook pages connection.
    if (w == QLatin1String("instagram")) return product("facebook", "meta_facebook");
    if (w == QLatin1String("youtube")) return product("google", "google_youtube");
    return std::nullopt;
}

namespace oauth_connect {

Seams& of(AppServices& services) { return services.made<Seams>(); }

} // namespace oauth_connect

QCoro::Task<OAuthAssetPickerResult> maybePresentOAuthAssetPickerForResult(QPointer<AppServices> services,
                                                                          QPointer<QObject> context,
                                                                          OAuthConnectionService::ConnectResult result)
{
    const QString provider = result.value(QStringLiteral("provider"));
    const bool pagesToPick = result.value(QStringLiteral("pendingSelection")) == QLatin1String("true")
                             && (provider == QLatin1String("linkedin") || provider == QLatin1String("linkedinCommunity")
                                 || provider == QLatin1String("facebook"));
    // The sign-in before this can take long, and the page or the services may be gone by its end;
    // then the picker is skipped and a default result returned.
    if (!pagesToPick || !services || !context) co_return OAuthAssetPickerResult{};
    // A copy: the picker may be replaced while it runs.
    const oauth_connect::AssetPicker picker = oauth_connect::of(*services).presentOAuthAssetPicker;
    if (!picker) co_return OAuthAssetPickerResult{};
    // The raw pointer is valid at this point because nothing has suspended since the test above.
    QObject* page = context.data();
    co_return co_await picker(page, provider);
}

QCoro::Task<InPlaceConnectResult> runInPlaceConnect(QPointer<AppServices> services, QPointer<QObject> context,
                                                    OAuthConnectTarget target, std::function<void()> onPendingSelection)
{
    // Declared outside the try so that both handlers can fill them and the choice between
    // cancelled and failed is made in one place below.
    QString failure;
    bool windowClosed = false;
    try {
        // Without services the connector is empty and the root default-built, so the call goes to
        // the service itself.
        oauth_connect::Connector connector = services ? oauth_connect::of(*services).connector : nullptr;
        const OAuthRoot root = services ? OAuthRoot::of(*services) : OAuthRoot{};
        const OAuthConnectionService::ConnectResult result = co_await launcherConnect(std::move(connector), root, target);
        // A returned result with another status is a failure; a cancel is recognised only from an
        // exception.
        if (result.value(QStringLiteral("status")) != QLatin1String("success")) co_return InPlaceConnectResult::failed;
        if (result.value(QStringLiteral("pendingSelection")) == QLatin1String("true") && onPendingSelection) {
            // Runs before the picker opens, and for any provider with a pending selection, also
            // one the picker is not offered for.
            onPendingSelection();
        }
        // The picker's answer is awaited but not used: the account is connected by now, so leaving
        // the picker without a choice is still a success. An exception from it does reach the
        // handlers below.
        auto offered = maybePresentOAuthAssetPickerForResult(services, context, result);
        co_await std::move(offered);
        co_return InPlaceConnectResult::success;
    } catch (const WebAuthError& error) {
        // A window the person closed is a cancel whatever text the platform put on it.
        windowClosed = error.kind() == WebAuthError::Kind::canceled;
        failure = QString::fromUtf8(error.what());
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // For an exception that is no closed window the text alone decides: "login cancelled" gives
    // cancelled and no log line, "timeout" gives failed and one.
    if (windowClosed || launcherIsCancel(failure)) co_return InPlaceConnectResult::cancelled;
    qCDebug(lcNet).noquote() << "[oauth_connect_launcher] connect failed: " + failure;
    co_return InPlaceConnectResult::failed;
}
