/*
 * Collects the platforms of the active social accounts with one request through the shared
 * DioClient. The reply is narrowed from envelope to data to account list, and a missing step ends
 * with an empty set, so a caller cannot tell a failure from having no accounts.
 */
#include "services/analytics_service.h"

#include "net/dio_client.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

QCoro::Task<QSet<QString>> AnalyticsService::getConnectedPlatforms()
{
    QSet<QString> platforms;
    try {
        QList<QPair<QString, QString>> query;
        query.append({QStringLiteral("category"), QStringLiteral("SOCIAL")});
        auto request = DioClient::instance().engine().get(QStringLiteral("/user/social-media-accounts"), std::move(query));
        const HttpResponse response = co_await std::move(request);
        if (!isSuccessEnvelope(response.data)) co_return platforms;
        const Json* data = json::exact::optObject(response.data, "data");
        const Json* accounts = data ? json::exact::optList(*data, "accounts") : nullptr;
        if (!accounts) co_return platforms;
        for (const Json& account : *accounts) {
            const Json* status = json::exact::at(account, "accountStatus");
            // The status is compared without regard to case, and an account without one is
            // skipped. Two accounts on one platform leave a single entry in the set.
            if (!status || json::toText(*status).toUpper() != QLatin1String("ACTIVE")) continue;
            const Json* platform = json::exact::at(account, "platform");
            const QString word = platform ? json::toText(*platform).toLower() : QString();
            if (!word.isEmpty()) platforms.insert(word);
        }
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[AnalyticsService] getConnectedAccounts error: ") + QString::fromUtf8(e.what());
        // An exception in the middle of the loop would otherwise leave a partial set.
        platforms.clear();
    }
    co_return platforms;
}
