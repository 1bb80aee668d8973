#include "services/audit_service.h"

#include "net/dio_client.h"
#include "utils/json.h"
#include "utils/log_categories.h"

QCoro::Task<std::optional<AuditReport>> AuditService::getLatestReport(QDateTime now)
{
    try {
        auto request = DioClient::instance().engine().get(QStringLiteral("/sm-audit/latest"));
        const HttpResponse response = co_await std::move(request);
        if (!isSuccessEnvelope(response.data)) co_return std::nullopt;
        const auto data = response.data.find("data");
        if (data == response.data.end() || data->is_null()) co_return std::nullopt;
        co_return AuditReport::fromJson(*data, now);
    } catch (const std::exception& e) {
        qCDebug(lcNet).noquote() << QStringLiteral("[AuditService] Failed to fetch latest report: ") + QString::fromUtf8(e.what());
        co_return std::nullopt;
    }
}
