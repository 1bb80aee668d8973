/*
 * Asks the main API for the user's social accounts and reduces the reply to a set of platforms and
 * a table of names by id. The platforms call makes the same request and drops the names.
 */
#include "services/connected_accounts_client.h"

#include "net/dio_client.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

QCoro::Task<SocialAccountsResult> ConnectedAccountsClient::getConnectedAccounts()
{
    SocialAccountsResult result;
    try {
        RequestOptions options = RequestOptions::get(QStringLiteral("/user/social-media-accounts"));
        options.withQuery(QStringLiteral("category"), QStringLiteral("SOCIAL"));
        const HttpResponse response = co_await m_http.engine().fetch(std::move(options));
        if (!isSuccessEnvelope(response.data)) co_return result;
        const Json* data = json::exact::optObject(response.data, "data");
        const Json* accounts = data ? json::exact::optList(*data, "accounts") : nullptr;
        if (!accounts) co_return result;
        for (const Json& account : *accounts) {
            const Json* accountStatus = json::exact::at(account, "accountStatus");
            // A missing status counts as not active.
            if (!accountStatus || json::toText(*accountStatus).toUpper() != QLatin1String("ACTIVE")) continue;
            const Json* platform = json::exact::at(account, "platform");
            const QString word = platform ? json::toText(*platform).toLower() : QString();
            // Platform and name are recorded independently: an active "Reddit" account without a
            // display name adds "reddit" to the set and nothing to the names. For a repeated id
            // the last name wins.
            if (!word.isEmpty()) result.platforms.insert(word);
            const Json* id = json::exact::at(account, "platformUserId");
            const Json* name = json::exact::at(account, "displayName");
            const QString idText = id ? json::toText(*id) : QString();
            const QString nameText = name ? json::toText(*name) : QString();
            if (!idText.isEmpty() && !nameText.isEmpty()) result.accountNames.insert(idText, nameText);
        }
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[AnalyticsService] getConnectedAccounts error: ") + QString::fromUtf8(e.what());
        // Accounts read before the exception are thrown away; otherwise a partly filled result
        // would pass for the full list.
        result = SocialAccountsResult::empty();
    }
    co_return result;
}

QCoro::Task<QSet<QString>> ConnectedAccountsClient::getConnectedPlatforms()
{
    // Nothing is cached, so each call costs a request.
    const SocialAccountsResult accounts = co_await getConnectedAccounts();
    co_return accounts.platforms;
}
