#include "services/competitor_service.h"

#include "net/dio_client.h"
#include "services/record_fetch.h"
#include "utils/json.h"
#include "utils/json_read.h"
#include "utils/log_categories.h"

namespace jx = json::exact;

namespace {

void competitorRowsOf(const Json& person, QList<Competitor>& out)
{
    const QString ownerId = jx::text(person, "competitorUserId");
    const QString name = jx::text(person, "name");
    const Json* accounts = jx::optList(person, "accounts");
    if (!accounts) return;
    for (const Json& account : *accounts) {
        if (!account.is_object()) continue;
        Competitor row;
        row.id = jx::text(account, "id");
        row.competitorUserId = ownerId;
        row.platform = jx::text(account, "platform");
        row.platformHandle = jx::text(account, "platformHandle");
        row.name = name;
        // Checked for their kinds only.
        for (const char* key : {"label", "displayName", "platformUsername", "notes"}) jx::optText(account, key);
        out.append(row);
    }
}

} // namespace

QCoro::Task<QList<Competitor>> CompetitorService::getCompetitors()
{
    QList<Competitor> out;
    try {
        auto reply = DioClient::fetch(RequestOptions::get(DioClient::url(QStringLiteral("/competitors"), MicroserviceHost::api)));
        const HttpResponse response = co_await std::move(reply);
        if (!isSuccessEnvelope(response.data)) co_return out;
        const Json* data = jx::at(response.data, "data");
        const Json* items = data ? jx::optList(*data, "items") : nullptr;
        if (!items) co_return out;
        for (const Json& person : *items) {
            if (person.is_object()) competitorRowsOf(person, out);
        }
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[CompetitorService] Failed to fetch competitors: ") + record_fetch::describe(e);
        out.clear();
    }
    co_return out;
}
