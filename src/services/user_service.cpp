#include "services/user_service.h"

#include "net/dio_client.h"
#include "storage/data_cache.h"
#include "storage/preference_store.h"
#include "utils/json.h"

namespace {

QCoro::Task<Json> getBody(QString path)
{
    HttpResponse response = co_await DioClient::instance().engine().get(DioClient::url(path));
    co_return response.data;
}

QCoro::Task<Json> fetchProfile() { return getBody(QStringLiteral("/user/profile")); }

} // namespace

QCoro::Task<std::optional<Json>> UserService::fetchUserProfile(std::shared_ptr<PreferenceStore> cache, QDateTime now)
{
    Json body = co_await DataCache::getOrFetch(std::move(cache), std::move(now), QStringLiteral("profile"), profileMaxAgeSeconds, &fetchProfile);
    if (body.is_null()) co_return std::nullopt;
    co_return body;
}

void UserService::forgetProfile(PreferenceStore& cache) { DataCache::clear(cache, QStringLiteral("profile")); }

QCoro::Task<Json> UserService::fetchLeaderContext(std::shared_ptr<PreferenceStore> cache, QDateTime now, QString leaderId)
{
    auto fetch = []() -> QCoro::Task<Json> {
        Json body = co_await getBody(QStringLiteral("/user/context-for-llm"));
        if (body.is_object() && body.contains("data")) co_return body["data"];
        if (body.is_null()) co_return Json::object();
        co_return body;
    };
    Json value = co_await DataCache::getOrFetch(std::move(cache), std::move(now), QStringLiteral("leader_context_") + leaderId, profileMaxAgeSeconds, fetch);
    co_return value;
}

QCoro::Task<Json> UserService::fetchPrompts(std::shared_ptr<PreferenceStore> cache, QDateTime now)
{
    auto fetch = []() -> QCoro::Task<Json> { return getBody(QStringLiteral("/user/prompts")); };
    Json value = co_await DataCache::getOrFetch(std::move(cache), std::move(now), QStringLiteral("user_prompts"), profileMaxAgeSeconds, fetch);
    co_return value;
}

QCoro::Task<void> UserService::updatePrompt(std::shared_ptr<PreferenceStore> cache, QString key, QString text)
{
    Json body = Json::object();
    body[key.toStdString()] = text.toStdString();
    auto request = DioClient::instance().engine().put(DioClient::url(QStringLiteral("/user/prompts")), body);
    co_await std::move(request);
    DataCache::clear(*cache, QStringLiteral("user_prompts"));
}

QCoro::Task<QString> UserService::fetchResearchContext()
{
    const Json body = co_await getBody(QStringLiteral("/user/profile"));
    const Json* value = body.is_object() ? json::findExact(body, "researchContext") : nullptr;
    if (!value || value->is_null()) co_return QString();
    co_return json::toText(*value);
}

QCoro::Task<void> UserService::updateResearchContext(QString text)
{
    auto request = updateUserProfile(Json{{"researchContext", text.toStdString()}});
    co_await std::move(request);
}

QCoro::Task<void> UserService::updateUserProfile(Json fields)
{
    auto task = DioClient::instance().engine().put(QStringLiteral("/user/profile"), std::move(fields));
    co_await std::move(task);
}
