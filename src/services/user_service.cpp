#include "services/user_service.h"

#include "net/dio_client.h"
#include "storage/data_cache.h"

namespace {
QCoro::Task<Json> fetchProfile()
{
    HttpResponse response = co_await DioClient::instance().engine().get(DioClient::url(QStringLiteral("/user/profile")));
    co_return response.data;
}
} // namespace

QCoro::Task<std::optional<Json>> UserService::fetchUserProfile()
{
    Json body = co_await DataCache::getOrFetch(QStringLiteral("profile"), profileMaxAgeSeconds, &fetchProfile);
    if (body.is_null()) co_return std::nullopt;
    co_return body;
}

QCoro::Task<void> UserService::updateUserProfile(Json fields)
{
    auto task = DioClient::instance().engine().put(QStringLiteral("/user/profile"), std::move(fields));
    co_await std::move(task);
}
